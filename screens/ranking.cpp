// UpdateRanking and RecordHighScore: the ranking screen after the result. It places the score
// in the mode's high-score table, saves the table when the score placed, shows it with the new
// entry glowing, and on Enter lowers the curtain back to the title menu.
#include "base/player_file.h"
#include "game/game_state.h"
#include "kit/kit.h"
#include "screens/high_score_save.h"
#include "screens/screen_parts.h"
#include "screens/screens.h"

namespace {

constexpr int32_t PlacedNowhere = 9;
constexpr int32_t PromptFrame = 65;  // the prompt shows and Enter is read from this frame
constexpr int32_t FiguresOnesX = 245;
constexpr int32_t NotSavedX = 139;
constexpr int32_t NotSavedY = 272;

const char* const NormalPath = "hs.dat";
const char* const LongPath = "hs2.dat";

const char* HighScorePath() { return HighScoreFileName(game.mode); }

void SetDefaultTable() {
    if (game.mode == ModeLong) {
        game.highScores[0] = 80000;
        game.highScores[1] = 25000;
    } else {
        game.highScores[0] = 30000;
        game.highScores[1] = 10000;
    }
    game.highScores[2] = 5000;
}

// The score goes above the first entry it beats; a tie goes below, the old third drops out.
void PlaceScore() {
    game.rankResult = PlacedNowhere;
    for (int32_t row = 0; row < HighScoreEntries; ++row) {
        if (game.highScores[row] >= game.score) continue;
        for (int32_t below = HighScoreEntries - 1; below > row; --below) {
            game.highScores[below] = game.highScores[below - 1];
        }
        game.highScores[row] = game.score;
        game.rankResult = 3 - row;
        game.rankRow = row;
        return;
    }
}

bool ScorePlaced() { return game.rankResult >= 1 && game.rankResult <= 3; }

constexpr SpriteRect PlaceSprites[HighScoreEntries] = {SpritePlace1st, SpritePlace2nd,
                                                       SpritePlace3rd};

void DrawTable() {
    DrawFieldBackground();
    DrawModeHeading(70, 60, SpriteHeadingRanking);
    for (int32_t row = 0; row < HighScoreEntries; ++row) {
        bool newEntry = ScorePlaced() && game.rankRow == row;
        if (newEntry) SetTintColor(0, 255, 0);
        DrawSprite(game.imgGameDesign, PlaceSprites[row], 85, 115 + 40 * row);
        DrawWholeFigure(game.highScores[row], FiguresOnesX, 115 + 40 * row);
        if (newEntry) SetTintColor(255, 255, 255);
    }
}

// The label and one mark per place above fourth: three for first place, one for third.
void DrawNewRecordOnce() {
    DrawSprite(game.imgGameDesign, SpriteLabelNewRecord, 95, 240);
    for (int32_t mark = 0; mark < game.rankResult; ++mark) {
        DrawSprite(game.imgGameDesign, SpriteRecordStar, 240 + 10 * mark, 240);
    }
}

// Drawn plain, then again added on with a third of the prompt's pulse as its glow.
void DrawNewRecord() {
    if (!ScorePlaced()) return;
    int32_t glow = game.rankingPromptAlpha / 3;
    if (glow < 0) glow = 0;
    if (glow > 255) glow = 255;
    DrawNewRecordOnce();
    SetBlendState(BlendAdd, glow);
    DrawNewRecordOnce();
    SetBlendState(BlendNone, 0);
    // Under the label, steady: the record stands on screen but is not on disk.
    if (!HighScoreSaveLost()) return;
    BlitImageRect(NotSavedX, NotSavedY, 137, 397, 92, 12, game.imgGameDesign, 1, 0);
}

void DrawPromptAndReadEnter() {
    if (game.rankingFrames < PromptFrame) return;
    SetBlendState(BlendAlpha, game.rankingPromptAlpha);
    DrawSprite(game.imgGameDesign, SpritePromptEnterRanking, 80, 285);
    SetBlendState(BlendNone, 0);
    StartCurtainOnEnter();
}

}  // namespace

const char* HighScoreFileName(int32_t mode) { return mode == ModeLong ? LongPath : NormalPath; }

void RecordHighScore() {
    const char* path = HighScorePath();
    ForgetHighScoreSave();
    HighScoreRead read = LoadHighScoreTable(path, game.highScores);
    if (read != HighScoreLoaded) SetDefaultTable();
    PlaceScore();
    if (!ScorePlaced()) return;
    PlaySound(game.sndBonus);
    SaveHighScoreTable(path, game.highScores, read);
}

void RemoveHighScoreLeftovers() {
    RemoveStalePlayerFileTemps(NormalPath);
    RemoveStalePlayerFileTemps(LongPath);
}

void UpdateRanking() {
    // the count holds one past the prompt's frame
    if (game.rankingFrames <= PromptFrame) game.rankingFrames += 1;
    if (game.rankResult == 0) RecordHighScore();
    DrawTable();
    PulsePromptAlpha(game.rankingPromptAlpha, game.rankingPromptStep);
    DrawNewRecord();
    DrawPromptAndReadEnter();
    if (game.curtainClosing != 1 || !LowerCurtain()) return;
    game.rankingPromptAlpha = 0;
    game.rankingPromptStep = 1;
    game.rankResult = 0;
    game.rankRow = 0;
    ReturnToTitle();
}
