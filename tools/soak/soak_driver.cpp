// The soak run's driver over HeadlessGame: keys go to the headless kit before each pass.
#include "tools/soak/soak_driver.h"

#include <memory>

#include "kit/headless/headless.h"
#include "tools/replay/headless_game.h"

namespace {

std::unique_ptr<HeadlessGame> running;

}  // namespace

bool StartSoakGame(uint32_t seed, const std::string& workingDir) {
    HeadlessSetup setup;
    setup.seed = seed;
    running = std::make_unique<HeadlessGame>(setup, workingDir);
    return running->Running();
}

bool RunSoakPass(const std::vector<int32_t>& keys) {
    if (!running || !running->Running()) return false;
    HeadlessHoldKeys(keys);
    return running->Step(1) == 1;
}

int StopSoakGame() {
    if (!running) return 0;
    int exitCode = running->Finish();
    running.reset();
    return exitCode;
}
