// The file layer's window on the operating system: open, size, seek, read, close and the
// working directory. Only platform_posix.cpp implements these with system calls.
#pragma once

#include <cstdint>
#include <string>

using PlatformFileId = int;  // -1: no file
constexpr PlatformFileId kNoPlatformFile = -1;

// Opens a file read-only; backslashes in the path are taken as '/' here and nowhere else.
PlatformFileId PlatformOpenRead(const char* path);
void PlatformClose(PlatformFileId file);
// Size in bytes, or -1 when it cannot be had.
int64_t PlatformFileSize(PlatformFileId file);
// Moves the file pointer to an absolute offset; false when the system refuses the target.
bool PlatformSeek(PlatformFileId file, int64_t offset);
// Reads up to count bytes at the file pointer; the bytes read, or -1 on an error.
int64_t PlatformRead(PlatformFileId file, void* buffer, int64_t count);
// The working directory, or an empty text when the system cannot report it.
std::string PlatformCurrentDirectory();
// How many opens were attempted so far; lets tests see that a lookup probed no file.
uint64_t PlatformOpenAttempts();
