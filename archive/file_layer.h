// The file layer: every asset the kit loads is read through these stream operations, which
// serve an archive entry when an archive covers the path and the loose file otherwise.
// Paths are relative to the working directory, with backslashes as separators.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/open_failure.h"

using StreamHandle = uint32_t;                  // 0: no stream
constexpr int32_t kAnyStreamSize = 0x7FFFFFFF;  // positions are 32-bit: the most a stream holds

// Opens a stream; readAhead and async are 0 for every loader of the kit. 0 on failure.
StreamHandle OpenStream(const char* path, int32_t readAhead, int32_t unused, int32_t async);
// The same for a loader that takes at most maxBytes: a larger file is refused before any of it
// is read, allocated or decoded.
StreamHandle OpenStreamUpTo(const char* path, int32_t maxBytes);
int32_t CloseStream(StreamHandle handle);  // 0; -1 when not open
int32_t TellStream(StreamHandle handle);   // position; -1 when not open
int32_t SeekStream(StreamHandle handle, int32_t offset, int32_t origin);  // 0; -1 on failure
int32_t ReadStream(void* buffer, int32_t size, int32_t count, StreamHandle handle);
int32_t StreamAtEnd(StreamHandle handle);  // -1 after a read met the end, and when not open
int32_t StreamIdle(StreamHandle handle);   // 1 idle; 0 busy; -1 when not open

// Kit start and shut-down: releases archives that no stream reads any more.
void ReleaseIdleArchives();

// Settings, made once before the kit starts. The extension archive candidates end in: a
// missing, empty or over-long (64+ characters) text leaves it empty, so "DXA" applies.
void UseArchiveExtension(const char* text);
// The key string archives are opened with: nullptr clears it; longer texts are cut to 12.
void UseArchiveKeyString(const char* text);

// Why the last stream open on this thread failed, and the file that is about: the path as given
// for a loose file, the archive's path when an archive was at fault. None after a success.
struct StreamOpenFailure {
    OpenFailure reason = OpenFailure::None;
    std::string file;
};
const StreamOpenFailure& LastStreamOpenFailure();

// The archive files a lookup of the path may try, shortest directory first (none opened).
std::vector<std::string> ArchiveCandidates(const char* path);
