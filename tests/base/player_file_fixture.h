// What the player-file tests share: a fresh scratch directory per test, and whole files written
// and read back as bytes.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/player_file.h"

using Bytes = std::vector<uint8_t>;

inline void WriteBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadBytes(const std::string& path) {  // empty when missing
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The working directory for the rest of a scope, as the game's is the directory it plays in.
class InDirectory {
public:
    explicit InDirectory(const std::string& path) : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(path);
    }
    ~InDirectory() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

// Puts the real steps back and the files kept after each test.
class PlayerFileTest : public testing::Test {
protected:
    PlayerFileTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "files-XXXXXX").string();
        scratch = mkdtemp(pattern.data());
    }
    ~PlayerFileTest() override {
        SetPlayerFileSteps(RealPlayerFileSteps());
        SetPlayerFilesKept(true);
        HoldPlayerFilesInMemory(false);
        std::error_code ignored;
        std::filesystem::remove_all(scratch, ignored);
    }
    std::string File(const std::string& name) const { return scratch + "/" + name; }
    std::string Path() const { return File("hs.dat"); }
    std::vector<std::string> Names() const {  // the scratch directory's entries, sorted
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(scratch)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    bool Write(const Bytes& bytes) {
        return WritePlayerFile(Path().c_str(), bytes.data(), bytes.size());
    }

    std::string scratch;
};
