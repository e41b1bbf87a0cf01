// The game's entry points: start-up, one pass of the main loop, shut-down.
#include "shell/game_main.h"

#include "game/figures.h"
#include "game/game_state.h"
#include "game/reset_game.h"
#include "kit/kit.h"
#include "play/play.h"
#include "screens/screens.h"

#ifndef BRUMBLOX_ARCHIVE_KEY
// Fallback for builds that define no key of their own.
#define BRUMBLOX_ARCHIVE_KEY "toque"
#endif

namespace {

void ConfigureKit() {
    SetScreenSize(360, 360, 16, 60);
    SetWindowedMode(1);
    SetWindowCaption("Brumblox  Ver1.02");
    SetWindowIconResource(101);
    SetLogFileEnabled(0);
    SetArchiveExtension("dfs");
    SetArchiveKeyString(BRUMBLOX_ARCHIVE_KEY);
}

void LoadAssets() {
    static const char* const helpPages[5] = {"graphic\\help_page1.png", "graphic\\help_page2.png",
                                             "graphic\\help_page3.png", "graphic\\help_page4.png",
                                             "graphic\\help_page5.png"};
    for (int page = 0; page < 5; ++page) game.imgHelpPage[page] = LoadImageFile(helpPages[page]);
    game.imgTitleBg2 = LoadImageFile("graphic\\title_bg2.png");
    game.imgTitleBg3 = LoadImageFile("graphic\\title_bg3.png");
    game.imgCursor = LoadImageFile("graphic\\cursor.png");
    game.imgSimpleHelp = LoadImageFile("graphic\\simple_help.png");
    game.imgTitleGraph3 = LoadImageFile("graphic\\title_graph3.png");
    game.imgField2 = LoadImageFile("graphic\\Field2.png");
    game.imgSNum = LoadImageFile("graphic\\S_num.png");
    game.imgGameDesign = LoadImageFile("graphic\\game_design.png");
    game.imgChara3 = LoadImageFile("graphic\\chara3.png");
    game.imgBlock3 = LoadImageFile("graphic\\Block3.png");
    LoadImageStrip("graphic\\Num2.png", 12, 12, 1, 26, 26, game.imgNum2);
    game.sndSuction = LoadSoundFile("sound\\Suction.wav", 3);
    game.sndLanding = LoadSoundFile("sound\\Landing.wav", 3);
    game.sndPuti = LoadSoundFile("sound\\puti.wav", 3);
    game.sndSelect2 = LoadSoundFile("sound\\select2.wav", 3);
    game.sndSelect = LoadSoundFile("sound\\select.wav", 3);
    game.sndClear = LoadSoundFile("sound\\clear.wav", 3);
    game.sndBonus = LoadSoundFile("sound\\bonus.wav", 3);
}

// Sets the volume of four of the seven sounds; landing, puti and bonus keep what they were loaded
// with. It needs the handles LoadAssets stores, so it must run after it.
void SetQuietSounds() {
    SetSoundVolume(51, game.sndSuction);
    SetSoundVolume(51, game.sndSelect2);
    SetSoundVolume(51, game.sndSelect);
    SetSoundVolume(51, game.sndClear);
}

// Both updates come before the drawing, and the animation counters advance only after it, so a
// counter that an update sets to 1 is drawn at 1 first.
void RunPlayFrame() {
    // all five run even when one of them switches the scene
    UpdateField();
    UpdatePlayer();
    DrawField();
    DrawEffects();
    DrawHud();
    // a step is seen with moveAnim 1..6, a bite with biteAnim 1..13
    if (game.moveAnim >= 1) {
        game.moveAnim += 1;
        // A step at 6 has just been drawn; it becomes 7 here and returns to 0, the idle value,
        // with its offsets cleared for the next frame.
        if (game.moveAnim >= 7) {
            game.moveDx = 0;
            game.moveDy = 0;
            game.moveAnim = 0;
        }
    }
    if (game.biteAnim >= 1) {
        game.biteAnim += 1;
        // The same for a bite: 13 is drawn, 14 resets.
        if (game.biteAnim >= 14) {
            game.biteAnim = 0;
            game.biteOffset = 0;
        }
    }
}

// A timer tick is 40 play frames; it runs after the present, so a tick shows next frame.
void RunCountdown() {
    // The countdown stands still outside play, once endCounter is set, and for a negative
    // timeLeft, which therefore does not run out here.
    if (game.scene != ScenePlay || game.timeLeft < 0 || game.endCounter != 0) return;
    game.timerFrames += 1;
    // Passes are counted, not clock time, so passes run without waiting reach the same tick. At 25
    // ms of sleep each, 40 take at least a second.
    if (game.timerFrames < 40) return;
    game.timerFrames = 0;
    game.timeLeft -= 1;
    // With timeLeft at 1, the 40th pass makes it 0, sets timeUp and endCounter and plays the sound
    // once, since the nonzero endCounter stops the next call.
    if (game.timeLeft <= 0) {
        game.timeLeft = 0;
        game.timeUp = 1;
        game.endCounter = 1;
        PlaySound(game.sndBonus);
    }
}

}  // namespace

bool RunFrame() {
    // A quit chosen during a pass still gets that pass presented; the next call sees SceneQuit and
    // ends the loop.
    if (PumpEvents() != 0 || game.scene == SceneQuit) return false;
    ClearBackBuffer();
    // each test reads the scene afresh: a switch to a later scene runs it in the same frame
    if (game.scene == SceneTitle) UpdateTitle();
    if (game.scene == SceneBriefing) UpdateBriefing();
    if (game.scene == ScenePlay) RunPlayFrame();
    if (game.scene == SceneResult) UpdateResult();
    if (game.scene == SceneRanking) UpdateRanking();
    if (game.scene == SceneHelp) UpdateHelp();
    PresentBackBuffer();
    SleepMs(25);
    RunCountdown();
    return true;
}

int GameStart() {
    RemoveHighScoreLeftovers();
    ConfigureKit();
    if (PlatformStart() == -1) return -1;
    SetColorKey(0, 255, 0);
    game.scene = SceneTitle;
    ResetGame();
    LoadAssets();
    SetQuietSounds();
    SelectBackBuffer();
    StartMusic("bgm\\bgm1.mid", 3);
    return 0;
}

void GameStop() {
    ReleaseAllSounds();
    PlatformShutdown();
}
