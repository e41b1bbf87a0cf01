// The file layer's window on the operating system: open, size, seek, read, close and the
// working directory. Only platform_posix.cpp implements these with system calls.
#pragma once

#include <cstdint>
#include <string>

#include "base/open_failure.h"

using PlatformFileId = int;  // -1: no file
constexpr PlatformFileId kNoPlatformFile = -1;

// Opens a regular file read-only, never waiting on the open; backslashes in the path are taken
// as '/' here and nowhere else. Anything else (a directory, a pipe, a device) is refused as if
// it were missing, and why is written to *why when given.
PlatformFileId PlatformOpenRead(const char* path, OpenFailure* why = nullptr);
void PlatformClose(PlatformFileId file);
// Size in bytes, or -1 when it cannot be had.
int64_t PlatformFileSize(PlatformFileId file);
// Moves the file pointer to an absolute offset; false when the system refuses the target.
bool PlatformSeek(PlatformFileId file, int64_t offset);
// Reads up to count bytes at the file pointer; the bytes read, or -1 on an error.
int64_t PlatformRead(PlatformFileId file, void* buffer, int64_t count);
// A file layer path (backslashes) written the way the system writes paths, for messages.
std::string PlatformPathText(const std::string& path);
// The working directory, or an empty text when the system cannot report it.
std::string PlatformCurrentDirectory();
// How many opens were attempted so far; lets tests see that a lookup probed no file.
uint64_t PlatformOpenAttempts();
