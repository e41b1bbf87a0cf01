// Directories of player files on POSIX and in the browser's file system (the kept replays): made
// once, listed, and a file in one removed, from the page's storage as well; every change refused
// while player files are not kept, and made in memory alone while they are held there.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "base/player_file.h"
#include "base/player_file_memory.h"
#include "base/player_file_storage.h"

bool MakePlayerDirectory(const char* path) {
    if (HeldInMemory()) return true;  // the files written into it stay in memory
    if (!PlayerFilesKept()) {
        errno = EROFS;
        return false;
    }
    if (mkdir(path, 0700) == 0) return true;
    if (errno != EEXIST) return false;
    struct stat status;
    if (stat(path, &status) == 0 && S_ISDIR(status.st_mode)) return true;
    errno = ENOTDIR;
    return false;
}

bool ListPlayerDirectory(const char* path, std::vector<std::string>& names) {
    names.clear();
    DIR* directory = opendir(path);
    if (directory == nullptr) return false;
    const std::string prefix = std::string(path) + "/";
    while (const dirent* entry = readdir(directory)) {
        // hidden names cover . and .. and the temporaries of writes under way
        if (entry->d_name[0] == '.') continue;
        struct stat status;
        bool regular =
            stat((prefix + entry->d_name).c_str(), &status) == 0 && S_ISREG(status.st_mode);
        if (regular) names.emplace_back(entry->d_name);
    }
    closedir(directory);
    return true;
}

bool RemovePlayerFile(const char* path) {
    if (HeldInMemory()) {
        HoldRemoval(path);
        return true;
    }
    if (!PlayerFilesKept()) {
        errno = EROFS;
        return false;
    }
    // The stored copy goes first: a file the storage would bring back is not removed.
    return ForgetPlayerFileCopy(path) && unlink(path) == 0;
}
