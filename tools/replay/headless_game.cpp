// A game run on the headless kit, stepped from a test: each step runs whole passes of the
// main loop on the caller's thread.
#include "tools/replay/headless_game.h"

#include <cstdio>
#include <cstring>

#include "game/game_state.h"
#include "shell/game_main.h"
#include "shell/scene_pad_actions.h"

bool RunHeadlessPass() {
    HeadlessBeginPass();  // when it refuses, the window is closed and RunFrame ends at once
    SetPadActionsForScene();
    return RunFrame();
}

HeadlessGame::HeadlessGame(const HeadlessSetup& setup, const std::string& workingDir) {
    std::memset(&game, 0, sizeof game);  // every field is 0 at program load
    std::error_code error;
    previousDir_ = std::filesystem::current_path(error);
    std::filesystem::current_path(workingDir, error);
    if (error) std::fprintf(stderr, "HeadlessGame: cannot enter '%s'\n", workingDir.c_str());
    HeadlessConfigure(setup);
    exitCode_ = GameStart();
    running_ = exitCode_ == 0;
    if (running_) BeginNextPass();
}

HeadlessGame::~HeadlessGame() { Finish(); }

void HeadlessGame::Stop() {
    GameStop();
    running_ = false;
}

// Between steps the next pass has begun (its keys are held, HeadlessPassNumber counts it), so
// a test sees the game as it stands at the top of that pass. A closed window ends the loop at
// once: the pass's first pump returns -1.
void HeadlessGame::BeginNextPass() {
    if (HeadlessBeginPass()) return;
    RunFrame();
    Stop();
}

int32_t HeadlessGame::Step(int32_t passes) {
    if (!running_ || passes <= 0) return 0;
    const int32_t presentsBefore = HeadlessPresentCount();
    for (int32_t pass = 0; pass < passes && running_; ++pass) {
        SetPadActionsForScene();
        if (RunFrame())
            BeginNextPass();
        else
            Stop();
    }
    return HeadlessPresentCount() - presentsBefore;
}

int32_t HeadlessGame::Passes() const { return HeadlessPresentCount(); }

bool HeadlessGame::Running() const { return running_; }

int HeadlessGame::Finish() {
    if (finished_) return exitCode_;
    finished_ = true;
    if (running_) {
        HeadlessCloseWindow();
        RunFrame();  // ends at its first pump
        Stop();
    }
    std::error_code error;
    if (!previousDir_.empty()) std::filesystem::current_path(previousDir_, error);
    return exitCode_;
}
