// Scratch working directory for the loader fuzz targets: each input is written as a loose asset
// file there, so that the kit's loaders read it through the file layer as the game would.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

// Enters a fresh directory of its own on the first call (the loaders read relative paths) and
// writes the bytes as folder/name there. False when the file cannot be written.
inline bool WriteScratchAsset(const char* folder, const char* name, const uint8_t* data, size_t size) {
    static const bool entered = [folder] {
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("brumblox-fuzz-assets-" + std::to_string(getpid()));
        std::error_code error;
        std::filesystem::create_directories(dir / folder, error);
        return !error && chdir(dir.c_str()) == 0;
    }();
    if (!entered) return false;
    const std::string path = std::string(folder) + "/" + name;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool ok = size == 0 || std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && ok;
}
