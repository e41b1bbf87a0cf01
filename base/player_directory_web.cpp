// The browser keeps no directories of player files: the page's storage holds single files only,
// so a directory is never made, lists nothing and nothing in it is removed.
#include <cerrno>
#include <string>
#include <vector>

#include "base/player_file.h"

bool MakePlayerDirectory(const char*) {
    errno = ENOTSUP;
    return false;
}

bool ListPlayerDirectory(const char*, std::vector<std::string>& names) {
    names.clear();
    return false;
}

bool RemovePlayerFile(const char*) {
    errno = ENOTSUP;
    return false;
}
