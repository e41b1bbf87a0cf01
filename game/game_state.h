// The one record of every game variable, its enums and the numbers the game's rules share.
// All fields are 32-bit signed integers, zero at load; the main loop, the scenes and the play
// operations read and write them directly. This module includes nothing of the game.
#pragma once

#include <cstdint>
#include <type_traits>

enum Scene : int32_t {
    SceneTitle = 0,
    SceneBriefing = 1,
    ScenePlay = 2,
    SceneResult = 3,
    SceneRanking = 4,
    SceneHelp = 5,
    SceneQuit = 6,
};

enum GameMode : int32_t {
    ModeNormal = 0,  // counts down from NormalGameTicks; scores in "hs.dat"
    ModeLong = 1,    // counts down from LongGameTicks; scores in "hs2.dat"
};

// Timer ticks a game of each mode counts down from.
constexpr int32_t NormalGameTicks = 150;
constexpr int32_t LongGameTicks = 999;

constexpr int32_t HighestScore = 999999;  // the score has six places

enum Facing : int32_t {  // also the row of the character sheet
    FaceDown = 0,
    FaceLeft = 1,
    FaceRight = 2,
    FaceUp = 3,
};

enum BlockPhase : int32_t {
    PhaseFalling = 0,  // also the phase of an empty cell
    PhaseLanding = 1,  // reached its cell this frame, drawn 5 px below its rest
    PhaseResting = 2,
};

// The block field: 10 x 10 cells, indexed row * 10 + column.
constexpr int32_t FieldColumns = 10;
constexpr int32_t FieldRows = 10;
constexpr int32_t CellCount = FieldColumns * FieldRows;
constexpr int32_t NoWarningCell = 999;  // warnCell while no block is about to land on the player

// The fields are grouped by who writes them; the order is the state dump's and must stay.
struct GameState {
    // Scene control: the main loop and every scene
    int32_t scene;
    int32_t mode;

    // ---- Play (play/; the title and result screens also set timeLeft and score) ----

    // Countdown, score and end of play
    int32_t timeLeft;
    int32_t timerFrames;
    int32_t timeUp;
    int32_t endCounter;
    int32_t score;

    // Character
    int32_t playerCol;
    int32_t playerRow;
    int32_t playerX;
    int32_t playerY;
    int32_t facing;
    int32_t moveDx;
    int32_t moveDy;
    int32_t moveAnim;
    int32_t biteAnim;
    int32_t biteOffset;
    int32_t shakeX;

    // Pop-up, stock and effects
    int32_t popupKind;
    int32_t popupCell;
    int32_t popupDigits;
    int32_t popupTimer;
    int32_t stock[4];
    int32_t comboBonus;
    int32_t comboTimer;
    int32_t discardTimer;
    int32_t warnBlink;
    int32_t warnRow;
    int32_t warnCell;

    // Block field
    int32_t spawnCooldown;
    int32_t cellY[CellCount];
    int32_t cellFall[CellCount];
    int32_t cellAlpha[CellCount];
    int32_t cellKind[CellCount];
    int32_t cellPhase[CellCount];
    int32_t cellMelt[CellCount];
    int32_t cellHp[CellCount];

    // ---- Screens (screens/) ----
    int32_t fadeCounter;
    int32_t blinkAlpha;
    int32_t blinkStep;
    int32_t menuIndex;
    int32_t menuRepeat;
    int32_t menuGlow;
    int32_t menuGlowStep;
    int32_t menuConfirmed;
    int32_t cursorFrame;
    int32_t resultPhase;
    int32_t resultPromptAlpha;
    int32_t resultPromptStep;
    int32_t rankingFrames;
    int32_t rankingPromptAlpha;
    int32_t rankingPromptStep;
    int32_t rankResult;
    int32_t rankRow;
    int32_t highScores[3];
    int32_t curtainClosing;
    int32_t helpPage;
    int32_t helpRepeat;

    // ---- Loaded assets: handles set once by the start-up (shell/), read everywhere ----
    int32_t imgHelpPage[5];
    int32_t imgTitleBg2;
    int32_t imgTitleBg3;
    int32_t imgCursor;
    int32_t imgSimpleHelp;
    int32_t imgTitleGraph3;
    int32_t imgField2;
    int32_t imgSNum;
    int32_t imgGameDesign;
    int32_t imgChara3;
    int32_t imgBlock3;
    int32_t imgNum2[12];
    int32_t sndSuction;
    int32_t sndLanding;
    int32_t sndPuti;
    int32_t sndSelect2;
    int32_t sndSelect;
    int32_t sndClear;
    int32_t sndBonus;
};

static_assert(std::is_trivially_copyable_v<GameState>);
static_assert(std::is_standard_layout_v<GameState>);

extern GameState game;  // the one instance, zero at load
