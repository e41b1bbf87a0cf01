// The game's options, parsed by getopt_long; a refusal names what was wrong, then the usage.
#include "desktop/command_line.h"

#include <getopt.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "Usage: brumblox [OPTION]...\n"
    "Play Brumblox: bite the falling blocks before they melt or land on you.\n"
    "\n"
    "  --fullscreen        play on the whole screen\n"
    "  --window-scale N    draw the game N times its size (1 to 8)\n"
    "  --mute              start with music and effects silent (M toggles)\n"
    "  --settings FILE     read and save the settings in FILE\n"
    "  --daily             the normal game played is today's daily game\n"
    "  --watch FILE        watch the game recorded in the replay FILE\n"
    "  --watch-best MODE   watch the game behind the top score of MODE (normal or long)\n"
    "  --help              show this help and exit\n"
    "  --version           show the version and exit\n"
    "\n"
    "While watching: Space or P pauses, Right speeds up, . steps while paused,\n"
    "Left goes back five seconds, Escape or Q stops.\n";

// The ids start at 1000 to stay clear of what getopt_long returns on its own account: -1 at the
// end, '?' (63) and ':' (58).
enum OptionId {
    kFullscreen = 1000,
    kWindowScale,
    kMute,
    kSettings,
    kDaily,
    kWatch,
    kWatchBest,
    kHelp,
    kVersion
};

// getopt_long also accepts a shortened name while it is unambiguous, so "--m" means --mute; a new
// option can make such a short form ambiguous. The null flag pointers make it return the id, and
// the row of zeros marks the end of the table.
const option kOptions[] = {
    {"fullscreen", no_argument, nullptr, kFullscreen},
    {"window-scale", required_argument, nullptr, kWindowScale},
    {"mute", no_argument, nullptr, kMute},
    {"settings", required_argument, nullptr, kSettings},
    {"daily", no_argument, nullptr, kDaily},
    {"watch", required_argument, nullptr, kWatch},
    {"watch-best", required_argument, nullptr, kWatchBest},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

// The value is printed straight after the message, so a message that is followed by one has to end
// in a space.
CommandLineOutcome Refuse(const char* what, const char* value) {
    if (what != nullptr) std::fprintf(stderr, "brumblox: %s%s\n", what, value);
    std::fputs(kUsage, stderr);
    return CommandLineOutcome::Refused;
}

bool ReadScale(const char* text, int& scale) {
    const std::string_view digits(text);
    const auto [end, fault] = std::from_chars(digits.data(), digits.data() + digits.size(), scale);
    // The whole text must be the number: "3x" reads as 3 but stops at the x and is refused, and
    // from_chars takes neither a leading space nor a '+'. For "9" the result is false although
    // scale already holds 9, so a caller must not use scale after a refusal.
    return fault == std::errc() && end == digits.data() + digits.size() && scale >= 1 && scale <= 8;
}

// One option into the line; a message for a value that does not fit, else nullptr.
const char* TakeOption(int id, const char* value, CommandLine& line) {
    // The messages returned are string literals, so nobody has to free them. Help and version fall
    // to the default case because ReadCommandLine notes them itself.
    switch (id) {
        case kFullscreen: line.fullscreen = true; break;
        case kMute: line.mute = true; break;
        case kDaily: line.daily = true; break;
        case kSettings:
            // getopt_long counts "--settings=" as having a value, an empty one. It is refused here
            // because an empty settingsFile stands for an option that was not given.
            if (*value == '\0') return "--settings needs a file name";
            line.settingsFile = value;
            break;
        case kWatch:
            if (*value == '\0') return "--watch needs a replay file";
            line.watchFile = value;
            break;
        case kWindowScale:
            if (!ReadScale(value, line.windowScale)) return "--window-scale takes 1 to 8, not ";
            break;
        case kWatchBest:
            if (std::strcmp(value, "normal") != 0 && std::strcmp(value, "long") != 0)
                return "--watch-best takes normal or long, not ";
            line.watchBest = value;
            break;
        default: break;
    }
    return nullptr;
}

// What cannot go together; nullptr when the line is whole.
const char* Conflict(const CommandLine& line) {
    // An empty string means "not given" here, which holds because TakeOption lets no empty value
    // into either field.
    if (!line.watchFile.empty() && !line.watchBest.empty())
        return "--watch and --watch-best cannot go together";
    if (line.daily && (!line.watchFile.empty() || !line.watchBest.empty()))
        return "--daily plays a game: it cannot go with watching";
    return nullptr;
}

}  // namespace

CommandLineOutcome ReadCommandLine(int argc, char** argv, CommandLine& line) {
    opterr = 0;  // our own message names the option, then the usage follows
    optind = 0;  // a fresh scan, so the reader can be called more than once
    bool help = false;
    bool version = false;
    int id = 0;
    // The leading ':' in the short-option string makes a missing value come back as ':' instead of
    // '?', so the two get different messages. No short options are defined.
    while ((id = getopt_long(argc, argv, ":", kOptions, nullptr)) != -1) {
        if (id == '?') return Refuse("unknown option ", argv[optind - 1]);
        // This happens only when the option is the last word: in "--settings --mute" the word
        // "--mute" is taken as the file name.
        if (id == ':') return Refuse("a value is missing after ", argv[optind - 1]);
        help = help || id == kHelp;
        version = version || id == kVersion;
        const char* fault = TakeOption(id, optarg, line);
        // Only these two messages end by quoting the value; the others are complete, so an empty
        // string follows them.
        if (fault != nullptr)
            return Refuse(fault, id == kWindowScale || id == kWatchBest ? optarg : "");
    }
    // GNU getopt_long moves plain words behind the options as it scans, so optind now points at
    // the first of them.
    if (optind < argc) return Refuse("unexpected argument ", argv[optind]);
    // Help is answered only after the whole line was read, so a bad option still refuses it. It
    // comes before version and before the conflict check: "--help --daily --watch a" prints the
    // usage and is Done.
    if (help) {
        std::fputs(kUsage, stdout);
        return CommandLineOutcome::Done;
    }
    if (version) {
        std::puts("brumblox " BRUMBLOX_VERSION);
        return CommandLineOutcome::Done;
    }
    if (const char* conflict = Conflict(line)) return Refuse(conflict, "");
    return CommandLineOutcome::Play;
}
