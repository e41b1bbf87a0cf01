// The last stage of the sound output: silence while the player has muted the game or while the
// game is held, whatever made the sound (effects, songs, any music engine behind the mixer).
// The game's own sound calls go on as always.
#include <SDL_mixer.h>

#include <atomic>

#include "kit/sdl/sdl_parts.h"

namespace {

std::atomic<bool> outputMuted{false};
std::atomic<bool> outputHeld{false};
Uint8 silence = 0;  // the byte value of silence in the device's sample format

// Runs on the audio thread after everything is mixed.
void SDLCALL GateOutput(void*, Uint8* stream, int length) {
    if (outputMuted.load() || outputHeld.load()) SDL_memset(stream, silence, length);
}

}  // namespace

// The mixer opens in a signed format (silence is 0); only unsigned 8-bit samples rest at 0x80.
void InstallOutputGate() {
    Uint16 format = AUDIO_S16SYS;
    Mix_QuerySpec(nullptr, &format, nullptr);
    silence = format == AUDIO_U8 ? 0x80 : 0;
    Mix_SetPostMix(GateOutput, nullptr);
}

void SetOutputMuted(bool muted) { outputMuted = muted; }
bool OutputMuted() { return outputMuted.load(); }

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
