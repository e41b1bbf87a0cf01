// The whole game (its own start-up, passes of the main loop and shut-down) on the headless kit,
// driven pass by pass from a test on the test's own thread. Between steps the next pass has
// begun (as at the top of the loop, before its first pump): the caller may read and write
// `game`, call play and scene functions with that pass's keys held, and read the kit's records (kit/headless/headless.h:
// HeadlessLastPicture, HeadlessCalls, HeadlessSounds, ...).
//
//   HeadlessSetup setup;                      // seed 1, no keys, window never closes
//   setup.keys = {{1, 70, {KeyEnter}}};       // Enter held during passes 1..70
//   HeadlessGame run(setup, BRUMBLOX_GAME_DIR);
//   run.Step(100);                            // passes 1..100 run
//   EXPECT_EQ(game.scene, SceneBriefing);
//   EXPECT_EQ(run.Finish(), 0);               // closes the window; the game's exit code
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "kit/headless/headless.h"

// One pass of the main loop on the headless kit: tells the kit a pass begins and what a pad's
// buttons mean in the game's scene, then runs it.
// False when the loop is to end.
bool RunHeadlessPass();

class HeadlessGame {
public:
    // One run at a time: the game and the headless kit are single instances.
    // Sets every `game` field to 0 (as at program load), makes workingDir the current
    // directory, configures the headless kit with setup, runs the game's start-up and begins
    // pass 1. When the window is already closed (frames = 0) the game ends here, as its loop
    // would at once.
    HeadlessGame(const HeadlessSetup& setup, const std::string& workingDir);
    ~HeadlessGame();  // Finish()
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Runs up to `passes` passes of the main loop; fewer when the game ends first. A window
    // closed in the last of them ends the game too. Returns the number of pictures presented.
    int32_t Step(int32_t passes);
    // Passes that presented a picture so far.
    int32_t Passes() const;
    // True until the game's loop has ended (or its start failed).
    bool Running() const;
    // Closes the window and shuts the game down if it still runs, restores the current
    // directory. Returns the game's exit code (0, or -1 after a failed start). Further calls
    // return the same.
    int Finish();

private:
    void Stop();  // the game's shut-down, after its loop has ended
    void BeginNextPass();

    bool running_ = false;
    bool finished_ = false;
    int exitCode_ = 0;
    std::filesystem::path previousDir_;
};
