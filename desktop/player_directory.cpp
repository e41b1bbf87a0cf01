// The installed game's start-up on POSIX: the player's data directory becomes the working
// directory, so the game keeps hs.dat and hs2.dat there, and links in it point at the installed
// archives, so the file layer finds graphic.dfs and its siblings where it always looks.
#include "desktop/player_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/player_file.h"

#ifndef BRUMBLOX_DATA_FROM_BINARY
#define BRUMBLOX_DATA_FROM_BINARY "../share/brumblox"
#endif

namespace fs = std::filesystem;

namespace {

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

std::string LinkTarget(const std::string& link) {
    std::vector<char> buffer(4096);
    ssize_t length = readlink(link.c_str(), buffer.data(), buffer.size());
    return length > 0 ? std::string(buffer.data(), static_cast<size_t>(length)) : std::string();
}

// Points `link` at `target`, replacing whatever was there in one rename, so that a second copy
// of the game starting at the same moment never sees the link missing.
bool PointLinkAt(const std::string& link, const std::string& target, std::string& error) {
    if (LinkTarget(link) == target) return true;
    std::string fresh = link + ".new" + std::to_string(getpid());
    unlink(fresh.c_str());
    if (symlink(target.c_str(), fresh.c_str()) != 0 || rename(fresh.c_str(), link.c_str()) != 0) {
        error = std::strerror(errno);
        unlink(fresh.c_str());
        return false;
    }
    return true;
}

bool LinkArchives(const std::string& dataDir, const std::string& playerDir, std::string& error) {
    std::error_code failure;
    for (const fs::directory_entry& entry : fs::directory_iterator(dataDir, failure)) {
        if (entry.path().extension() != ".dfs") continue;
        std::string name = entry.path().filename().string();
        if (!PointLinkAt(playerDir + "/" + name, dataDir + "/" + name, error)) return false;
    }
    if (failure) error = failure.message();
    return !failure;
}

// Plays from the installed data directory, which is no place for a player's files even where it
// can be written (as root): every player-file write is switched off.
std::string EnterDataDirectory(const std::string& dataDir) {
    SetPlayerFilesKept(false);
    if (chdir(dataDir.c_str()) == 0) return dataDir;
    std::fprintf(stderr, "brumblox: cannot enter %s (%s)\n", dataDir.c_str(), std::strerror(errno));
    return "";
}

}  // namespace

// Each private to the player, as XDG asks.
bool MakePrivateDirectories(const std::string& path, std::string& error) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        std::string prefix = path.substr(0, slash);
        struct stat info {};
        bool present = stat(prefix.c_str(), &info) == 0;
        if (present && !S_ISDIR(info.st_mode)) errno = ENOTDIR;
        if ((present && !S_ISDIR(info.st_mode)) || (!present && mkdir(prefix.c_str(), 0700) != 0)) {
            error = std::strerror(errno);
            return false;
        }
        if (slash == std::string::npos) return true;
    }
}

std::string PlayerDirectoryFor(const char* xdgDataHome, const char* home) {
    if (IsAbsolute(xdgDataHome)) return std::string(xdgDataHome) + "/brumblox";
    if (IsAbsolute(home)) return std::string(home) + "/.local/share/brumblox";
    return "";
}

std::string EnterPlayerDirectory(const std::string& dataDir, const std::string& playerDir) {
    std::string error;
    if (playerDir.empty()) {
        std::fprintf(stderr, "brumblox: no home directory, high scores will not be kept\n");
        return EnterDataDirectory(dataDir);
    }
    if (!MakePrivateDirectories(playerDir, error)) {
        std::fprintf(stderr, "brumblox: cannot create %s (%s), high scores will not be kept\n",
                     playerDir.c_str(), error.c_str());
        return EnterDataDirectory(dataDir);
    }
    if (!LinkArchives(dataDir, playerDir, error) || chdir(playerDir.c_str()) != 0) {
        if (error.empty()) error = std::strerror(errno);
        std::fprintf(stderr, "brumblox: cannot use %s (%s), high scores will not be kept\n",
                     playerDir.c_str(), error.c_str());
        return EnterDataDirectory(dataDir);
    }
    if (access(".", W_OK) != 0) {
        std::fprintf(stderr, "brumblox: %s is read-only, high scores will not be saved\n",
                     playerDir.c_str());
    }
    return playerDir;
}

std::string InstalledDataDirectory() {
    std::error_code failure;
    fs::path program = fs::read_symlink("/proc/self/exe", failure);
    if (failure) return "";
    fs::path dataDir = program.parent_path() / BRUMBLOX_DATA_FROM_BINARY;
    if (!fs::is_regular_file(dataDir / "graphic.dfs", failure)) return "";
    return fs::weakly_canonical(dataDir, failure).string();
}

void StartInPlayerDirectory() {
    std::string dataDir = InstalledDataDirectory();
    if (dataDir.empty()) return;
    EnterPlayerDirectory(dataDir,
                         PlayerDirectoryFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

void StartWatchingInPlayerDirectory() {
    HoldPlayerFilesInMemory(true);
    StartInPlayerDirectory();
}
