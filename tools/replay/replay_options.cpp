// Reading the replay tool's command line.
#include "tools/replay/replay_options.h"

#include "tools/replay/parse_number.h"

namespace {

// "FIELD" or "FIELD[INDEX]": splits off the index, -1 when there is none.
bool SplitFieldName(std::string_view text, std::string_view& name, int32_t& index) {
    index = -1;
    name = text;
    const size_t open = text.find('[');
    if (open == std::string_view::npos) return true;
    // The '[' just found means text has a last character to look at.
    if (text.back() != ']') return false;
    name = text.substr(0, open);
    // For "ab[12]", open is 2 and the size 6, so 6 - 2 - 2 = 2 characters, "12", are read. "ab[]"
    // gives an empty number, which is refused.
    return ParseWholeNumber(text.substr(open + 1, text.size() - open - 2), index) && index >= 0;
}

bool ParseShot(std::string_view text, ReplayShot& shot) {
    // The first colon splits, so the file name may hold further colons.
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon + 1 == text.size()) return false;
    shot.file = std::string(text.substr(colon + 1));
    return ParseWholeNumber(text.substr(0, colon), shot.pass) && shot.pass >= 1;
}

// One option with its value; false with error when the value does not fit the option.
bool ApplyOption(std::string_view name, const std::string& value, ReplayOptions& options,
                 std::string& error) {
    bool fits = true;
    if (name == "--dir") {
        options.dir = value;
        fits = !value.empty();
    } else if (name == "--frames") {
        fits = ParseWholeNumber(value, options.frames) && options.frames >= 0;
    } else if (name == "--seed") {
        // The seed is unsigned, so a leading '-' does not parse.
        fits = ParseWholeNumber(value, options.seed);
    } else if (name == "--keys") {
        options.keysFile = value;
        fits = !value.empty();
    } else if (name == "--set") {
        FieldAssignment assignment;
        // Returns at once to keep the detailed error, which the general "bad value" text below
        // would overwrite.
        if (!ParseFieldAssignment(value, assignment, error)) return false;
        options.assignments.push_back(assignment);
    } else if (name == "--close-at") {
        fits = ParseWholeNumber(value, options.closeAt) && options.closeAt >= 1;
    } else if (name == "--shot") {
        ReplayShot shot;
        fits = ParseShot(value, shot);
        options.shots.push_back(shot);
    } else if (name == "--state") {
        options.stateFile = value;
        fits = !value.empty();
    } else if (name == "--trace") {
        options.traceFile = value;
        fits = !value.empty();
    } else if (name == "--record") {
        options.recordFile = value;
        fits = !value.empty();
    } else if (name == "--verify") {
        options.verifyFile = value;
        fits = !value.empty();
    }
    if (!fits) error = "bad value '" + value + "' for " + std::string(name);
    return fits;
}

// An option without a value.
bool ApplyFlag(std::string_view name, ReplayOptions& options) {
    if (name != "--keep") return false;
    options.keep = true;
    return true;
}

// Must list the same names as ApplyOption's chain: a name found only here would have its value
// silently ignored, and one found only there is refused as unknown.
bool KnownOption(std::string_view name) {
    for (std::string_view known : {"--dir", "--frames", "--seed", "--keys", "--set", "--close-at",
                                   "--shot", "--state", "--trace", "--record", "--verify"})
        if (name == known) return true;
    return false;
}

}  // namespace

bool ParseFieldAssignment(std::string_view text, FieldAssignment& assignment, std::string& error) {
    const size_t equals = text.find('=');
    std::string_view name;
    int32_t index = -1;
    // Set in advance for the two syntax failures below; later failures replace it and success
    // clears it.
    error = "bad field assignment '" + std::string(text) + "' (FIELD=VALUE or FIELD[I]=VALUE)";
    if (equals == std::string_view::npos || !SplitFieldName(text.substr(0, equals), name, index))
        return false;
    if (!ParseWholeNumber(text.substr(equals + 1), assignment.value)) return false;
    assignment.field = FindGameStateField(name);
    if (assignment.field == nullptr) {
        error = "no game state field '" + std::string(name) + "'";
        return false;
    }
    const bool isArray = assignment.field->count > 1;
    // The first test refuses an array without an index and a plain field with one, even "[0]". The
    // second holds the upper bound: with a count of 4, index 3 passes and 4 does not.
    if (isArray != (index >= 0) || index >= assignment.field->count) {
        error = "field '" + std::string(name) + "' takes " +
                (isArray ? "an index 0.." + std::to_string(assignment.field->count - 1)
                         : std::string("no index"));
        return false;
    }
    // A plain field still has the -1 of "no index" here, and its entry is 0.
    assignment.index = isArray ? index : 0;
    error.clear();
    return true;
}

// Dereferences each field unchecked, so the assignments must come from successful
// ParseFieldAssignment calls. They apply in order: the last one to the same entry wins.
void ApplyFieldAssignments(const std::vector<FieldAssignment>& assignments, GameState& state) {
    for (const FieldAssignment& assignment : assignments)
        GameStateEntry(state, *assignment.field, assignment.index) = assignment.value;
}

bool ParseReplayOptions(const std::vector<std::string>& args, ReplayOptions& options,
                        std::string& error) {
    size_t at = 0;
    while (at < args.size()) {
        const std::string& name = args[at];
        // A flag uses up one argument, an option two, so flags are tried before a value is
        // demanded.
        if (ApplyFlag(name, options)) {
            at += 1;
            continue;
        }
        if (!KnownOption(name)) {
            error = "unknown option '" + name + "'";
            return false;
        }
        if (at + 1 >= args.size()) {
            error = name + " needs a value";
            return false;
        }
        // Repeated --set and --shot options add up; for the others the last value replaces the
        // earlier one.
        if (!ApplyOption(name, args[at + 1], options, error)) return false;
        at += 2;
    }
    // Checked after the loop because the two may come in either order. The run looks at keep first
    // and would otherwise never write the record file.
    if (options.keep && !options.recordFile.empty()) {
        error = "--keep and --record do not go together";
        return false;
    }
    return true;
}
