/*
 * Builds one long headless run by repeating a recorded key script once per game, each copy shifted
 * by a fixed number of passes, and links the game's files into a directory for it.
 */
#include "tests/support/games_in_a_row.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "tools/replay/key_script.h"

HeadlessSetup NormalGamesInARow(int32_t games, uint32_t seed) {
    std::ifstream file(std::string(BRUMBLOX_SOURCE_DIR) + "/tests/replays/normal_game.keys");
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    std::vector<HeadlessKeySpan> one;
    std::string error;
    EXPECT_TRUE(ParseKeyScript(text, one, error)) << error;
    HeadlessSetup setup;
    setup.seed = seed;
    setup.frames = games * kPassesPerNormalGame;
    for (int32_t start = 0; start < setup.frames; start += kPassesPerNormalGame) {
        // Each span is a copy, so the script in one stays unshifted: a key at pass 100 falls on
        // 9100 in the second game.
        for (HeadlessKeySpan span : one) {
            span.from += start;
            span.to += start;
            setup.keys.push_back(span);
        }
        // Enter is pressed from pass 6500 to 8900 of each game, every 100 passes; a press at 9000
        // would reach into the next game.
        for (int32_t pass = start + 6500; pass + 5 <= start + kPassesPerNormalGame; pass += 100)
            setup.keys.push_back({pass, pass + 5, {KeyEnter}});
    }
    return setup;
}

void LinkGameFiles(const std::filesystem::path& dir) {
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(BRUMBLOX_GAME_DIR)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("hs", 0) != 0) std::filesystem::create_symlink(entry.path(), dir / name);
    }
}
