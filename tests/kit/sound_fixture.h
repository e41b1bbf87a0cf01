// A started headless kit in a scratch working directory, for the sound and music tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "kit/headless/headless.h"
#include "kit/kit.h"
#include "tests/kit/sound_files.h"

// Starts the headless kit inside a fresh scratch directory and shuts it down afterwards.
class StartedKit : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch_.Made());
        std::filesystem::create_directory("sound");
        SetScreenSize(360, 360, 16, 60);
        HeadlessConfigure(HeadlessSetup{});
        ASSERT_EQ(PlatformStart(), 0);
    }
    void TearDown() override { PlatformShutdown(); }

    // Writes sound/<name> and loads it through the kit by its backslash path.
    int32_t LoadWav(const std::string& name, uint32_t samples, int32_t voices) {
        WriteBytes("sound/" + name, MakeWav(samples));
        return LoadSoundFile(("sound\\" + name).c_str(), voices);
    }

private:
    ScratchDirectory scratch_;
};
