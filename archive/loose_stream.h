// A stream over a loose file: whole-element reads, unclamped seeks, the end flag.
#pragma once

#include <cstdint>

#include "archive/file_layer.h"
#include "base/platform_file.h"

struct LooseStream {
    PlatformFileId file = kNoPlatformFile;
    int32_t size = 0;  // taken once at open
    int32_t position = 0;
    bool atEnd = false;
};

// Opens the file by the path as given (relative to the working directory); false when it
// cannot be opened or holds more than maxBytes, with why in *why when given.
bool OpenLooseStream(const char* path, LooseStream& stream, int32_t maxBytes = kAnyStreamSize,
                     OpenFailure* why = nullptr);
void CloseLooseStream(LooseStream& stream);
int32_t ReadLooseStream(LooseStream& stream, void* buffer, int32_t size, int32_t count);
int32_t SeekLooseStream(LooseStream& stream, int32_t offset, int32_t origin);
