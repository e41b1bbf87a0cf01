// The whole game (its own start-up, main loop and shut-down) on the headless kit, driven pass
// by pass from a test. Between steps the game's thread waits at the top of the next pass, so
// the caller may read and write `game` and read the headless kit's records
// (kit/headless/headless.h: HeadlessLastPicture, HeadlessCalls, HeadlessSounds, ...).
//
//   HeadlessSetup setup;                      // seed 1, no keys, window never closes
//   setup.keys = {{1, 70, {KeyEnter}}};       // Enter held during passes 1..70
//   HeadlessGame run(setup, BRUMBLOX_GAME_DIR);
//   run.Step(100);                            // passes 1..100 run
//   EXPECT_EQ(game.scene, SceneBriefing);
//   EXPECT_EQ(run.Finish(), 0);               // closes the window; the game's exit code
//
// The run steers the game through HeadlessOnPassStart, so leave that hook alone; a present
// hook (HeadlessOnPresent) may be set once the run is constructed.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "kit/headless/headless.h"

class HeadlessGame {
public:
    // One run at a time: the game and the headless kit are single instances.
    // Sets every `game` field to 0 (as at program load), makes workingDir the current
    // directory, configures the headless kit with setup and runs the game's start-up. Returns
    // once start-up is done and pass 1 is about to begin, or once the game has ended (a failed
    // start, or frames = 0).
    HeadlessGame(const HeadlessSetup& setup, const std::string& workingDir);
    ~HeadlessGame();  // Finish()
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Runs up to `passes` passes of the main loop; fewer when the game ends first. Returns the
    // number of pictures presented meanwhile.
    int32_t Step(int32_t passes);
    // Passes that presented a picture so far.
    int32_t Passes() const;
    // True until the game's entry point has returned.
    bool Running() const;
    // Closes the window if the game still runs (the pass about to begin does not run), waits
    // for the entry point to return, restores the current directory. Returns the game's exit
    // code (0, or -1 after a failed start). Further calls return the same.
    int Finish();

private:
    void WaitAtPass(int32_t pass);  // on the game's thread
    bool Settled() const;           // waiting beyond the allowed passes, or ended

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int32_t allowedPasses_ = 0;  // passes the game may begin
    int32_t waitingPass_ = 0;    // the pass the game waits to begin; 0 when not waiting
    bool ended_ = false;
    bool finishing_ = false;
    int exitCode_ = 0;
    std::filesystem::path previousDir_;
    std::thread thread_;
};
