// What the front ends tell the kit a pad's action buttons mean in each scene: they bite where
// the game reads Space (the title menu and play, and the briefing that hands over to play) and
// confirm on the screens that read Enter only.
#include <gtest/gtest.h>

#include <string>

#include "game/game_state.h"
#include "shell/scene_pad_actions.h"

#include "tests/support/case_name.h"

namespace {

struct SceneCase {
    const char* name;
    Scene scene;
    PadActions actions;
};

class ScenePadActions : public testing::TestWithParam<SceneCase> {};

TEST_P(ScenePadActions, NameWhatTheActionButtonsMean) {
    EXPECT_EQ(PadActionsForScene(GetParam().scene), GetParam().actions);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ScenePadActions,
                         testing::Values(SceneCase{"Title", SceneTitle, PadActions::Bite},
                                         SceneCase{"Briefing", SceneBriefing, PadActions::Bite},
                                         SceneCase{"Play", ScenePlay, PadActions::Bite},
                                         SceneCase{"Result", SceneResult, PadActions::Confirm},
                                         SceneCase{"Ranking", SceneRanking, PadActions::Confirm},
                                         SceneCase{"Help", SceneHelp, PadActions::Confirm}),
                         CaseName());

}  // namespace
