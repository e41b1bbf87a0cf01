// Player files in memory: a map from the path the game named to its bytes, or to nothing for a
// file the game removed. Forgotten when the hold ends.
#include "base/player_file_memory.h"

#include <algorithm>
#include <map>
#include <optional>

#include "base/player_file.h"

namespace {

bool held = false;
std::map<std::string, std::optional<std::string>> files;

}  // namespace

void HoldPlayerFilesInMemory(bool hold) {
    held = hold;
    files.clear();
}

bool PlayerFilesInMemory() { return held; }

bool HeldInMemory() { return held; }

bool ReadHeldFile(const char* path, uint8_t* bytes, size_t capacity, size_t& got, bool& present) {
    got = 0;
    const auto file = files.find(path);
    if (!held || file == files.end()) return false;
    present = file->second.has_value();
    if (!present) return true;
    got = std::min(capacity, file->second->size());
    std::copy_n(file->second->data(), got, bytes);
    return true;
}

void HoldFile(const char* path, const void* bytes, size_t count) {
    files[path] = std::string(static_cast<const char*>(bytes), count);
}

void HoldRemoval(const char* path) { files[path] = std::nullopt; }

bool HeldOrDiskBytes(const char* path, std::string& bytes) {
    const auto file = files.find(path);
    if (file != files.end()) {
        if (!file->second) return false;
        bytes = *file->second;
        return true;
    }
    bytes.clear();
    uint8_t chunk[4096];
    size_t got = 0;
    // A damaged high-score file is small; the first few kilobytes stand for the whole.
    if (ReadPlayerFile(path, chunk, sizeof chunk, got) != PlayerFileRead::Loaded) return false;
    bytes.assign(reinterpret_cast<const char*>(chunk), got);
    return true;
}
