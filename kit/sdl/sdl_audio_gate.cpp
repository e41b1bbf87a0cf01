// The last stage of the sound output: silence while the player has muted the game or while the
// game is held, whatever made the sound (effects, songs, any music engine behind the mixer).
// The game's own sound calls go on as always.
#include <SDL_mixer.h>

#include <atomic>

#include "kit/sdl/sdl_parts.h"

namespace {

std::atomic<bool> outputMuted{false};
std::atomic<bool> outputHeld{false};

}  // namespace

void SetOutputMuted(bool muted) { outputMuted = muted; }
bool OutputMuted() { return outputMuted.load(); }
bool OutputHeld() { return outputHeld.load(); }
// Read on the audio thread by the mix's last stage.
bool OutputSilenced() { return outputMuted.load() || outputHeld.load(); }

// A held game holds its sound too: effects and song wait where they are and go on afterwards.
void HoldAudio(bool held) {
    outputHeld = held;
    if (!AudioOpen()) return;
    if (held) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}
