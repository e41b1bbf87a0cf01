// The table of GameState fields: names, places and sizes agree with the record itself.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/game_state.h"
#include "game/game_state_fields.h"
#include "tests/support/case_name.h"

namespace {

// address points into the global game record, at the entry that index should select. count is the
// number of entries in the whole field, not the index plus one.
struct FieldCase {
    const char* name;
    int32_t index;
    const int32_t* address;
    int32_t count;
};

class GameStateFieldPlace : public testing::TestWithParam<FieldCase> {};

TEST_P(GameStateFieldPlace, EntryIsTheRecordsOwn) {
    const GameStateField* field = FindGameStateField(GetParam().name);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->count, GetParam().count);
    // Compares addresses, not values, so an entry that merely holds the same number cannot pass.
    // Several samples take the last index, such as 99 of 100, where a wrong offset or size would
    // show.
    EXPECT_EQ(&GameStateEntry(game, *field, GetParam().index), GetParam().address);
}

INSTANTIATE_TEST_SUITE_P(Samples, GameStateFieldPlace,
                         testing::Values(FieldCase{"scene", 0, &game.scene, 1},
                                         FieldCase{"cellKind", 54, &game.cellKind[54], 100},
                                         FieldCase{"cellHp", 99, &game.cellHp[99], 100},
                                         FieldCase{"stock", 3, &game.stock[3], 4},
                                         FieldCase{"highScores", 2, &game.highScores[2], 3},
                                         FieldCase{"imgNum2", 11, &game.imgNum2[11], 12},
                                         FieldCase{"sndBonus", 0, &game.sndBonus, 1}),
                         CaseName());

TEST(GameStateFields, NamesAreUniqueAndEntriesFillTheRecord) {
    std::set<std::string> names;
    size_t entries = 0;
    for (const GameStateField& field : GameStateFields()) {
        // insert reports false in second when the name is already in the set.
        EXPECT_TRUE(names.insert(field.name).second) << field.name;
        entries += field.count;
    }
    // If the record gained a field that the table lacks, the sum would fall short by that field's
    // bytes. Equality also rules out padding.
    EXPECT_EQ(entries * sizeof(int32_t), sizeof(GameState));
}

// A lookup takes the bare name in its exact case. An index is not part of it, and failure is a
// null pointer.
TEST(GameStateFields, UnknownNamesAreNotFound) {
    EXPECT_EQ(FindGameStateField("cellKind[54]"), nullptr);
    EXPECT_EQ(FindGameStateField("Scene"), nullptr);
    EXPECT_EQ(FindGameStateField(""), nullptr);
}

TEST(GameStateFields, ValueReadsWhatEntryWrote) {
    const GameStateField* field = FindGameStateField("cellMelt");
    ASSERT_NE(field, nullptr);
    GameStateEntry(game, *field, 7) = 450;
    EXPECT_EQ(GameStateValue(game, *field, 7), 450);
    EXPECT_EQ(game.cellMelt[7], 450);
    // game is shared by the tests of this program, so the entry is cleared again.
    game.cellMelt[7] = 0;
}

}  // namespace
