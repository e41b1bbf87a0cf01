// Writing one extracted file under the target directory, never through a symbolic link.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Writes bytes to target/relative, making the directories on the way. Every step below target
// (each directory and the file itself) must be a real directory or file, or not exist yet: a
// symbolic link anywhere on the way is refused. An empty text on success, else the problem.
std::string WriteExtractedFile(const std::filesystem::path& target,
                               const std::filesystem::path& relative,
                               const std::vector<uint8_t>& bytes);
