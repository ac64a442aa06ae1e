// Animation curves: Hermite evaluation against hand-computed values, steps, wrap modes, the
// factories, keys, template fields, and curves as tween eases.
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Template.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/Gradient.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;

namespace {

// Exercises animation curves at three levels: direct evaluation of hand-built key lists, curves
// and gradients loaded from template JSON into the fields of this component, and curves handed to
// a tween as its ease. The component holds one curve, one gradient and a list of curves, so both
// the single-field and the list form of loading are reached. The direct tests need no engine
// state. The template and ease tests run on the shared tween fixture, which supplies the captured
// log and the frame stepping.
class CurveHolder : public MonoBehaviour {
    PR_TYPE(CurveHolder, MonoBehaviour)
public:
    AnimationCurve curve;
    Gradient gradient;
    std::vector<AnimationCurve> curves;
};

}  // namespace

// These strings are the keys that the "fields" objects in the template tests below use, so
// renaming one here means changing that JSON too.
PR_REGISTER(CurveHolder) {
    type.Field("curve", &CurveHolder::curve);
    type.Field("gradient", &CurveHolder::gradient);
    type.Field("curves", &CurveHolder::curves);
}

// Keyframe arguments are time, value, in-tangent, out-tangent. Tangents are slopes per unit of
// time, which is why the formula multiplies them by dt. Only the second case has a segment longer
// than one unit, so it alone would catch a lost dt.
TEST(AnimationCurveTest, HermiteBetweenKeysMatchesHandComputedValues) {
    // h00 = 2s^3 - 3s^2 + 1, h10 = s^3 - 2s^2 + s, h01 = -2s^3 + 3s^2, h11 = s^3 - s^2;
    // v = h00 v0 + h10 dt out0 + h01 v1 + h11 dt in1.
    struct Case {
        AnimationCurve curve;
        float t;
        float expected;
    };
    // The fourth case works out to 0.5 - 0.125 - 0.375 = 0. Taking key 1's in-tangent 5 by mistake
    // would give 0.5 + 0.625 - 0.375 = 0.75, so the unused tangents are deliberately different
    // from the used ones.
    const Case cases[] = {
        // s = 0.5: h00 = 0.5, h10 = 0.125, h01 = 0.5, h11 = -0.125.
        {AnimationCurve({Keyframe(0, 0, 0, 2), Keyframe(1, 1, 0, 0)}), 0.5f, 0.125f * 2 + 0.5f},
        // dt = 2: 0.5*2 + 0.125*2*1 + 0.5*4 - 0.125*2*(-1) = 3.5.
        {AnimationCurve({Keyframe(1, 2, 0, 1), Keyframe(3, 4, -1, 0)}), 2, 3.5f},
        // s = 0.25: h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = -0.046875.
        {AnimationCurve({Keyframe(0, 1, 0, 4), Keyframe(1, 3, 2, 0)}), 0.25f,
         0.84375f * 1 + 0.140625f * 4 + 0.15625f * 3 - 0.046875f * 2},
        // Three keys: the second segment uses key 1's out-tangent and key 2's in-tangent.
        {AnimationCurve({Keyframe(0, 0, 0, 0), Keyframe(1, 1, 5, -1), Keyframe(2, 0, 3, 0)}), 1.5f,
         0.5f * 1 + 0.125f * -1 + 0.5f * 0 - 0.125f * 3},
        // At a key the curve takes the key's value.
        {AnimationCurve({Keyframe(0, 0, 0, 0), Keyframe(1, 7, 5, -1), Keyframe(2, 0, 3, 0)}), 1, 7},
    };
    for (const auto& c : cases) EXPECT_NEAR(c.curve.Evaluate(c.t), c.expected, 1e-5f) << c.t;
}

TEST(AnimationCurveTest, InfiniteTangentsHoldTheValueAsAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    AnimationCurve step({Keyframe(0, 1, 0, inf), Keyframe(1, 5, 0, 0)});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
    EXPECT_FLOAT_EQ(step.Evaluate(1), 5);
}

TEST(AnimationCurveTest, WrapModesBeforeAndAfterTheKeys) {
    AnimationCurve c = AnimationCurve::Linear(1, 0, 3, 2);  // value = t - 1 on [1, 3]
    struct Case {
        WrapMode pre, post;
        float t, expected;
    };
    // The span is 2 long. Loop at 3.5 is 2.5 past the start, wraps to 0.5 and gives 0.5; at 0.5 it
    // is -0.5, which must wrap upwards to 1.5, where a plain remainder would stay negative.
    // PingPong folds 2.5 back to 1.5, takes 4.5 as 0.5 after a full there-and-back of 4, and
    // mirrors -0.5 to 0.5.
    const Case cases[] = {
        {WrapMode::ClampForever, WrapMode::ClampForever, -5, 0}, {WrapMode::ClampForever, WrapMode::Clamp, 9, 2},
        {WrapMode::Loop, WrapMode::Loop, 3.5f, 0.5f},           {WrapMode::Loop, WrapMode::Loop, 0.5f, 1.5f},
        {WrapMode::PingPong, WrapMode::PingPong, 3.5f, 1.5f},   {WrapMode::PingPong, WrapMode::PingPong, 5.5f, 0.5f},
        {WrapMode::PingPong, WrapMode::PingPong, 0.5f, 0.5f},   {WrapMode::Default, WrapMode::Once, 4, 2},
    };
    for (const auto& k : cases) {
        c.set_preWrapMode(k.pre);
        c.set_postWrapMode(k.post);
        EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-5f) << k.t;
    }
    // The last case leaves Default before and Once after, so infinity ends on the last key's
    // value. NaN must still give a finite number; the 0 here is also the first key's value.
    EXPECT_FLOAT_EQ(c.Evaluate(std::numeric_limits<float>::infinity()), 2);
    EXPECT_FLOAT_EQ(c.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(AnimationCurveTest, FactoriesAndKeys) {
    // The slope is (10 - 2) / 4 = 2, so one unit in the value is 2 + 2 = 4.
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 2, 4, 10).Evaluate(1), 4);
    AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(ease.Evaluate(0.25f), 3 * 0.0625f - 2 * 0.015625f);  // 3s^2 - 2s^3
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 1, 3).Evaluate(0.7f), 3);
    // Both ends fall on time 2, and two keys cannot share a time, so one key is left.
    EXPECT_EQ(AnimationCurve::Linear(2, 1, 2, 5).length(), 1);

    // The returned indices follow time order, not insertion order. Key 1 goes in front of key 2
    // and gets index 0; moving it to time 3 puts it behind again and returns 1, which leaves the
    // key at time 2 in front. An empty curve evaluates to 0.
    AnimationCurve c;
    EXPECT_FLOAT_EQ(c.Evaluate(3), 0);
    EXPECT_EQ(c.AddKey(2, 4), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(-1), 4) << "one key: its value everywhere";
    EXPECT_EQ(c.AddKey(1, 0), 0);
    EXPECT_EQ(c.AddKey(1, 9), -1) << "a key at that time exists";
    EXPECT_EQ(c.MoveKey(0, Keyframe(3, 1)), 1);
    EXPECT_FLOAT_EQ(c[0].time, 2);
    c.RemoveKey(5);  // out of range: nothing
    EXPECT_EQ(c.length(), 2);
    // Reading past the end gives a key with value 0 instead of failing.
    EXPECT_FLOAT_EQ(c[7].value, 0);
}

class CurveTemplateTest : public tweentest::TweenTest {};

TEST_F(CurveTemplateTest, CurvesAndGradientsLoadFromTemplateFields) {
    // Curve keys put the time first, while colour and alpha keys put it last: [1, 0, 0, 0] is red
    // at time 0. Infinity is written as a string because JSON has no number for it. The second
    // entry of "curves" is a bare key list, accepted in place of an object.
    auto t = Template::Parse(R"({"name": "Holder", "components": [{"type": "CurveHolder", "fields": {
        "curve": {"keys": [[0, 0, 0, 2], [1, 1, 0, 0], [2, 3, "Infinity", 0]], "preWrap": 2, "postWrap": 4},
        "gradient": {"colorKeys": [[1, 0, 0, 0], [0, 0, 1, 1]], "alphaKeys": [[1, 0], [0, 1]], "mode": 0},
        "curves": [{"keys": [[0, 5]]}, [[0, 0], [1, 1]]]}}]})",
                             "holder");
    ASSERT_TRUE(t);
    GameObject* go = Instantiate(t);
    auto* h = go->GetComponent<CurveHolder>();
    ASSERT_TRUE(h);
    EXPECT_EQ(h->curve.length(), 3);
    EXPECT_NEAR(h->curve.Evaluate(0.5f), 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(h->curve.Evaluate(1.5f), 1) << "the infinite in-tangent makes a step";
    EXPECT_EQ(h->curve.preWrapMode(), WrapMode::Loop);
    EXPECT_EQ(h->curve.postWrapMode(), WrapMode::PingPong);
    EXPECT_EQ(h->gradient.Evaluate(0.5f), Color(0.5f, 0, 0.5f, 0.5f));
    ASSERT_EQ(h->curves.size(), 2u);
    EXPECT_FLOAT_EQ(h->curves[0].Evaluate(9), 5);
    // These keys give only time and value. At the midpoint equal tangents cancel out (0.125 * out
    // - 0.125 * in), so 0.5 holds whatever slope the keys default to.
    EXPECT_FLOAT_EQ(h->curves[1].Evaluate(0.5f), 0.5f);
    EXPECT_FALSE(log.HasContaining("holder:"));

    // Cloning writes and reads them through the same codecs.
    auto* copy = Instantiate(go)->GetComponent<CurveHolder>();
    EXPECT_EQ(copy->curve, h->curve);
    EXPECT_EQ(copy->gradient, h->gradient);
}

// A bad value inside a field must not fail the whole template: parsing and instantiating still
// succeed, and the fault shows only as a warning in the log.
TEST_F(CurveTemplateTest, BrokenCurveAndGradientValuesWarnAndKeepWhatTheyCan) {
    struct Case {
        const char* fields;
        const char* warning;
    };
    const Case cases[] = {
        {R"("curve": 5)", "expected an animation curve"},
        {R"("curve": {"keys": [[0, 0], "x", [1, 1, 2]]})", "curve key skipped"},
        {R"("curve": {"keys": [], "preWrap": 3})", "is not a wrap mode"},
        {R"("gradient": [1, 2])", "expected a gradient"},
        {R"("gradient": {"colorKeys": [[1, 0, 0]], "alphaKeys": 4})", "gradient colour key skipped"},
        {R"("gradient": {"alphaKeys": 4})", "\"alphaKeys\" must be a list"},
        {R"("gradient": {"mode": 7})", "\"mode\" must be 0"},
    };
    for (const auto& c : cases) {
        // Without this, a warning left by an earlier case could satisfy the check for this one.
        log.Clear();
        // The prefix stops inside the open "fields" object, so each case supplies only its members
        // and the suffix closes fields, component, list and template.
        std::string text = std::string(R"({"name": "H", "components": [{"type": "CurveHolder", "fields": {)") +
                           c.fields + "}}]}";
        auto t = Template::Parse(text, "broken");
        ASSERT_TRUE(t) << c.fields;
        GameObject* go = Instantiate(t);
        ASSERT_TRUE(go);
        EXPECT_TRUE(log.HasContaining(c.warning)) << c.fields;
    }
    // Good keys next to a broken one survive.
    auto t = Template::Parse(
        R"({"name": "H", "components": [{"type": "CurveHolder", "fields": {"curve": {"keys": [[0, 0], "x", [1, 1]]}}}]})",
        "partly");
    EXPECT_EQ(Instantiate(t)->GetComponent<CurveHolder>()->curve.length(), 2);
}

class CurveEaseTest : public tweentest::TweenTest {};

// With frames of 0.125 s, two frames put each one-second tween at fraction 0.25. For the second
// tween fraction 0.5 means curve time 1, where the curve is 1 and b reaches its end value of 10.
// Its last key is 0, so the finished tween rests back at its start value: the curve's end is used
// as it is, not forced to 1.
TEST_F(CurveEaseTest, ACurveEasesOverItsOwnTimeSpan) {
    float a = 0, b = 0, c = 0;
    DOTween::To([&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f)->SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1));
    // Keys over 0..2: the tween's fraction is stretched over that span.
    DOTween::To([&] { return b; }, [&](float v) { b = v; }, 10.0f, 1.0f)
        ->SetEase(AnimationCurve({Keyframe(0, 0, 0, 0), Keyframe(1, 1, 0, 0), Keyframe(2, 0, 0, 0)}));
    // An empty curve would freeze the tween at its start; it eases linearly instead.
    DOTween::To([&] { return c; }, [&](float v) { c = v; }, 1.0f, 1.0f)->SetEase(AnimationCurve());
    Frames(2);
    EXPECT_NEAR(a, 3 * 0.0625f - 2 * 0.015625f, 1e-5f);
    EXPECT_NEAR(c, 0.25f, 1e-5f);
    Frames(2);
    EXPECT_NEAR(b, 10, 1e-4f);
    Frames(4);
    EXPECT_NEAR(a, 1, 1e-5f);
    EXPECT_NEAR(b, 0, 1e-5f);
    EXPECT_NEAR(c, 1, 1e-5f);
}
