// The browser's player files: the browser's file system is gone with the page, so every write
// is stored in the page's local storage before it takes effect, and what the storage holds is put
// back into the working directory before the game starts (web/page.js, Module.playerFiles).
#include <emscripten.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "base/player_file.h"
#include "base/player_file_storage.h"

namespace {

// 1 when stored, 0 when the storage refused (blocked by the browser, or full).
EM_JS(int, JsStorePlayerFile, (const char* name, const uint8_t* bytes, size_t count),
      { return Module.playerFiles.store(UTF8ToString(name), HEAPU8.slice(bytes, bytes + count)); });
EM_JS(void, JsRestorePlayerFiles, (), { Module.playerFiles.restoreAll(); });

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
    if (JsStorePlayerFile(target.c_str(), bytes, count) != 0) return true;
    errno = ENOSPC;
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

void RestorePlayerFiles() { JsRestorePlayerFiles(); }
