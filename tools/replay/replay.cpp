// brumblox-replay's run: reads its options and key script, runs the game's own start-up, main
// loop and shut-down on the headless kit, and writes the shots, state and trace asked for.
#include "tools/replay/replay.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/game_state.h"
#include "kit/headless/headless.h"
#include "kit/load_report.h"
#include "shell/game_main.h"
#include "tools/replay/headless_game.h"
#include "tools/replay/key_script.h"
#include "tools/replay/replay_options.h"
#include "tools/replay/replay_record.h"
#include "tools/replay/replay_report.h"
#include "tools/replay/replay_verify.h"

namespace {

constexpr int kBadUsage = 2;
constexpr int kOutputFailed = 1;
constexpr int kNoPicture = 1;

bool ReadTextFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

bool WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    return !file.fail();
}

bool LoadKeyScript(const std::string& path, std::vector<HeadlessKeySpan>& spans,
                   std::string& error) {
    if (path.empty()) return true;
    std::string text;
    if (!ReadTextFile(path, text)) {
        error = "cannot read the key script '" + path + "'";
        return false;
    }
    if (ParseKeyScript(text, spans, error)) return true;
    error = path + ": " + error;
    return false;
}

// Output paths are taken relative to the directory the tool was started in, not the game's.
void MakeOutputPathsAbsolute(ReplayOptions& options) {
    auto absolute = [](std::string& path) {
        if (!path.empty()) path = std::filesystem::absolute(path).string();
    };
    for (ReplayShot& shot : options.shots) absolute(shot.file);
    absolute(options.stateFile);
    absolute(options.traceFile);
    absolute(options.recordFile);
    absolute(options.verifyFile);
}

// Saves the picture of every shot asked for this pass and marks which were written.
void SaveShots(const std::vector<ReplayShot>& shots, int32_t pass, const uint16_t* pixels,
               int width, int height, std::vector<bool>& written) {
    for (size_t i = 0; i < shots.size(); ++i) {
        if (shots[i].pass != pass) continue;
        written[i] = SavePictureAsPng(shots[i].file, pixels, width, height);
    }
}

// Writes the state and trace asked for and reports every output that could not be written;
// true when all were.
bool WriteOutputs(const ReplayOptions& options, const std::vector<bool>& shotsWritten) {
    bool complete = true;
    for (size_t i = 0; i < options.shots.size(); ++i) {
        if (shotsWritten[i]) continue;
        std::fprintf(stderr,
                     "brumblox-replay: no shot '%s': pass %d presented no picture or the "
                     "file cannot be written\n",
                     options.shots[i].file.c_str(), options.shots[i].pass);
        complete = false;
    }
    auto write = [&](const std::string& path, const std::string& text) {
        if (path.empty() || WriteTextFile(path, text)) return;
        std::fprintf(stderr, "brumblox-replay: cannot write '%s'\n", path.c_str());
        complete = false;
    };
    write(options.stateFile, FormatGameState(game, HeadlessPresentCount()));
    write(options.traceFile, FormatCallTrace(HeadlessCalls(), game));
    return complete;
}

// The game's start-up, the field assignments, passes until the loop ends, the shut-down; the
// game's exit code, which is the desktop game's: 1 when not one picture loaded, as a run that
// shows only black proves nothing.
int RunWholeGame(const std::vector<FieldAssignment>& assignments) {
    if (GameStart() != 0) return -1;
    if (LoadedPictureCount() == 0) {
        ReportNoPictureLoaded("graphic\\Field2.png");
        GameStop();
        return kNoPicture;
    }
    ApplyFieldAssignments(assignments, game);
    while (RunHeadlessPass()) {}
    GameStop();
    return 0;
}

int Refuse(const std::string& message) {
    std::fprintf(stderr, "brumblox-replay: %s\n", message.c_str());
    return kBadUsage;
}

// --verify: one line on stdout, the exit status says which kind.
int VerifyFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    VerifyOutcome outcome;
    if (!ReadReplayBytes(path, bytes)) {
        outcome.line = "refused: cannot read '" + path + "'";
    } else {
        std::error_code error;
        outcome = VerifyReplayBytes(bytes, std::filesystem::current_path(error).string(), false);
    }
    std::printf("%s\n", outcome.line.c_str());
    return VerifyExitStatus(outcome.verdict);
}

// The run, keeping its first game as a replay when asked to.
int RunAndRecord(const ReplayOptions& options) {
    if (options.keep) return RunKeptGames(options.assignments);
    if (options.recordFile.empty()) return RunWholeGame(options.assignments);
    ReplayFile replay;
    bool recorded = false;
    const int exitCode = RunRecordedGame(options.assignments, replay, recorded);
    if (exitCode != 0) return exitCode;
    if (!recorded) {
        std::fprintf(stderr, "brumblox-replay: no game was chosen, nothing to record\n");
        return kOutputFailed;
    }
    if (WriteReplayFile(options.recordFile, replay)) return 0;
    std::fprintf(stderr, "brumblox-replay: cannot write '%s'\n", options.recordFile.c_str());
    return kOutputFailed;
}

}  // namespace

int RunReplay(int argc, char** argv) {
    ReplayOptions options;
    std::vector<HeadlessKeySpan> keys;
    std::string error;
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (!ParseReplayOptions(args, options, error) || !LoadKeyScript(options.keysFile, keys, error))
        return Refuse(error);
    MakeOutputPathsAbsolute(options);
    std::error_code changeFault;
    if (!options.dir.empty()) std::filesystem::current_path(options.dir, changeFault);
    if (changeFault) return Refuse("cannot enter the directory '" + options.dir + "'");
    if (!options.verifyFile.empty()) return VerifyFile(options.verifyFile);

    HeadlessSetup setup;
    setup.seed = options.seed;
    setup.keys = keys;
    setup.frames = options.frames;
    setup.closeAt = options.closeAt;
    HeadlessConfigure(setup);
    std::vector<bool> shotsWritten(options.shots.size(), false);
    HeadlessOnPresent([&](int32_t pass, const uint16_t* pixels, int width, int height) {
        SaveShots(options.shots, pass, pixels, width, height, shotsWritten);
    });
    const int exitCode = RunAndRecord(options);
    if (!WriteOutputs(options, shotsWritten)) return kOutputFailed;
    return exitCode;
}
