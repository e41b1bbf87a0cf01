// ResetGame, field by field: what it sets, what it keeps, and that twice is the same as once.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <optional>
#include <string>

#include "game/game_state.h"
#include "game/game_state_fields.h"
#include "game/reset_game.h"
#include "kit/draw_state.h"
#include "kit/kit.h"

namespace {

// The value ResetGame gives every entry of a field; nullopt where it keeps the field.
const std::map<std::string, std::optional<int32_t>>& ResetValues() {
    // One value stands for all entries of an array field. A new field in the record needs a line
    // here, or its test fails with a message naming it.
    static const std::map<std::string, std::optional<int32_t>> values = {
        {"scene", std::nullopt},
        {"mode", ModeNormal},
        {"timeLeft", 150},
        {"timerFrames", 0},
        {"timeUp", 0},
        {"endCounter", 0},
        {"score", 0},
        {"playerCol", 4},
        {"playerRow", 5},
        {"playerX", 150},
        {"playerY", 170},
        {"facing", FaceDown},
        {"moveDx", 0},
        {"moveDy", 0},
        {"moveAnim", 0},
        {"biteAnim", 0},
        {"biteOffset", 0},
        {"shakeX", 0},
        {"popupKind", std::nullopt},
        {"popupCell", std::nullopt},
        {"popupDigits", 3},
        {"popupTimer", std::nullopt},
        {"stock", 0},
        {"comboBonus", 0},
        {"comboTimer", 0},
        {"discardTimer", 0},
        {"warnBlink", 0},
        {"warnRow", std::nullopt},
        {"warnCell", 999},
        {"spawnCooldown", 0},
        {"cellY", 0},
        {"cellFall", 0},
        {"cellAlpha", 0},
        {"cellKind", 0},
        {"cellPhase", 0},
        {"cellMelt", 0},
        {"cellHp", 0},
        {"fadeCounter", 0},
        {"blinkAlpha", 0},
        {"blinkStep", 1},
        {"menuIndex", 0},
        {"menuRepeat", 0},
        {"menuGlow", 0},
        {"menuGlowStep", 2},
        {"menuConfirmed", 0},
        {"cursorFrame", 0},
        {"resultPhase", 0},
        {"resultPromptAlpha", 0},
        {"resultPromptStep", 1},
        {"rankingFrames", 0},
        {"rankingPromptAlpha", 0},
        {"rankingPromptStep", 1},
        {"rankResult", 0},
        {"rankRow", std::nullopt},
        {"highScores", std::nullopt},
        {"curtainClosing", std::nullopt},
        {"helpPage", 0},
        {"helpRepeat", 0},
        {"imgHelpPage", std::nullopt},
        {"imgTitleBg2", std::nullopt},
        {"imgTitleBg3", std::nullopt},
        {"imgCursor", std::nullopt},
        {"imgSimpleHelp", std::nullopt},
        {"imgTitleGraph3", std::nullopt},
        {"imgField2", std::nullopt},
        {"imgSNum", std::nullopt},
        {"imgGameDesign", std::nullopt},
        {"imgChara3", std::nullopt},
        {"imgBlock3", std::nullopt},
        {"imgNum2", std::nullopt},
        {"sndSuction", std::nullopt},
        {"sndLanding", std::nullopt},
        {"sndPuti", std::nullopt},
        {"sndSelect2", std::nullopt},
        {"sndSelect", std::nullopt},
        {"sndClear", std::nullopt},
        {"sndBonus", std::nullopt},
    };
    return values;
}

// Every entry of the record a value of its own that no reset gives, so a kept field shows.
int32_t Scribble(size_t field, int32_t index) {
    // Each field has a block of 200 numbers, so entries stay distinct while no field has more than
    // 200. Field 2, entry 5 gives 7000 + 400 + 5 = 7405. Even the lowest, 7000, is above 999, the
    // largest value a reset gives.
    return 7000 + static_cast<int32_t>(field) * 200 + index;
}

// Writes through the field table, so a new field is covered as soon as the table lists it.
void ScribbleAll() {
    const auto fields = GameStateFields();
    for (size_t f = 0; f < fields.size(); ++f)
        for (int32_t i = 0; i < fields[f].count; ++i)
            GameStateEntry(game, fields[f], i) = Scribble(f, i);
}

class ResetGameField : public testing::TestWithParam<size_t> {};

TEST_P(ResetGameField, SetsOrKeepsTheField) {
    const GameStateField& field = GameStateFields()[GetParam()];
    const auto expected = ResetValues().find(field.name);
    // Stops before the iterator is used, since a field without a listed value would leave nothing
    // to compare with.
    ASSERT_NE(expected, ResetValues().end()) << "no reset value listed for " << field.name;
    ScribbleAll();
    ResetGame();
    for (int32_t i = 0; i < field.count; ++i) {
        // A listed value is wanted in each entry, while nullopt falls back to what ScribbleAll
        // wrote there. A kept field at position 3 must thus still hold 7600 in entry 0 and 7601 in
        // entry 1.
        const int32_t want = expected->second.value_or(Scribble(GetParam(), i));
        EXPECT_EQ(GameStateEntry(game, field, i), want) << field.name << " entry " << i;
    }
}

// The range stops before its upper bound, so the parameters are the valid positions in the table.
INSTANTIATE_TEST_SUITE_P(EveryField, ResetGameField,
                         testing::Range<size_t>(0, GameStateFields().size()),
                         [](const testing::TestParamInfo<size_t>& info) {
                             // Names the test after its field, so a failure tells which one. This
                             // needs field names that are unique and made of letters, digits or
                             // underscores.
                             return std::string(GameStateFields()[info.param].name);
                         });

// A reset that toggled a value or added to it could pass once, but would differ the second time.
// The scribbled start makes such a change visible in kept fields too. Comparing raw bytes works
// because the fields fill the record without padding.
TEST(ResetGame, TwiceGivesTheSameStateAsOnce) {
    ScribbleAll();
    ResetGame();
    const GameState once = game;
    ResetGame();
    EXPECT_EQ(std::memcmp(&once, &game, sizeof game), 0);
}

// Every scaled draw of the game is bilinear, since ResetGame switches the filter on.
TEST(ResetGame, SwitchesToBilinearFiltering) {
    // The other mode is set first, so the 1 found afterwards must come from ResetGame and not from
    // an earlier test.
    SetFilterMode(0);
    ResetGame();
    EXPECT_EQ(CurrentDrawState().filterMode, 1);
}

TEST(ResetGame, ListsNoFieldTheRecordLacks) {
    for (const auto& [name, value] : ResetValues())
        EXPECT_NE(FindGameStateField(name), nullptr) << name;
    // Each listed name exists in the record's table and both have the same number of names, so
    // with unique names in the table the two lists match exactly.
    EXPECT_EQ(ResetValues().size(), GameStateFields().size());
}

}  // namespace
