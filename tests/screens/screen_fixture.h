// What the screen tests share: a scratch working directory, and a headless kit started without
// assets under a fresh game state whose handles are stand-ins, so that every sound the screens
// play is recorded by name; frames run through the real main loop.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "kit/headless/headless.h"

// A fresh directory under the system's temporary directory, removed with its contents.
struct ScratchDirectory {
    ScratchDirectory();
    ~ScratchDirectory();
    std::string File(const std::string& name) const { return path + "/" + name; }
    std::vector<std::string> Names() const;  // the entries, sorted
    std::string path;
};

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> ReadBytes(const std::string& path);  // empty when missing
// Three scores as the file holds them: little-endian, best first.
std::vector<uint8_t> TableBytes(int32_t first, int32_t second, int32_t third);

// Parameterised cases print as their name, or their frame, instead of as a byte dump. (In the
// file's unnamed namespace, where the cases live, so that the printer finds them.)
namespace {
template <typename Case>
requires requires(const Case& c) { c.name; }
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }
template <typename Case>
requires requires(const Case& c) { c.frame; }
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << "frame " << c.frame; }
}  // namespace

HeadlessKeySpan Hold(int32_t from, int32_t to, std::vector<int32_t> keys);

class ScreenTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the kit with the key script (and presses between frames), resets the game and
    // enters scene.
    void Start(Scene scene, const std::vector<HeadlessKeySpan>& keys = {},
               const std::vector<HeadlessKeyTap>& taps = {});
    // Runs count passes of the main loop; returns how many of them let the loop go on.
    int32_t RunFrames(int32_t count);
    // The recorded sound and music calls of the passes from..to, one line each:
    // "12 PlaySound sndSelect2", "63 HaltMusic", "63 StartMusic bgm\bgm2.mid".
    std::vector<std::string> Calls(int32_t from, int32_t to) const;

    ScratchDirectory scratch;

private:
    std::string previousDirectory;
};
