// Absolute paths for archive lookup: backslash-separated, with the POSIX root "/" in the part of
// the drive, so /home/ann/game and "graphic\a.png" give \home\ann\game\graphic\a.png.
#pragma once

#include <string>

// The absolute form of a path against the working directory. Letters keep their case (the file
// system may tell them apart); every comparison of the file layer ignores ASCII case.
std::string NormalizePath(const char* path);
// The same against a given working directory (given with '/' or '\' separators).
std::string NormalizePathIn(const std::string& workingDirectory, const char* path);

// Equal texts, ASCII letters compared without case.
bool EqualIgnoringCase(const char* a, const char* b, size_t length);
