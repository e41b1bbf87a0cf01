// A table of every GameState field by its name in the code: where it lies in the record and
// how many 32-bit entries it holds (1 for a plain field). The replay tool sets and dumps fields
// by name through it; the checks below fail to compile when a field is missing from it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/game_state.h"

struct GameStateField {
    const char* name;
    size_t offset;  // bytes from the start of GameState
    int32_t count;  // entries; 1 for a plain field
};

#define BRUMBLOX_FIELD(name) \
    GameStateField { #name, offsetof(GameState, name), sizeof(GameState::name) / sizeof(int32_t) }

// In the order of the record. sizeof(field) / sizeof(int32_t) counts a field's entries, which
// clang-tidy takes for a suspicious division of a type's size by itself on plain fields.
// NOLINTBEGIN(bugprone-sizeof-expression)
inline constexpr GameStateField kGameStateFields[] = {
    BRUMBLOX_FIELD(scene),
    BRUMBLOX_FIELD(mode),
    BRUMBLOX_FIELD(timeLeft),
    BRUMBLOX_FIELD(timerFrames),
    BRUMBLOX_FIELD(timeUp),
    BRUMBLOX_FIELD(endCounter),
    BRUMBLOX_FIELD(score),
    BRUMBLOX_FIELD(playerCol),
    BRUMBLOX_FIELD(playerRow),
    BRUMBLOX_FIELD(playerX),
    BRUMBLOX_FIELD(playerY),
    BRUMBLOX_FIELD(facing),
    BRUMBLOX_FIELD(moveDx),
    BRUMBLOX_FIELD(moveDy),
    BRUMBLOX_FIELD(moveAnim),
    BRUMBLOX_FIELD(biteAnim),
    BRUMBLOX_FIELD(biteOffset),
    BRUMBLOX_FIELD(shakeX),
    BRUMBLOX_FIELD(popupKind),
    BRUMBLOX_FIELD(popupCell),
    BRUMBLOX_FIELD(popupDigits),
    BRUMBLOX_FIELD(popupTimer),
    BRUMBLOX_FIELD(stock),
    BRUMBLOX_FIELD(comboBonus),
    BRUMBLOX_FIELD(comboTimer),
    BRUMBLOX_FIELD(discardTimer),
    BRUMBLOX_FIELD(warnBlink),
    BRUMBLOX_FIELD(warnRow),
    BRUMBLOX_FIELD(warnCell),
    BRUMBLOX_FIELD(spawnCooldown),
    BRUMBLOX_FIELD(cellY),
    BRUMBLOX_FIELD(cellFall),
    BRUMBLOX_FIELD(cellAlpha),
    BRUMBLOX_FIELD(cellKind),
    BRUMBLOX_FIELD(cellPhase),
    BRUMBLOX_FIELD(cellMelt),
    BRUMBLOX_FIELD(cellHp),
    BRUMBLOX_FIELD(fadeCounter),
    BRUMBLOX_FIELD(blinkAlpha),
    BRUMBLOX_FIELD(blinkStep),
    BRUMBLOX_FIELD(menuIndex),
    BRUMBLOX_FIELD(menuRepeat),
    BRUMBLOX_FIELD(menuGlow),
    BRUMBLOX_FIELD(menuGlowStep),
    BRUMBLOX_FIELD(menuConfirmed),
    BRUMBLOX_FIELD(cursorFrame),
    BRUMBLOX_FIELD(resultPhase),
    BRUMBLOX_FIELD(resultPromptAlpha),
    BRUMBLOX_FIELD(resultPromptStep),
    BRUMBLOX_FIELD(rankingFrames),
    BRUMBLOX_FIELD(rankingPromptAlpha),
    BRUMBLOX_FIELD(rankingPromptStep),
    BRUMBLOX_FIELD(rankResult),
    BRUMBLOX_FIELD(rankRow),
    BRUMBLOX_FIELD(highScores),
    BRUMBLOX_FIELD(curtainClosing),
    BRUMBLOX_FIELD(helpPage),
    BRUMBLOX_FIELD(helpRepeat),
    BRUMBLOX_FIELD(imgHelpPage),
    BRUMBLOX_FIELD(imgTitleBg2),
    BRUMBLOX_FIELD(imgTitleBg3),
    BRUMBLOX_FIELD(imgCursor),
    BRUMBLOX_FIELD(imgSimpleHelp),
    BRUMBLOX_FIELD(imgTitleGraph3),
    BRUMBLOX_FIELD(imgField2),
    BRUMBLOX_FIELD(imgSNum),
    BRUMBLOX_FIELD(imgGameDesign),
    BRUMBLOX_FIELD(imgChara3),
    BRUMBLOX_FIELD(imgBlock3),
    BRUMBLOX_FIELD(imgNum2),
    BRUMBLOX_FIELD(sndSuction),
    BRUMBLOX_FIELD(sndLanding),
    BRUMBLOX_FIELD(sndPuti),
    BRUMBLOX_FIELD(sndSelect2),
    BRUMBLOX_FIELD(sndSelect),
    BRUMBLOX_FIELD(sndClear),
    BRUMBLOX_FIELD(sndBonus),
};
// NOLINTEND(bugprone-sizeof-expression)

#undef BRUMBLOX_FIELD

// The fields follow each other without a gap from offset 0 and end at the record's end, so a
// field added to GameState and not listed here stops the build.
constexpr bool GameStateFieldsCoverRecord() {
    size_t next = 0;
    for (const GameStateField& field : kGameStateFields) {
        if (field.offset != next || field.count < 1) return false;
        next += field.count * sizeof(int32_t);
    }
    return next == sizeof(GameState);
}
static_assert(GameStateFieldsCoverRecord(), "every GameState field must be in kGameStateFields");

std::span<const GameStateField> GameStateFields();

// The field of that name, or nullptr.
const GameStateField* FindGameStateField(std::string_view name);

// Entry `index` of the field in `state` (0 for a plain field); index must be below count.
int32_t& GameStateEntry(GameState& state, const GameStateField& field, int32_t index);
int32_t GameStateValue(const GameState& state, const GameStateField& field, int32_t index);
