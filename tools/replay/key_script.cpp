// Reading the replay tool's key script.
#include "tools/replay/key_script.h"

#include <sstream>

#include "kit/kit.h"
#include "tools/replay/parse_number.h"

namespace {

// Turns the text of a key script into key spans, one line at a time: the comment is cut off, the
// pass range is read first, then the key names after it are looked up in a fixed table. A span
// joins the caller's list only once its whole line is valid, so spans from earlier lines stay
// there when a later line fails. The line reader's fault text gets its line number on the way out.
struct KeyName {
    std::string_view name;
    int32_t code;
};

constexpr KeyName kKeyNames[] = {
    {"enter", KeyEnter}, {"space", KeySpace}, {"up", KeyUp},
    {"down", KeyDown},   {"left", KeyLeft},   {"right", KeyRight},
};

// "FROM" or "FROM-TO", passes counted from 1, TO not before FROM.
bool ParsePassRange(std::string_view text, HeadlessKeySpan& span) {
    const size_t dash = text.find('-');
    // Without a dash the npos length takes the whole text, so "5" gives 5..5, while "3-7" splits
    // into 3 and 7.
    std::string_view from = text.substr(0, dash);
    std::string_view to = dash == std::string_view::npos ? from : text.substr(dash + 1);
    if (!ParseWholeNumber(from, span.from) || !ParseWholeNumber(to, span.to)) return false;
    return span.from >= 1 && span.to >= span.from;
}

// One line without its comment. False with the fault in error; an empty line gives no span.
bool ParseKeyLine(std::string_view line, std::vector<HeadlessKeySpan>& spans, std::string& error) {
    std::istringstream words{std::string(line)};
    std::string range;
    if (!(words >> range)) return true;
    HeadlessKeySpan span;
    if (!ParsePassRange(range, span)) {
        error = "bad pass range '" + range + "' (FROM or FROM-TO, passes from 1)";
        return false;
    }
    for (std::string key; words >> key;) {
        const int32_t code = KeyCodeByName(key);
        if (code < 0) {
            error = "unknown key '" + key + "' (enter, space, up, down, left, right)";
            return false;
        }
        span.keys.push_back(code);
    }
    if (span.keys.empty()) {
        error = "no key after the pass range";
        return false;
    }
    spans.push_back(span);
    return true;
}

}  // namespace

int32_t KeyCodeByName(std::string_view name) {
    for (const KeyName& key : kKeyNames)
        if (key.name == name) return key.code;
    return -1;
}

bool ParseKeyScript(std::string_view text, std::vector<HeadlessKeySpan>& spans,
                    std::string& error) {
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A newline at the very end leaves an empty view, which ends the loop without counting
        // another line.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        lineNumber += 1;
        // With no '#', npos keeps the line whole.
        line = line.substr(0, line.find('#'));
        std::string fault;
        if (!ParseKeyLine(line, spans, fault)) {
            error = "line " + std::to_string(lineNumber) + ": " + fault;
            return false;
        }
    }
    return true;
}
