// The desktop's watching loop: each frame takes the keys pressed, then runs the passes the
// watching asks for, the last one shown with the marks; a paused frame shows the picture again.
#include "shell/watch_window.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "game/game_state.h"
#include "kit/kit.h"
#include "kit/load_report.h"
#include "kit/watch_controls.h"
#include "screens/replay_keeper.h"
#include "shell/game_main.h"
#include "shell/game_replay.h"
#include "shell/game_watch.h"

namespace {

constexpr int32_t kPassWaitMs = 25;

void Refuse(const std::string& path, const char* why) {
    std::fprintf(stderr, "brumblox: %s: refused: %s\n", path.c_str(), why);
}

// The pass about to run is the one the marks speak of when it is shown.
bool RunWindowPass(bool shown) {
    if (shown) ShowWatchMarks(WatchedPass() + 1);
    return RunFrame();
}

// Nothing runs: the picture is shown again with the marks as they stand, at the game's pace.
bool ShowStillFrame() {
    if (PumpEvents() != 0) return false;
    ShowWatchMarks(WatchedPass());
    PresentBackBuffer();
    SleepMs(kPassWaitMs);
    return true;
}

void Watch() {
    TakeWatchKeys(true);
    ShowWatchMarks(0);
    bool goOn = true;
    while (goOn && CommandWatchKeysPressed())
        goOn = WatchFrameRunsPasses() ? WatchFrame(RunWindowPass) : ShowStillFrame();
    StopWatching();
    TakeWatchKeys(false);
    SetWatchMarks(WatchMarks{});
}

}  // namespace

bool LoadReplayToWatch(const std::string& path, ReplayFile& replay) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "brumblox: %s: cannot be read: %s\n", path.c_str(),
                     std::strerror(errno));
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
    if (file.bad()) {
        std::fprintf(stderr, "brumblox: %s: cannot be read\n", path.c_str());
        return false;
    }
    ReplayRefusal refusal = DecodeReplay(bytes.data(), bytes.size(), replay);
    if (refusal == ReplayAccepted && !replay.finished) refusal = ReplayUnfinished;
    if (refusal == ReplayAccepted && replay.gameDigest != GameLogicDigest())
        refusal = ReplayOtherGame;
    if (refusal == ReplayAccepted) return true;
    Refuse(path, ReplayRefusalMessage(refusal));
    return false;
}

bool LoadBestReplay(const std::string& mode, ReplayFile& replay) {
    const std::string path = KeptReplayOfTopScore(mode == "long" ? ModeLong : ModeNormal);
    return !path.empty() && LoadReplayToWatch(path, replay);
}

int WatchInWindow(const ReplayFile& replay) {
    if (GameStart() != 0) return -1;
    if (LoadedPictureCount() == 0) {
        ReportNoPictureLoaded("graphic\\Field2.png");
        GameStop();
        return 1;
    }
    const ReplayRefusal refusal = StartWatching(replay);
    if (refusal != ReplayAccepted) {
        std::fprintf(stderr, "brumblox: refused: %s\n", ReplayRefusalMessage(refusal));
        StopWatching();
        GameStop();
        return 1;
    }
    Watch();
    GameStop();
    return 0;
}
