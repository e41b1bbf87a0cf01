// UpdateHelp: the five help pages over the title background, turned with Left and Right;
// Enter lowers the curtain back to the title menu.
#include "game/game_state.h"
#include "kit/kit.h"
#include "screens/screen_parts.h"
#include "screens/screens.h"

namespace {

constexpr int32_t PageCount = 5;

// At most one turn every six frames while a key is held; each turn ticks at once.
void TurnPages() {
    if (game.helpRepeat >= 1) {
        game.helpRepeat += 1;
        if (game.helpRepeat >= 7) game.helpRepeat = 0;
    }
    if (game.helpRepeat != 0 || game.curtainClosing != 0) return;
    if (KeyHeld(KeyLeft) == 1) {
        game.helpPage -= 1;
        if (game.helpPage <= -1) game.helpPage = PageCount - 1;
        game.helpRepeat = 1;
        PlaySound(game.sndSelect2);
    }
    if (KeyHeld(KeyRight) == 1) {
        game.helpPage += 1;
        if (game.helpPage >= PageCount) game.helpPage = 0;
        game.helpRepeat = 1;
        PlaySound(game.sndSelect2);
    }
}

}  // namespace

void UpdateHelp() {
    DrawTitleBackground();
    TurnPages();
    StartCurtainOnEnter();  // whatever the delay after a turn
    if (game.helpPage >= 0 && game.helpPage < PageCount) {
        BlitImage(0, 0, game.imgHelpPage[game.helpPage], 1);
    }
    if (game.curtainClosing != 1 || !LowerCurtain()) return;
    game.helpPage = 0;
    game.helpRepeat = 0;
    ReturnToTitle();
}
