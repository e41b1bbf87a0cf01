// A key rebound takes its new key alone; a key that held that name takes the rebound key's old
// names instead, so that no name is bound twice.
#include "base/player_settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace {

using Names = std::vector<std::string>;

struct RebindCase {
    const char* name;
    int key;
    const char* pressed;
    Names up;  // what up and down hold afterwards
    Names down;
};

class Rebind : public testing::TestWithParam<RebindCase> {};

TEST_P(Rebind, SwapsRatherThanDuplicates) {
    PlayerSettings settings = DefaultPlayerSettings();
    RebindKey(settings, GetParam().key, GetParam().pressed);
    EXPECT_EQ(settings.keys[GameKeyUp], GetParam().up);
    EXPECT_EQ(settings.keys[GameKeyDown], GetParam().down);
    for (int id = GameKeyLeft; id < kGameKeyCount; ++id)
        EXPECT_EQ(settings.keys[id], DefaultKeyNames()[id]) << GameKeyName(id);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Rebind,
    testing::Values(RebindCase{"FreeKey", GameKeyDown, "J", {"Up", "W"}, {"J"}},
                    RebindCase{"KeyOfAnother", GameKeyDown, "W", {"Up", "Down", "S"}, {"W"}},
                    RebindCase{"OtherCase", GameKeyDown, "w", {"Up", "Down", "S"}, {"w"}},
                    RebindCase{"ItsOwnKey", GameKeyDown, "S", {"Up", "W"}, {"S"}},
                    RebindCase{"NoSuchKey", kGameKeyCount, "J", {"Up", "W"}, {"Down", "S"}}),
    CaseName());

TEST(PlayerSettings, DefaultsAreTodaysGame) {
    const PlayerSettings settings = DefaultPlayerSettings();
    EXPECT_EQ(settings.music, 10);
    EXPECT_EQ(settings.effects, 10);
    EXPECT_FALSE(settings.fullscreen);
    EXPECT_EQ(settings.scale, 0);
    EXPECT_EQ(settings.keys[GameKeyEnter], (Names{"Return", "Keypad Enter"}));
    EXPECT_EQ(settings.keys[GameKeyPause], (Names{"P", "Pause"}));
    EXPECT_EQ(std::string(GameKeyName(GameKeyMute)), "mute");
    EXPECT_EQ(GameKeyName(kGameKeyCount), nullptr);
}

}  // namespace
