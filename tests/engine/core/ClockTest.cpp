// The virtual clock and the frame's time values.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tests/support/EngineTest.h"

using namespace engine;

// Counts frames of a fixed step and compares the engine's scaled, unscaled and calendar times with
// the sums.
class ClockTest : public testsupport::EngineTest {};

TEST_F(ClockTest, VirtualClockAdvancesExactlyOneStepPerFrameScaledForGameTime) {
    Frames(1);  // the first frame has no delta
    EXPECT_EQ(Time::deltaTime(), 0);
    Frames(60);
    EXPECT_NEAR(Time::realtimeSinceStartupAsDouble(), 1.0, 1e-9);
    EXPECT_NEAR(Time::timeAsDouble(), 1.0, 1e-6);
    Time::set_timeScale(0.5f);
    Frames(60);
    // At half speed 60 frames add only 0.5 s of game time, 1.0 + 0.5, while unscaled time goes on
    // to 2.0.
    EXPECT_NEAR(Time::timeAsDouble(), 1.5, 1e-6);
    EXPECT_NEAR(Time::unscaledTime(), 2.0, 1e-5);
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 120, 1e-7);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0 / 60, 1e-7);
}

TEST_F(ClockTest, LongFramesAreCappedForGameTime) {
    Engine::Get().ResetForTests(2.0);  // a two-second frame
    Frames(2);
    // Game time grows by at most a third of a second per frame; unscaled time keeps the full two.
    EXPECT_NEAR(Time::deltaTime(), 1.0 / 3, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime(), 2.0, 1e-6);
}

TEST_F(ClockTest, VirtualCalendarIsFixed) {
    EXPECT_EQ(Time::UtcMilliseconds(), 1767225600000);
    Frames(61);
    // The first frame adds nothing, so 61 frames make 60 steps, or 1000 ms.
    EXPECT_EQ(Time::UtcMilliseconds(), 1767225601000);
    std::tm t = Time::LocalTime();
    EXPECT_EQ(t.tm_year, 126);
    EXPECT_EQ(t.tm_yday, 0);
}
