// Player files (high scores, and whatever else a player keeps between games): small whole files
// read in one go and replaced atomically. Scene code keeps the formats and rules and calls only
// these; platform_player_file.cpp is the one file that touches the system for them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class PlayerFileRead {
    Loaded,      // the bytes are in the buffer
    Missing,     // there is no such file
    Unreadable,  // something is there, but it is no regular file or cannot be read
};

// Reads up to capacity bytes from the start of a regular file; got says how many it read.
// Never waits for a writer (a pipe of that name is unreadable at once).
PlayerFileRead ReadPlayerFile(const char* path, uint8_t* bytes, size_t capacity, size_t& got);

// Replaces the whole file with count bytes: a temporary file beside it is written, flushed to
// disk and renamed over the old one, and the rename flushed in turn, so that a write that fails
// or is cut short never costs the old file. A symbolic link is written through: the temporary
// goes beside the link's final target and replaces that. A file that exists but may not be
// written is left alone, as is everything else on failure (no temporary file remains). The new
// file keeps the old one's permissions. In the browser the file is stored in the page's
// storage before this returns. False on failure, with errno saying why; always false, with
// errno EROFS, while player files are not kept.
bool WritePlayerFile(const char* path, const void* bytes, size_t count);

// Keeps the file under a second name of its own beside it (beside a link's final target),
// path.damaged, or .damaged.2, .3, ... when that is taken (an earlier copy is never replaced),
// so that a fresh file written over a damaged one loses nothing. True when the copy is in place,
// its name in keptAs; on false, errno says why.
bool KeepDamagedPlayerFile(const char* path, std::string& keptAs);

// Removes the temporary files that writes of path left when they were cut short (a crash, a
// power cut), where those writes make them: beside the link's final target, hidden and named
// .NAME.brumblox-temp-XXXXXX, so that no file a player names is taken for one. A temporary that
// a running write (of this or another copy of the game) still holds is left alone.
void RemoveStalePlayerFileTemps(const char* path);

// A directory of player files (the kept replays): created, mode 0700, unless it is there
// already. True when a directory of that name is there; false, with errno set, otherwise.
bool MakePlayerDirectory(const char* path);

// The names of the regular files in a directory of player files, hidden ones and write
// temporaries left out, in no particular order. False when the directory cannot be read.
bool ListPlayerDirectory(const char* path, std::vector<std::string>& names);

// Removes one player file (a regular file or a link, never a directory). False, with errno set,
// when it could not be removed.
bool RemovePlayerFile(const char* path);

// SetPlayerFilesKept(false) switches every player-file write off, true on again: while off,
// WritePlayerFile, KeepDamagedPlayerFile, MakePlayerDirectory and RemovePlayerFile change
// nothing and fail, and RemoveStalePlayerFileTemps removes nothing. For a game that cannot keep
// the player's files.
void SetPlayerFilesKept(bool kept);
bool PlayerFilesKept();

// HoldPlayerFilesInMemory(true), for watching a replay: from then on player files are written,
// removed and kept aside in memory only, and read back from there (files memory knows nothing of
// are read from disk); nothing on disk changes, and no temporary is cleaned up. Every write
// succeeds, so PlayerFilesKept() is true. false forgets what memory held.
void HoldPlayerFilesInMemory(bool held);
bool PlayerFilesInMemory();

// The browser keeps player files in the page's storage: this puts them back into the working
// directory, which is the player directory from then on; called once before the game starts.
// Nothing to do on the desktop.
void RestorePlayerFiles();

// The steps of a write that can fail on their own, replaceable so that tests can make them fail
// or act in the middle of a write. createTemp behaves as mkstemp (a descriptor, or -1), write as
// POSIX write (the bytes written, or -1).
struct PlayerFileSteps {
    int (*createTemp)(char* pathTemplate);
    long (*write)(int fd, const void* bytes, unsigned long count);
};
// Replaces the steps; SetPlayerFileSteps(RealPlayerFileSteps()) puts the real ones back.
void SetPlayerFileSteps(const PlayerFileSteps& steps);
PlayerFileSteps RealPlayerFileSteps();
