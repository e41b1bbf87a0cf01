// The browser's player files: the browser's file system is gone with the page, so every write
// in the player directory is stored in the page's local storage before it takes effect, and what
// the storage holds is put back into that directory before the game starts (web/page.js,
// Module.playerFiles). The player directory is the working directory the files were put back
// into; a file elsewhere lasts only as long as the page.
#include <emscripten.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <vector>

#include "base/player_file.h"
#include "base/player_file_storage.h"

namespace {

// 1 when stored, 0 when the storage refused (blocked by the browser, or full).
EM_JS(int, JsStorePlayerFile, (const char* name, const uint8_t* bytes, size_t count),
      { return Module.playerFiles.store(UTF8ToString(name), HEAPU8.slice(bytes, bytes + count)); });
// 1 when the storage holds no such file any more, 0 when it refused.
EM_JS(int, JsForgetPlayerFile, (const char* name),
      { return Module.playerFiles.forget(UTF8ToString(name)); });
EM_JS(void, JsRestorePlayerFiles, (), { Module.playerFiles.restoreAll(); });

std::string playerDirectory;  // with its closing slash; empty until the files are put back

std::string WorkingDirectory() {
    char path[PATH_MAX];
    return getcwd(path, sizeof path) != nullptr ? std::string(path) : std::string();
}

// The storage's name of a file in the player directory ("hs.dat", "replays/..."); false for a
// file elsewhere.
bool StoredName(const std::string& path, std::string& name) {
    const std::string absolute =
        !path.empty() && path[0] == '/' ? path : WorkingDirectory() + "/" + path;
    if (playerDirectory.empty() ||
        absolute.compare(0, playerDirectory.size(), playerDirectory) != 0)
        return false;
    name = absolute.substr(playerDirectory.size());
    return true;
}

bool ReadWhole(const std::string& path, std::vector<uint8_t>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    uint8_t buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    bool read = std::ferror(file) == 0;
    std::fclose(file);
    return read;
}

}  // namespace

bool StorePlayerFileCopy(const std::string& target, const uint8_t* bytes, size_t count) {
    std::string name;
    if (!StoredName(target, name) || JsStorePlayerFile(name.c_str(), bytes, count) != 0)
        return true;
    errno = ENOSPC;
    return false;
}

bool ForgetPlayerFileCopy(const std::string& target) {
    std::string name;
    if (!StoredName(target, name) || JsForgetPlayerFile(name.c_str()) != 0) return true;
    errno = EACCES;
    return false;
}

bool StoreKeptPlayerFile(const std::string& kept) {
    std::vector<uint8_t> bytes;
    if (ReadWhole(kept, bytes) && StorePlayerFileCopy(kept, bytes.data(), bytes.size())) {
        return true;
    }
    int reason = errno;
    std::remove(kept.c_str());  // a copy only this page would see is no copy kept
    errno = reason;
    return false;
}

void RestorePlayerFiles() {
    playerDirectory = WorkingDirectory() + "/";
    JsRestorePlayerFiles();
}
