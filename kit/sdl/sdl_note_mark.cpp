// The front end's note over the picture (a game sent to the leaderboard): shown from the next
// picture on for two seconds of the SDL clock, then gone.
#include <string>

#include "kit/sdl/sdl_front_end.h"
#include "kit/sdl/sdl_parts.h"

namespace {

constexpr Uint32 kNoteMarkMs = 2000;

std::string noteText;
Uint32 noteUntil = 0;

}  // namespace

void ShowNoteMark(const std::string& text) {
    noteText = text;
    noteUntil = SDL_GetTicks() + kNoteMarkMs;
}

std::string DueNoteMark() {
    if (!noteText.empty() && SDL_TICKS_PASSED(SDL_GetTicks(), noteUntil)) noteText.clear();
    return noteText;
}
