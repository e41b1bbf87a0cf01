// Scratch directory for the loader fuzz targets: each input is written there as an asset file,
// which the kit's loaders then read through the file layer as the game would.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

// Writes the bytes as folder/name in a directory of this process's own and returns the path
// the way the game writes paths (backslashes); empty when the file cannot be written. The
// working directory stays where it is, since libFuzzer reads its corpus by relative paths.
inline std::string WriteScratchAsset(const char* folder, const char* name, const uint8_t* data,
                                     size_t size) {
    static const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                             ("brumblox-fuzz-assets-" + std::to_string(getpid()));
    std::error_code error;
    std::filesystem::create_directories(dir / folder, error);
    const std::filesystem::path file = dir / folder / name;
    FILE* out = std::fopen(file.c_str(), "wb");
    if (out == nullptr) return {};
    const bool ok = size == 0 || std::fwrite(data, 1, size, out) == size;
    if (std::fclose(out) != 0 || !ok) return {};
    std::string path = file.string();
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}
