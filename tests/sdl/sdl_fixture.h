// The SDL kit started on SDL's dummy video and audio drivers, in a scratch working directory.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include "kit/kit.h"
#include "tests/kit/sound_files.h"

// The dummy drivers need neither a display nor a sound device; they are named before the start.
inline void UseDummyDrivers() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

class SdlKit : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch_.Made());
        UseDummyDrivers();
        SetScreenSize(360, 360, 16, 60);
        SetWindowCaption("Brumblox test");
        SetWindowIconResource(101);
        ASSERT_EQ(PlatformStart(), 0);
    }
    void TearDown() override { PlatformShutdown(); }

private:
    ScratchDirectory scratch_;
};
