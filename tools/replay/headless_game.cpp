// A game run on the headless kit, stepped from a test: the game runs on its own thread and
// waits at the top of each pass until the test allows it to go on.
#include "tools/replay/headless_game.h"

#include <cstdio>
#include <cstring>

#include "shell/game_main.h"
#include "shell/game_state.h"

HeadlessGame::HeadlessGame(const HeadlessSetup& setup, const std::string& workingDir) {
    std::memset(&game, 0, sizeof game);  // every field is 0 at program load
    std::error_code error;
    previousDir_ = std::filesystem::current_path(error);
    std::filesystem::current_path(workingDir, error);
    if (error) std::fprintf(stderr, "HeadlessGame: cannot enter '%s'\n", workingDir.c_str());
    HeadlessConfigure(setup);
    HeadlessOnPassStart([this](int32_t pass) { WaitAtPass(pass); });
    thread_ = std::thread([this] {
        const int code = GameMain();
        std::lock_guard<std::mutex> lock(mutex_);
        exitCode_ = code;
        ended_ = true;
        changed_.notify_all();
    });
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return Settled(); });
}

HeadlessGame::~HeadlessGame() { Finish(); }

bool HeadlessGame::Settled() const { return ended_ || waitingPass_ > allowedPasses_; }

void HeadlessGame::WaitAtPass(int32_t pass) {
    std::unique_lock<std::mutex> lock(mutex_);
    waitingPass_ = pass;
    changed_.notify_all();
    changed_.wait(lock, [&] { return finishing_ || pass <= allowedPasses_; });
    waitingPass_ = 0;
    if (finishing_) HeadlessCloseWindow();
}

int32_t HeadlessGame::Step(int32_t passes) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (ended_ || passes <= 0) return 0;
    const int32_t presentsBefore = HeadlessPresentCount();
    allowedPasses_ = waitingPass_ - 1 + passes;
    changed_.notify_all();
    changed_.wait(lock, [this] { return Settled(); });
    return HeadlessPresentCount() - presentsBefore;
}

int32_t HeadlessGame::Passes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return HeadlessPresentCount();
}

bool HeadlessGame::Running() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !ended_;
}

int HeadlessGame::Finish() {
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            finishing_ = true;
            changed_.notify_all();
        }
        thread_.join();
        std::error_code error;
        if (!previousDir_.empty()) std::filesystem::current_path(previousDir_, error);
    }
    return exitCode_;
}
