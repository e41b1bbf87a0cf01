// UpdateTitle: the title menu, fading in, with a glowing logo, an animated cursor over four
// entries, and the fade-out that leads to the briefing or the help pages.
#include "game/game_state.h"
#include "kit/kit.h"
#include "screens/screen_parts.h"
#include "screens/screens.h"

namespace {

constexpr int32_t EntryCount = 4;
constexpr int32_t EntryNormalGame = 0;
constexpr int32_t EntryLongGame = 1;
constexpr int32_t EntryHelp = 2;
constexpr int32_t EntryQuit = 3;

struct MenuEntry {
    int32_t cursorX, cursorY;
    SpriteRect label;  // on imgTitleGraph3
    int32_t labelX, labelY;
};

// Normal game, long game, help, quit.
constexpr MenuEntry Entries[EntryCount] = {
    {75, 147, SpriteMenuNormalGame, 116, 143},
    {68, 189, SpriteMenuLongGame, 110, 185},
    {100, 232, SpriteMenuHelp, 137, 228},
    {100, 289, SpriteMenuQuit, 142, 285},
};

// From black the picture reaches full brightness on the 43rd frame.
void FadeIn() {
    if (game.fadeCounter > 254 || game.menuConfirmed != 0) return;
    game.fadeCounter += 6;
    if (game.fadeCounter >= 255) game.fadeCounter = 255;
    SetTintColor(game.fadeCounter, game.fadeCounter, game.fadeCounter);
}

void DrawLogo() {
    DrawSprite(game.imgTitleGraph3, SpriteLogo, 52, 50);
    // the glow swells and fades over 242 frames
    game.blinkAlpha += game.blinkStep;
    if (game.blinkAlpha >= 121) {
        game.blinkAlpha = 120;
        game.blinkStep = -1;
    }
    if (game.blinkAlpha <= -1) {
        game.blinkAlpha = 0;
        game.blinkStep = 1;
    }
    SetBlendState(BlendAlpha, game.blinkAlpha);
    DrawSprite(game.imgTitleGraph3, SpriteLogoGlow, 40, 38);
    SetBlendState(BlendNone, 0);
}

// The arrows move the selection at most once every four frames; the move's tick sounds when
// that delay ends, not on the press.
void ReadArrowKeys() {
    if (game.menuRepeat >= 1) {
        game.menuRepeat += 1;
        if (game.menuRepeat >= 5) {
            game.menuRepeat = 0;
            PlaySound(game.sndSelect2);
        }
    }
    if (game.menuRepeat == 0 && game.menuConfirmed == 0) {
        if (KeyHeld(KeyDown) == 1) {
            game.menuIndex += 1;
            game.menuRepeat = 1;
        }
        if (KeyHeld(KeyUp) == 1) {
            game.menuIndex -= 1;
            game.menuRepeat = 1;
        }
    }
    if (game.menuIndex >= EntryCount) game.menuIndex = 0;
    if (game.menuIndex <= -1) game.menuIndex = EntryCount - 1;
}

// Six cursor pictures of 58 x 39 side by side, three frames each, drawn shrunk to 30 x 20.
void DrawCursor() {
    int32_t picture = game.cursorFrame / 3;
    const MenuEntry& entry = Entries[game.menuIndex];
    const SpriteRect& cell = SpriteCursor0;
    BlitImageRectStretched(entry.cursorX, entry.cursorY, entry.cursorX + 30, entry.cursorY + 20,
                           cell.x + cell.width * picture, cell.y, cell.width, cell.height,
                           game.imgCursor, 1);
}

void DrawEntries() {
    game.menuGlow += game.menuGlowStep;
    if (game.menuGlow >= 101) {
        game.menuGlow = 100;
        game.menuGlowStep = -2;
    }
    if (game.menuGlow <= 39) {
        game.menuGlow = 40;
        game.menuGlowStep = 2;
    }
    for (int32_t index = 0; index < EntryCount; ++index) {
        const MenuEntry& entry = Entries[index];
        DrawSprite(game.imgTitleGraph3, entry.label, entry.labelX, entry.labelY);
        if (index != game.menuIndex) continue;
        SetBlendState(BlendAdd, game.menuGlow);
        DrawSprite(game.imgTitleGraph3, entry.label, entry.labelX, entry.labelY);
        SetBlendState(BlendNone, 0);
    }
}

// Space or Enter: quit ends at once; the other entries start the fade-out.
void ReadChoiceKeys() {
    if (game.menuConfirmed != 0) return;
    if (KeyHeld(KeySpace) != 1 && KeyHeld(KeyEnter) != 1) return;
    if (game.menuIndex == EntryQuit) {
        game.scene = SceneQuit;
        return;
    }
    PlaySound(game.sndSelect);
    game.menuConfirmed = 1;
    game.fadeCounter = 255;
    if (game.menuIndex == EntryNormalGame) game.mode = ModeNormal;
    if (game.menuIndex == EntryLongGame) {
        game.timeLeft = LongGameTicks;
        game.mode = ModeLong;
    }
}

void LeaveForChosenEntry() {
    if (game.menuIndex == EntryHelp) {
        game.scene = SceneHelp;
        SwitchMusic("bgm\\bgm3.mid");
    } else {
        game.scene = SceneBriefing;
        SwitchMusic("bgm\\bgm2.mid");
    }
}

// The fade-out's tint applies from the next frame: 63 frames from the choice to the switch.
void FadeOut() {
    if (game.menuConfirmed != 1) return;
    game.fadeCounter -= 6;
    int32_t tint = game.fadeCounter < 0 ? 0 : game.fadeCounter;
    SetTintColor(tint, tint, tint);
    if (game.fadeCounter > -120) return;
    game.fadeCounter = 0;
    game.menuConfirmed = 0;
    game.blinkAlpha = 0;
    SetTintColor(255, 255, 255);
    LeaveForChosenEntry();
}

}  // namespace

void UpdateTitle() {
    FadeIn();
    DrawTitleBackground();
    DrawLogo();
    game.cursorFrame += 1;
    if (game.cursorFrame >= 18) game.cursorFrame = 0;
    ReadArrowKeys();
    DrawCursor();
    DrawEntries();
    ReadChoiceKeys();
    FadeOut();
}
