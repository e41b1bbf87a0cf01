// The one line on stderr for an asset the kit could not load, so that a player who started the
// game from the wrong place, or with a broken file, learns which file and why.
#pragma once

#include <string>

// "brumblox: cannot load graphic\Field2.png: not found". The log file is not involved.
void ReportLoadFailure(const char* path, const std::string& reason);
// How many pictures have loaded since the program started; 0 after start-up means the game
// would show nothing but black.
int LoadedPictureCount();
void CountLoadedPicture();
// For a front end that refuses to start blind: says on stderr that no picture could be loaded,
// and where the pictures were looked for: the working directory, every archive a lookup of
// assetPath tries and its loose folder.
void ReportNoPictureLoaded(const char* assetPath);
