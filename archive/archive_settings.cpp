// The archive extension and key string, set once before the platform starts.
#include "archive/archive_settings.h"

#include <cstring>

#include "archive/file_layer.h"

namespace {
constexpr size_t kMaxExtension = 63;
constexpr size_t kMaxKeyString = 12;

char archiveExtension[kMaxExtension + 1] = "";
bool keyStringSet = false;
char archiveKeyString[kMaxKeyString + 1] = "";
}  // namespace

void UseArchiveExtension(const char* text) {
    // A missing, empty or over-long text leaves the extension empty, so "DXA" applies.
    const size_t length = text == nullptr ? 0 : strnlen(text, kMaxExtension + 1);
    if (length == 0 || length > kMaxExtension) {
        archiveExtension[0] = '\0';
        return;
    }
    std::memcpy(archiveExtension, text, length);
    archiveExtension[length] = '\0';
}

void UseArchiveKeyString(const char* text) {
    if (text == nullptr) {
        keyStringSet = false;
        archiveKeyString[0] = '\0';
        return;
    }
    const size_t length = strnlen(text, kMaxKeyString);
    std::memcpy(archiveKeyString, text, length);
    archiveKeyString[length] = '\0';
    keyStringSet = true;
}

const char* ArchiveExtension() { return archiveExtension[0] != '\0' ? archiveExtension : "DXA"; }

const char* ArchiveKeyString() { return keyStringSet ? archiveKeyString : nullptr; }
