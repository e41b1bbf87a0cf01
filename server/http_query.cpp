/*
 * Splits a request target at the first '?', then the query at each '&' and the first '=' of a
 * pair. Pieces are decoded after the split, so an escaped separator such as "%26" stays part of
 * its name or value.
 */
#include "server/http_query.h"

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

bool PercentDecode(std::string_view text, bool query, std::string& decoded) {
    decoded.clear();
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '+' && query) {
            decoded += ' ';
        } else if (c != '%') {
            decoded += c;
        } else {
            // Both digits must lie inside text: "%4" has size 2, so 0 + 2 >= 2 refuses it, while
            // "%41" passes and gives 4 * 16 + 1 = 65, 'A'.
            if (at + 2 >= text.size()) return false;
            const int high = HexValue(text[at + 1]), low = HexValue(text[at + 2]);
            if (high < 0 || low < 0) return false;
            decoded += static_cast<char>(high * 16 + low);
            at += 2;
        }
    }
    return true;
}

bool ParseTarget(std::string_view target, RequestTarget& parsed) {
    const size_t question = target.find('?');
    // Without a '?' the count is npos, so substr takes the whole target.
    if (!PercentDecode(target.substr(0, question), false, parsed.path)) return false;
    if (question == std::string_view::npos) return true;
    std::string_view query = target.substr(question + 1);
    while (!query.empty()) {
        const size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
        if (pair.empty()) continue;
        const size_t equals = pair.find('=');
        std::string name, value;
        if (!PercentDecode(pair.substr(0, equals), true, name)) return false;
        if (equals != std::string_view::npos &&
            !PercentDecode(pair.substr(equals + 1), true, value))
            return false;
        // An existing name is left as it is, so "a=1&a=2" keeps 1; a pair without '=' gets an
        // empty value.
        parsed.params.try_emplace(name, value);
    }
    return true;
}
