// Passes run at another pace than the game's own, for watching a replay: fast forward runs
// several passes in the time of one, and going back plays the game again from its start,
// silently and unseen. The game's calls all happen as ever; only what reaches the player differs.
#pragma once

#include <cstdint>
#include <string>

// Quick passes draw nothing (SkipDrawing), present nothing and wait for nothing: the picture
// and the pace belong to the last pass of a watched frame, which is not quick.
void SetQuickPasses(bool quick);
bool QuickPasses();

// A song as the game asked for it: StartMusic's path and play type; no path after HaltMusic.
struct SongRequest {
    std::string path;
    int32_t playType = 0;
};
// The game's last music call.
SongRequest SongAsked();

// Silent passes start no sound and no song; the music calls are noted as asked, beginning with
// `asked` (the song of the moment the passes go back to). When silence ends the song noted last
// is started, unless it is the one sounding already, which plays on.
void BeginSilentPasses(const SongRequest& asked);
void EndSilentPasses();
bool SilentPasses();
