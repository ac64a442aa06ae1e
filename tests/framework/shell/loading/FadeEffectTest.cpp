// The black interface fade: calls at black, scene switches that survive, the guarded cases, and
// the fault of a scene switch killing every running tween while a surviving fade is under way.
#include "engine/core/Log.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/TypeRegistry.h"
#include "tests/framework/shell/loading/LoadingFixture.h"

using namespace engine;
using loadingtest::kStep;

// A scene object that counts the calls a fade makes by name.
class FadeTarget : public MonoBehaviour {
    PR_TYPE(FadeTarget, MonoBehaviour)
public:
    // Counts the calls, so a test can tell one call from a repeated one.
    int pings = 0;
    // Real time of the latest call, or -1 before the first; real time keeps it usable while the
    // game is frozen.
    double pingedAt = -1;
    void Ping() {
        ++pings;
        pingedAt = Time::realtimeSinceStartupAsDouble();
    }
};
// Registers Ping under the string that the tests pass to DoFade; the fade knows its target method
// by name alone.
PR_REGISTER(FadeTarget) { type.Method("Ping", &FadeTarget::Ping); }

// Reads the fade from outside through FadeEffect::single, and the call at black through
// FadeTarget. Most timings follow one sum: fade in, hold, fade back, where the first argument of a
// fade is the length of one direction and the last is the hold.
class FadeEffectTest : public loadingtest::LoadingTest {
protected:
    // Gives -1 when there is no fade or no fader image, so a missing fade cannot pass for a
    // transparent one at 0.
    static float FaderAlpha() {
        FadeEffect* f = FadeEffect::single.get();
        return f && f->fader ? f->fader->color().a : -1.0f;
    }
    FadeTarget* MakeTarget() { return GameObject::Create("Target")->AddComponent<FadeTarget>(); }
};

TEST_F(FadeEffectTest, FadeCallsAtBlackThenFadesBackOnRealTimeWhileFrozen) {
    Enter("Cover");
    FreezeTime();
    FadeTarget* target = MakeTarget();
    const double t0 = Now();
    // Timeline: black at 0.5 s with the call, held until 0.75 s, clear at 1.25 s.
    FadeEffect::DoFade(0.5f, target->gameObject(), "Ping", 0.25f);
    ASSERT_TRUE(FadeEffect::IsFading());
    EXPECT_EQ(FaderAlpha(), 0);

    Seconds(0.25);
    EXPECT_NEAR(FaderAlpha(), 0.5f, 0.1f);
    EXPECT_EQ(target->pings, 0);
    ASSERT_TRUE(RunUntil([&] { return target->pings > 0; }, 2));
    EXPECT_NEAR(target->pingedAt - t0, 0.5, 2 * kStep);
    EXPECT_EQ(FaderAlpha(), 1);

    // 0.2 s rounds to 6 frames, 0.1875 s, which is still inside the hold of 0.25 s.
    Seconds(0.2);
    EXPECT_EQ(FaderAlpha(), 1) << "held black for keeptime";
    ASSERT_TRUE(RunUntil([] { return !FadeEffect::IsFading(); }, 3));
    EXPECT_NEAR(Now() - t0, 1.25, 3 * kStep);
    EXPECT_EQ(target->pings, 1);
    // The canvas object must go with the fade, or it would stay behind in the scene.
    EXPECT_EQ(GameObject::Find("FadeCanvas"), nullptr);
}

TEST_F(FadeEffectTest, EveryEntryReturnsAtOnceWhileAFadeRuns) {
    Enter("Cover");
    FadeTarget* target = MakeTarget();
    FadeEffect::DoFade(0.5f, target->gameObject(), "Ping", 0);
    // From here to BackLastScene each call meets the running fade and must change nothing: no
    // second canvas, no second ping, no scene switch.
    FadeEffect::DoFade(0.5f, target->gameObject(), "Ping", 0);
    FadeEffect::DoChangeScene("Garage", 0.5f, 0);
    FadeEffect::BackLastScene(0.5f, 0);
    int canvases = 0;
    // rfind with position 0 is a prefix test, so a copy whose name carries a suffix is counted as
    // well.
    for (GameObject* g : AllLiveGameObjects()) canvases += g->name().rfind("FadeCanvas", 0) == 0;
    EXPECT_EQ(canvases, 1);
    ASSERT_TRUE(RunUntil([] { return !FadeEffect::IsFading(); }, 3));
    EXPECT_EQ(target->pings, 1);
    EXPECT_EQ(Active(), "Cover");
}

TEST_F(FadeEffectTest, TargetGoneBeforeBlackIsSkippedAndTheScreenClearsAgain) {
    Enter("Cover");
    FadeTarget* target = MakeTarget();
    FadeEffect::DoFade(0.5f, target->gameObject(), "Ping", 0.25f);
    Seconds(0.25);
    // Destroyed half-way to black, a quarter of a second before the call is due, so the fade has
    // to notice the loss when it gets there.
    DestroyImmediate(target->gameObject());
    ASSERT_TRUE(RunUntil([] { return !FadeEffect::IsFading(); }, 3));
    EXPECT_TRUE(log.Has("FadeEffect: the object for \"Ping\" is gone; fading back without the call"));
    // The message about the lost object is logged below error level.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FadeEffectTest, MissingMethodIsOneErrorAndTheFadeStillClears) {
    Enter("Cover");
    FadeTarget* target = MakeTarget();
    FadeEffect::DoFade(0.25f, target->gameObject(), "NoSuchMethod", 0);
    ASSERT_TRUE(RunUntil([] { return !FadeEffect::IsFading(); }, 3));
    // Asserted rather than expected, because the next line reads front().
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors().front().find("NoSuchMethod"), std::string::npos) << Errors().front();
}

TEST_F(FadeEffectTest, SceneFadeSurvivesTheSwitchAndCanGoBack) {
    Enter("Cover");
    const double t0 = Now();
    FadeEffect::DoChangeScene("Garage", 0.5f, 0.2f);
    // The scene being left is recorded at the call, before the switch happens.
    EXPECT_EQ(FadeEffect::LastSceneName, "Cover");
    ASSERT_TRUE(RunUntilActive("Garage", 2));
    EXPECT_NEAR(ActivatedAt("Garage") - t0, 0.5, 2 * kStep);
    Frames(1);
    EXPECT_TRUE(FadeEffect::IsFading()) << "the canvas survives the switch";
    ASSERT_TRUE(RunUntil([] { return !FadeEffect::IsFading(); }, 3));
    // 0.5 s in, 0.2 s held and 0.5 s back make 1.2 s.
    EXPECT_NEAR(Now() - t0, 1.2, 3 * kStep);

    // Possible only now that the first fade has ended; during a fade the call would return at
    // once.
    FadeEffect::BackLastScene(0.25f, 0);
    ASSERT_TRUE(RunUntilActive("Cover", 2));
    // Going back records the scene it leaves too, so another call would return to Garage.
    EXPECT_EQ(FadeEffect::LastSceneName, "Garage");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FadeEffectTest, GoingBackWithoutAnEarlierSceneIsRefused) {
    Enter("Cover");
    // SetUp clears LastSceneName, and Enter loads without FadeEffect, so no earlier scene is on
    // record.
    FadeEffect::BackLastScene(0.5f, 0);
    EXPECT_FALSE(FadeEffect::IsFading());
    EXPECT_EQ(Errors(), std::vector<std::string>{"FadeEffect.BackLastScene: there is no earlier scene to go back to"});
}

// Every tween killed at some point of the fade: the fade carries on from where the screen stood.
TEST_F(FadeEffectTest, KillingEveryTweenNeverLeavesTheScreenBlack) {
    Enter("Cover");
    struct Case {
        const char* when;
        double at;
    };
    // One moment from each phase of a fade with 0.5 s in, 0.25 s hold and 0.5 s back: 0.25 lies
    // before black, 0.6 between 0.5 and 0.75, and 1.0 between 0.75 and 1.25.
    const Case cases[] = {{"fading in", 0.25}, {"holding black", 0.6}, {"fading back", 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        FadeTarget* target = MakeTarget();
        const double t0 = Now();
        FadeEffect::DoFade(0.5f, target->gameObject(), "Ping", 0.25f);
        Seconds(c.at);
        // A count above 0 proves that the kill hit something, also during the hold, when the
        // picture stands still.
        EXPECT_GT(DOTween::KillAll(), 0);
        ASSERT_TRUE(RunUntil([] { return !FadeEffect::IsFading(); }, 3)) << "stuck at alpha " << FaderAlpha();
        // In the two later cases the call was made before the kill, so resuming must not make it
        // again; in the first it must still come.
        EXPECT_EQ(target->pings, 1);
        EXPECT_NEAR(Now() - t0, 1.25, 3 * kStep) << "the remaining part keeps its timing";
        DestroyImmediate(target->gameObject());
    }
}

TEST_F(FadeEffectTest, PictureChangeKillingTweensDoesNotStrandASurvivingFade) {
    Enter("Cover");
    // The hold of 1 s leaves room for the picture change: black from 0.5 s to 1.5 s, while the
    // change started at 0.5 s switches scene at about 1.0 s.
    FadeEffect::DoChangeScene("Garage", 0.5f, 1.0f);
    ASSERT_TRUE(RunUntilActive("Garage", 2));
    // While the surviving canvas holds black, a picture change switches scene and kills every tween.
    ChangeScene::StartChange("Cover", 2);
    ASSERT_TRUE(RunUntilActive("Cover", 2));
    ASSERT_TRUE(RunUntil([] { return !FadeEffect::IsFading(); }, 3)) << "stuck at alpha " << FaderAlpha();
    // The changer has its own way back to finish, so both effects must be gone before the errors
    // are read.
    ASSERT_TRUE(RunUntil([] { return Changer() == nullptr; }, 2));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(FadeEffectTest, MissingTemplateDoesTheActionAtOnce) {
    AddEmptyScenes({"Cover", "Garage"});
    UseOnlyTheseAssets();
    Enter("Cover");
    FadeTarget* target = MakeTarget();
    FadeEffect::DoFade(0.5f, target->gameObject(), "Ping", 0);
    // No frame has run since DoFade, so the call was made inside it.
    EXPECT_EQ(target->pings, 1);
    FadeEffect::DoChangeScene("Garage", 0.5f, 0);
    Frames(1);
    EXPECT_EQ(Active(), "Garage");
    // The scene that was left is recorded without a fade as well, so going back stays possible.
    EXPECT_EQ(FadeEffect::LastSceneName, "Cover");
    EXPECT_FALSE(FadeEffect::IsFading());
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "FadeEffect: the template \"FadeCanvas\" is missing or broken; calling \"Ping\" without a fade",
                            "FadeEffect: the template \"FadeCanvas\" is missing or broken; changing to \"Garage\" "
                            "without a fade"}));
}

// The loading scene's timed mode: the bar fills over keepTime of game time, then a black fade
// switches scene and clears again.
TEST_F(FadeEffectTest, TimedLoadingFillsOverKeepTimeThenSwitchesWithABlackFade) {
    // A file at the same path as the build's loading scene, with the controller alone: no bar, and
    // the timed mode switched on.
    AddAsset("Scenes/Loading.json", R"({"scene": "Loading", "objects": [
        {"name": "Loading", "components": [{"type": "Loading", "fields": {"isAsync": false, "keepTime": 2}}]}]})");
    UseAssetsInFront();
    // Set by hand because Enter skips Loading::LoadScene.
    Loading::loadName = "Garage";
    Enter("Loading");
    const double t0 = Now();
    auto* controller = FindObjectOfType<Loading>();
    ASSERT_NE(controller, nullptr);
    for (double at : {0.5, 1.0, 1.5}) {
        // Advances by what is left to the next mark, so the marks are measured from t0 and
        // rounding does not add up.
        Seconds(at - (Now() - t0));
        // The value is elapsed time over keepTime: 0.5 s of 2 s gives 0.25. One frame adds 1/64,
        // so the tolerance is two frames.
        EXPECT_NEAR(controller->value, at / 2, kStep) << at;
    }
    ASSERT_TRUE(RunUntil([] { return FadeEffect::IsFading(); }, 2));
    EXPECT_NEAR(Now() - t0, 2, 2 * kStep);
    ASSERT_TRUE(RunUntilActive("Garage", 2));
    // 2 s of filling plus 0.5 s to black.
    EXPECT_NEAR(ActivatedAt("Garage") - t0, 2.5, 3 * kStep);
    ASSERT_TRUE(RunUntil([] { return !FadeEffect::IsFading(); }, 2));
    // The remaining 0.7 s are the hold and the fade back.
    EXPECT_NEAR(Now() - t0, 3.2, 4 * kStep);
}
