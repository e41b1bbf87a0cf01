// What the shell tests share: a scratch working directory holding small stand-in assets at
// every path the start-up loads, and the whole game run on the headless kit inside it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "kit/headless/headless.h"
#include "tools/replay/headless_game.h"

// Every stand-in sound lasts this long.
constexpr int64_t kStandInSoundMicros = 100000;

// A fresh directory under /tmp, removed with its contents; with assets = true it holds every
// picture, sound and song of the start-up (tiny pictures, 100 ms sounds, one-note songs).
class AssetDirectory {
public:
    explicit AssetDirectory(bool assets);
    ~AssetDirectory();
    AssetDirectory(const AssetDirectory&) = delete;
    AssetDirectory& operator=(const AssetDirectory&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// A fresh directory under /tmp that links to every file of the built game (its archives), as a
// player's directory sees them, without its high-score files; removed with its contents.
class LinkedGameDirectory {
public:
    explicit LinkedGameDirectory(const char* prefix);
    ~LinkedGameDirectory();
    LinkedGameDirectory(const LinkedGameDirectory&) = delete;
    LinkedGameDirectory& operator=(const LinkedGameDirectory&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

class ShellTest : public testing::Test {
protected:
    // Runs the game's start-up with the setup in a directory with (or without) the assets.
    // Pass 1 is about to begin unless the game has already ended.
    void Start(const HeadlessSetup& setup = {}, bool assets = true);
    // Start-up, then the given scene as if a scene function had switched to it.
    void StartIn(int32_t scene, const std::vector<HeadlessKeySpan>& keys = {});
    int32_t Step(int32_t passes) { return run_->Step(passes); }
    int Finish() { return run_->Finish(); }
    HeadlessGame& Run() { return *run_; }
    const std::string& Directory() const { return directory_->Path(); }

    // The sound and music calls so far as trace lines: "0 StartMusic bgm\bgm1.mid",
    // "63 PlaySoundEffect sndSelect", "63 HaltMusic".
    std::vector<std::string> TraceLines() const;

    void TearDown() override;

private:
    std::unique_ptr<AssetDirectory> directory_;
    std::unique_ptr<HeadlessGame> run_;
};
