// The browser keeps no directories of player files: the page's storage holds single files only,
// so a directory is never made, lists nothing and nothing in it is removed (while a replay is
// watched, a removal is made in memory).
#include <cerrno>
#include <string>
#include <vector>

#include "base/player_file.h"
#include "base/player_file_memory.h"

bool MakePlayerDirectory(const char*) {
    errno = ENOTSUP;
    return false;
}

bool ListPlayerDirectory(const char*, std::vector<std::string>& names) {
    names.clear();
    return false;
}

bool RemovePlayerFile(const char* path) {
    if (HeldInMemory()) {  // a replay watched: the table it read stands in for the player's
        HoldRemoval(path);
        return true;
    }
    errno = ENOTSUP;
    return false;
}
