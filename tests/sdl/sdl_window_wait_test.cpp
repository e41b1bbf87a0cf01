// The waits in a real X window (run under Xvfb; skipped without a display): a wait with nothing
// arriving from the window sleeps through its pump steps instead of waking every millisecond.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>

#include "kit/kit.h"
#include "tests/kit/sound_files.h"

namespace {

// The sleeps this thread has made so far: every sleep gives the processor up once.
long SleepsSoFar() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

class SdlXWindowWait : public testing::Test {
protected:
    void SetUp() override {
        if (getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
        ASSERT_TRUE(scratch_.Made());
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SetScreenSize(360, 360, 16, 60);
        SetWindowCaption("Brumblox wait test");
        ASSERT_EQ(PlatformStart(), 0);
        started_ = true;
    }
    void TearDown() override {
        if (started_) PlatformShutdown();
    }

    // A frame as the game makes one: pump, present, wait 25 ms.
    static void Frame() {
        EXPECT_EQ(PumpEvents(), 0);
        EXPECT_EQ(PresentBackBuffer(), 0);
        EXPECT_EQ(SleepMs(25), 0);
    }

private:
    ScratchDirectory scratch_;
    bool started_ = false;
};

// A quiet frame sleeps as the window's picture is shown, as its steps end and at its end: a
// handful of sleeps, where a pump every millisecond would make more than twenty.
TEST_F(SdlXWindowWait, QuietFramesSleepAHandfulOfTimesEach) {
    for (int frame = 0; frame < 10; ++frame) Frame();  // the window maps and shows itself
    constexpr int kFrames = 20;
    const long before = SleepsSoFar();
    for (int frame = 0; frame < kFrames; ++frame) Frame();
    const long sleeps = SleepsSoFar() - before;
    RecordProperty("sleeps", static_cast<int>(sleeps));
    EXPECT_LE(sleeps, kFrames * 4) << sleeps << " sleeps in " << kFrames << " frames";
}

}  // namespace
