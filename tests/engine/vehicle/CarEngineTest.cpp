// The engine, gearbox and steering models on their own (no physics).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/vehicle/CarEngine.h"
#include "engine/vehicle/CarGearbox.h"
#include "engine/vehicle/CarSteering.h"

using engine::AnimationCurve;
using engine::CarEngine;
using engine::CarGearbox;
using engine::CarSteering;
using engine::Keyframe;

namespace {

// Steps the engine, gearbox and steering models by hand, mostly in 0.02 s slices, and reads their
// state back after chosen moments. RunEngine repeats Step until the given seconds are covered; its
// 1e-6 margin keeps a time sum that lands a hair short from buying an extra step. An engine has to
// be started, by Toggle or StartInstantly, before it gives torque. The gearbox and steering tests
// pass a speed or an input straight in, so no engine drives them. Torque curves and gear ratios
// reach the settings as pointers to locals, which must outlive the calls that use them.
void RunEngine(CarEngine& e, float seconds, float target, const CarEngine::Settings& s, float dt = 0.02f) {
    for (float t = 0; t < seconds - 1e-6f; t += dt) e.Step(dt, target, s);
}

}  // namespace

TEST(CarEngineTest, StartingPhaseThenRunningAndToggleIgnoredWhileStarting) {
    CarEngine::Settings s;
    s.startDuration = 1;
    CarEngine e;
    EXPECT_EQ(e.state(), CarEngine::State::Off);
    EXPECT_TRUE(e.Toggle(s));
    EXPECT_TRUE(e.starting());
    RunEngine(e, 0.5f, 3000, s);
    EXPECT_TRUE(e.starting());
    // The return value tells whether the toggle was taken, so a caller can see that a press during
    // the start did nothing.
    EXPECT_FALSE(e.Toggle(s)) << "a starting engine ignores the toggle";
    EXPECT_TRUE(e.starting());
    // While starting, the revolutions climb from zero but stay under idle, even though the target
    // passed in is 3000.
    EXPECT_GT(e.rpm(), 0);
    EXPECT_LT(e.rpm(), s.minRPM);
    // 0.5 s and 0.52 s make 1.02 s, one step past the 1 s start, so rounding in the summed steps
    // can't leave the engine still starting.
    RunEngine(e, 0.52f, 3000, s);
    EXPECT_TRUE(e.running());
    EXPECT_TRUE(e.Toggle(s));
    EXPECT_EQ(e.state(), CarEngine::State::Off);
    // The target stays at 3000 here, so the fall to almost nothing shows that an engine that is
    // off ignores it.
    RunEngine(e, 3, 3000, s);
    EXPECT_LT(e.rpm(), 1) << "a stopped engine winds down";
}

TEST(CarEngineTest, ZeroStartDurationRunsAtOnce) {
    CarEngine::Settings s;
    s.startDuration = 0;
    CarEngine e;
    e.Toggle(s);
    // No Step comes between Toggle and these checks, so Toggle itself has to finish the start and
    // lift the revolutions to idle.
    EXPECT_TRUE(e.running());
    EXPECT_GE(e.rpm(), s.minRPM);
}

TEST(CarEngineTest, RevolutionsStayBetweenIdleAndLimiterAndFollowSmoothly) {
    CarEngine::Settings s;
    CarEngine e;
    e.StartInstantly(s);
    // A target of 0 lies below idle, so the revolutions settle on minRPM and not on the target.
    RunEngine(e, 2, 0, s);
    EXPECT_FLOAT_EQ(e.rpm(), s.minRPM);
    e.Step(0.02f, 6000, s);
    EXPECT_GT(e.rpm(), s.minRPM);
    EXPECT_LT(e.rpm(), 6000) << "inertia: one step does not reach the target";
    RunEngine(e, 3, 1e9f, s);
    EXPECT_LE(e.rpm(), s.maxRPM * 1.05f + 1);
    // The revolutions are carried from step to step, so one NaN let in would spoil every later
    // value.
    RunEngine(e, 1, NAN, s);
    EXPECT_TRUE(std::isfinite(e.rpm()));
    // A long step never overshoots.
    e.Step(10, 2000, s);
    // A follow that moved by gap times dt would shoot far past the target in a 10 s step. Landing
    // on 2000 also shows that the engine still responds after the NaN.
    EXPECT_NEAR(e.rpm(), 2000, 1);
}

TEST(CarEngineTest, TorqueFollowsCurveThrottleAndLimiter) {
    AnimationCurve flat = AnimationCurve::Constant(0, 1, 1);
    CarEngine::Settings s;
    s.maxTorque = 400;
    s.torqueCurve = &flat;
    // Without inertia one step lands on the target, so each Step below sets the revolutions that
    // the next Torque call sees.
    s.inertia = 0;
    CarEngine e;
    EXPECT_EQ(e.Torque(1, s), 0) << "no torque while off";
    e.StartInstantly(s);
    e.Step(0.02f, 3000, s);
    EXPECT_FLOAT_EQ(e.Torque(1, s), 400);
    // Torque is maxTorque times curve times throttle: 400 * 1 * 0.25 = 100.
    EXPECT_FLOAT_EQ(e.Torque(0.25f, s), 100);
    EXPECT_FLOAT_EQ(e.Torque(2, s), 400) << "throttle clamps to 1";
    EXPECT_FLOAT_EQ(e.Torque(-1, s), 0);
    e.Step(0.02f, s.maxRPM * 1.02f, s);
    EXPECT_EQ(e.Torque(1, s), 0) << "the limiter cuts torque";

    AnimationCurve ramp = AnimationCurve::Linear(0, 0, 1, 1);
    s.torqueCurve = &ramp;
    e.Step(0.02f, s.maxRPM * 0.5f, s);
    // The curve is read at the share of maxRPM, so half the revolutions on the ramp give 0.5 * 400
    // = 200.
    EXPECT_NEAR(e.Torque(1, s), 200, 1);
}

TEST(CarEngineTest, DefaultCurvePeaksInTheMiddleAndNeverLeavesZeroToOne) {
    CarEngine::Settings s;
    float peakAt = 0, peak = 0;
    for (int i = 0; i <= 100; ++i) {
        float rpm = s.maxRPM * i / 100.f;
        float v = CarEngine::CurveShare(rpm, s);
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 1);
        // Strictly greater keeps the first of equal peaks, so a flat top counts at its lower end.
        if (v > peak) peak = v, peakAt = i / 100.f;
    }
    EXPECT_GT(peakAt, 0.4f);
    EXPECT_LT(peakAt, 0.85f);
    EXPECT_GT(CarEngine::CurveShare(s.minRPM, s), 0.4f) << "enough torque to pull away";
}

TEST(CarGearboxTest, ShiftsUpAndDownWithTorqueCut) {
    std::vector<float> ratios{3.5f, 2.2f, 1.5f};
    CarGearbox::Settings s;
    s.ratios = &ratios;
    s.finalDrive = 2;
    s.shiftTime = 0.2f;
    CarGearbox g;
    // Gear 0 is first gear: 3.5 * final drive 2 = 7.
    EXPECT_FLOAT_EQ(g.Ratio(s), 7);
    EXPECT_FALSE(g.Step(0.02f, 4000, s));
    EXPECT_TRUE(g.Step(0.02f, 6500, s));
    EXPECT_EQ(g.gear(), 1);
    EXPECT_TRUE(g.shifting());
    EXPECT_EQ(g.TorqueShare(), 0);
    // The 0.2 s shift lasts about ten steps. Nine steps reach 0.18 s, so it is still under way
    // although 9000 rpm asks for another gear.
    for (int i = 0; i < 9; ++i) g.Step(0.02f, 9000, s);
    EXPECT_TRUE(g.shifting()) << "no second shift during the first";
    // Two more steps reach 0.22 s and end the shift. 4000 rpm asks for neither gear, so the box
    // stays in gear 1.
    g.Step(0.02f, 4000, s);
    g.Step(0.02f, 4000, s);
    EXPECT_FALSE(g.shifting());
    EXPECT_EQ(g.gear(), 1);
    EXPECT_TRUE(g.Step(0.02f, 2000, s));
    EXPECT_EQ(g.gear(), 0);
    for (int i = 0; i < 20; ++i) g.Step(0.02f, 100, s);
    EXPECT_EQ(g.gear(), 0) << "never below first gear";
    for (int i = 0; i < 200; ++i) g.Step(0.02f, 9000, s);
    EXPECT_EQ(g.gear(), 2) << "never above the last";
}

TEST(CarGearboxTest, DoesNotHuntWhenShiftPointsOverlapTheRatioStep) {
    // Up at 4000 lands at 4000 * 1/3.5 = 1143 < 3000 down: shifting would bounce back at once.
    std::vector<float> ratios{3.5f, 1.0f};
    CarGearbox::Settings s;
    s.ratios = &ratios;
    s.shiftUpRPM = 4000;
    s.shiftDownRPM = 3000;
    s.shiftTime = 0;
    CarGearbox g;
    // 4500 rpm is past the up point, but the next gear would turn at 4500 / 3.5 = 1286, under the
    // down point, so the shift is refused.
    for (int i = 0; i < 50; ++i) g.Step(0.02f, 4500, s);
    EXPECT_EQ(g.gear(), 0);
}

TEST(CarGearboxTest, ReverseAndBadRatios) {
    std::vector<float> ratios{3.0f, NAN, -1.0f};
    CarGearbox::Settings s;
    s.ratios = &ratios;
    s.finalDrive = 3;
    s.reverseRatio = 3.2f;
    CarGearbox g;
    g.SetReverse(true, s);
    EXPECT_TRUE(g.reverse());
    // The reverse ratio is reported without a minus sign: 3.2 * 3 = 9.6.
    EXPECT_FLOAT_EQ(g.Ratio(s), 9.6f);
    EXPECT_TRUE(g.shifting());
    for (int i = 0; i < 100; ++i) g.Step(0.02f, 9000, s);
    EXPECT_EQ(g.gear(), 0) << "no forward shifts in reverse";
    g.SetReverse(false, s);
    // High revolutions now push towards the NaN and negative ratios; whichever gear results, its
    // ratio has to be finite and not negative.
    for (int i = 0; i < 100; ++i) g.Step(0.02f, 9000, s);
    EXPECT_GE(g.Ratio(s), 0);
    EXPECT_TRUE(std::isfinite(g.Ratio(s)));

    CarGearbox none;
    CarGearbox::Settings empty;
    EXPECT_EQ(none.Ratio(empty), 0);
    EXPECT_FALSE(none.Step(0.02f, 9000, empty));
}

TEST(CarSteeringTest, LockNarrowsWithSpeed) {
    struct Case {
        float speed, expected;
    } cases[] = {{0, 40}, {-30, 31}, {60, 22}, {120, 4}, {300, 4}};
    for (auto c : cases) EXPECT_NEAR(CarSteering::Lock(c.speed, 40, 0.1f, 120), c.expected, 1e-3f) << c.speed;
    EXPECT_EQ(CarSteering::Lock(50, NAN, 0.3f, 120), 0);
    EXPECT_FLOAT_EQ(CarSteering::Lock(50, 30, 0.5f, 0), 15) << "no taper range: the high-speed lock";
    EXPECT_FLOAT_EQ(CarSteering::Lock(0, 30, 3, 100), 30) << "share clamps to 1";
}

TEST(CarSteeringTest, TurnsAtLimitedRateAndCentresFaster) {
    CarSteering st;
    st.Step(1, 0.1f, 2);
    EXPECT_NEAR(st.value(), 0.2f, 1e-5f);
    for (int i = 0; i < 10; ++i) st.Step(1, 0.1f, 2);
    EXPECT_FLOAT_EQ(st.value(), 1);
    // Letting go moves 0.3 in 0.1 s where steering in moved 0.2, so centring runs at 1.5 times the
    // rate.
    st.Step(0, 0.1f, 2);
    EXPECT_NEAR(st.value(), 0.7f, 1e-5f);
    st.Step(5, 1, 2);
    EXPECT_FLOAT_EQ(st.value(), 1) << "input clamps";
    // NaN input counts as centred, and 10 s is ample time to get back to 0.
    st.Step(NAN, 10, 2);
    EXPECT_FLOAT_EQ(st.value(), 0);
    st.Step(-1, 0.1f, 0);
    EXPECT_FLOAT_EQ(st.value(), -1) << "no rate: follows at once";
}
