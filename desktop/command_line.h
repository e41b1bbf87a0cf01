// The desktop game's command line, read with getopt_long before anything else happens:
//   brumblox [--fullscreen] [--window-scale N] [--mute] [--settings FILE] [--daily]
//   brumblox [--window-scale N] [--fullscreen] [--mute] --watch FILE | --watch-best MODE
//   brumblox --help | --version
// Options beat the settings file for the run they are given on.
#pragma once

#include <string>

struct CommandLine {
    bool fullscreen = false;
    int windowScale = 0;  // 1 to 8; 0 when not given
    bool mute = false;
    std::string settingsFile;  // empty: the usual settings file
    std::string watchFile;     // a replay to watch instead of playing
    std::string watchBest;     // "normal" or "long": watch the replay behind that top score
    bool daily = false;        // the normal game played is the day's game
};

enum class CommandLineOutcome {
    Play,     // go on with what the line asks
    Done,     // --help or --version was answered on stdout: exit 0
    Refused,  // usage went to stderr: exit 2, no window
};

// Reads argv. Nothing here opens a display or touches a file.
CommandLineOutcome ReadCommandLine(int argc, char** argv, CommandLine& line);
