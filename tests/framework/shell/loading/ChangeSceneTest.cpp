// Ordinary scene changes: the picture fade of "changer" on real time, the loading scene with its
// game-time wait, background load and progress bar, and the targets the build cannot load.
#include <algorithm>
#include <iterator>

#include "engine/core/Log.h"
#include "framework/shell/LoadingPos.h"
#include "tests/framework/shell/loading/LoadingFixture.h"

using namespace engine;
using loadingtest::kStep;

// Drives scene changes through two static entry points: ChangeScene::StartChange for the bare
// picture fade, and Loading::LoadScene for a change by way of the loading scene. The tests step
// the virtual clock and compare the outcome with what the base fixture keeps: the scene
// activations with their real times, the log lines and the live changer object. Enter loads a
// scene directly, so it sets a starting point without creating a changer. Tests that alter the
// build list or the asset root do so before their first Enter, so that every later load sees the
// same setup.
class ChangeSceneTest : public loadingtest::LoadingTest {};

TEST_F(ChangeSceneTest, PictureFadeTakesHalfASecondOfRealTimeEachWayAlsoWhenFrozen) {
    Enter("Cover");
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "frozen" : "running");
        // The second pass starts in Garage, where the first one ended, so its target is Cover. The
        // freezer object survives scene changes, which keeps the time scale at 0 through the
        // switch.
        if (frozen) {
            FreezeTime();
            Frames(1);
            ASSERT_EQ(Time::timeScale(), 0);
        }
        const std::string target = frozen ? "Cover" : "Garage";
        const double t0 = Now();
        // Speed 2 means alpha moves by 2 per second: 0 to 1 in 0.5 s, then back in another 0.5 s.
        ChangeScene::StartChange(target, 2);
        ASSERT_NE(Changer(), nullptr);

        // Half-way in: half opaque, drawn above every canvas.
        Seconds(0.25);
        ASSERT_NE(Changer(), nullptr);
        // Eight frames at 2/32 each give 0.5. The tolerance of 0.07 is just over one frame's
        // change of 0.0625.
        EXPECT_NEAR(Changer()->nowalpha, 0.5f, 0.07f);
        const FramePlan& plan = Renderer::current()->lastPlan();
        ASSERT_FALSE(plan.overlays.empty());
        EXPECT_EQ(plan.overlays.back().list, &Changer()->drawList());
        ASSERT_EQ(Changer()->drawList().vertices().size(), 4u);
        EXPECT_NEAR(Changer()->drawList().vertices()[0].color.a, 128, 20);

        // The time check keeps an earlier activation of the same scene from ending the wait.
        // back() is valid because Enter has already recorded one activation.
        ASSERT_TRUE(RunUntil([&] { return activations.back().scene == target && activations.back().realTime > t0; }));
        EXPECT_NEAR(activations.back().realTime - t0, 0.5, 2 * kStep);
        ASSERT_NE(Changer(), nullptr) << "the changer survives the switch";
        EXPECT_FALSE(Changer()->isOut);

        ASSERT_TRUE(RunUntil([] { return Changer() == nullptr; }));
        EXPECT_NEAR(Now() - t0, 1.0, 2 * kStep);
    }
}

TEST_F(ChangeSceneTest, TwoRequestsInOneFrameRunOneChangeAndTheLastTargetWins) {
    // Only "ingame" needs a temporary file; the other scenes still come from the build's roots
    // behind it.
    AddEmptyScenes({"ingame"});
    UseAssetsInFront();
    Enter("Cover");
    Loading::LoadScene("Garage", "Loading");
    Loading::LoadScene("ingame", "Loading");
    int changers = 0;
    // Counts by name over all live objects, because Changer() returns a single match and would
    // hide a duplicate.
    for (GameObject* g : AllLiveGameObjects()) changers += g->name() == ChangeScene::kObjectName;
    EXPECT_EQ(changers, 1);
    ASSERT_TRUE(RunUntilActive("ingame"));
    // Garage is absent: the second request replaced the target before the loading scene read it.
    EXPECT_EQ(ActivatedScenes(), (std::vector<std::string>{"Cover", "Loading", "ingame"}));
}

TEST_F(ChangeSceneTest, ChangeGoesThroughLoadingWithItsGameTimeWaitAndAFillingBar) {
    Enter("Cover");
    const double t0 = Now();
    Loading::LoadScene("Garage", "Loading");
    ASSERT_TRUE(RunUntilActive("Loading"));
    EXPECT_NEAR(ActivatedAt("Loading") - t0, 0.5, 2 * kStep);
    const double loadingAt = ActivatedAt("Loading");

    // RunUntilActive returns right after the frame that switched, so the new scene gets one more
    // frame before its components are looked up.
    Frames(1);
    auto* controller = FindObjectOfType<Loading>();
    auto* bar = FindObjectOfType<LoadingPos>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(TimeManager::scale(), 1);

    std::vector<float> shown;
    double startedAt = -1;
    // Samples once per frame. The scene check comes first, so nothing is recorded after the switch
    // to Garage, and startedAt keeps the first frame on which isStart was seen.
    ASSERT_TRUE(RunUntil([&] {
        if (Active() != "Loading") return true;
        if (auto* c = FindObjectOfType<Loading>(); c && c->isStart && startedAt < 0) startedAt = Now();
        if (auto* b = FindObjectOfType<LoadingPos>()) shown.push_back(b->shownValue());
        return false;
    }));
    EXPECT_EQ(Active(), "Garage");
    // The delay counts from the activation of the loading scene, not from the LoadScene call,
    // which came a 0.5 s fade earlier.
    EXPECT_NEAR(startedAt - loadingAt, Loading::kStartDelay, 2 * kStep);
    EXPECT_GE(ActivatedAt("Garage") - startedAt, 3 * kStep) << "a background load takes several frames";
    // is_sorted accepts equal neighbours, so the bar may rest between steps but must not move
    // backwards.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 0);
    std::vector<float> steps;
    // Collapses runs of equal samples: 0, 0, 0.3, 0.3, 0.9 would become 0, 0.3, 0.9, which is
    // three steps.
    std::unique_copy(shown.begin(), shown.end(), std::back_inserter(steps));
    EXPECT_GE(steps.size(), 3u) << "the bar fills in steps while the target loads";
    // Progress rests at 0.9 until a scene is activated, and by then the bar's scene has been left,
    // so a full bar is not seen here.
    EXPECT_LE(shown.back(), 0.9f);
    EXPECT_LT(log.IndexOf("Scene activated: Loading"), log.IndexOf("Scene activated: Garage"));
    // GoogleTest evaluates the streamed message only when the check fails, so front() is not
    // called on an empty list.
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(ChangeSceneTest, LoadingWaitsOnGameTimeSoAFreezeHoldsTheLoad) {
    Enter("Cover");
    // The freeze is taken before the request, so no game time passes during the fade or in the
    // loading scene.
    GameObject* freezer = FreezeTime();
    Loading::LoadScene("Garage", "Loading");
    ASSERT_TRUE(RunUntilActive("Loading")) << "the picture fade runs on real time";
    // 160 frames of real time, none of which may count towards the start delay.
    Seconds(5);
    auto* controller = FindObjectOfType<Loading>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(controller->isStart);
    EXPECT_EQ(Active(), "Loading");

    TimeManager::UnFreezeTime(freezer);
    const double released = Now();
    // The controller is looked up again on every frame instead of being kept, since a scene switch
    // would destroy it.
    ASSERT_TRUE(RunUntil([&] { return FindObjectOfType<Loading>() && FindObjectOfType<Loading>()->isStart; }));
    // The full delay is still due after the release; the frozen five seconds have not shortened
    // it.
    EXPECT_NEAR(Now() - released, Loading::kStartDelay, 2 * kStep);
    EXPECT_TRUE(RunUntilActive("Garage"));
}

TEST_F(ChangeSceneTest, TargetTheBuildCannotLoadEndsOnCoverWithOneError) {
    struct Case {
        const char* target;
        const char* error;
    };
    // Four distinct reasons for refusal: no name, a name outside the build list, a listed name
    // without a file, and the loading scene itself, which would otherwise lead back to itself.
    const Case cases[] = {
        {"", "Loading: no target scene was given; going to \"Cover\""},
        {"NoSuchScene", "Loading: the scene \"NoSuchScene\" is not in the build; going to \"Cover\""},
        {"Ghost", "Loading: the scene \"Ghost\" has no scene file; going to \"Cover\""},
        {"Loading", "Loading: the target \"Loading\" is the loading scene itself; going to \"Cover\""},
    };
    // Works on a copy, because kBuild is shared by the tests. "Ghost" is added to the list but
    // gets no scene file.
    std::vector<std::string> build = loadingtest::kBuild;
    build.push_back("Ghost");
    SceneManager::SetBuildList(build);
    Enter("Garage");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        log.Clear();
        // Cleared so that back() speaks for this case alone. The list can then be empty, hence the
        // empty() test in the wait below.
        activations.clear();
        Loading::LoadScene(c.target, "Loading");
        // Passing through "Loading" does not count as arrival; the wait ends on the first other
        // scene.
        ASSERT_TRUE(RunUntil([&] { return !activations.empty() && activations.back().scene != "Loading"; }, 10));
        EXPECT_EQ(activations.back().scene, "Cover");
        EXPECT_EQ(Errors(), std::vector<std::string>{c.error});
        // Lets the fade finish before the next case, so that its request does not meet a changer
        // still at work.
        ASSERT_TRUE(RunUntil([] { return Changer() == nullptr; }));
        // Going back to Garage makes the next arrival on Cover a real change of scene.
        Enter("Garage");
    }
}

TEST_F(ChangeSceneTest, LoadingSceneMissingFromTheBuildChangesStraightToTheTarget) {
    SceneManager::SetBuildList({"Spalsh_ZRV", "Cover", "Garage"});
    Enter("Cover");
    const double t0 = Now();
    Loading::LoadScene("Garage", "Loading");
    ASSERT_TRUE(RunUntilActive("Garage"));
    // A single fade-in of 0.5 s: no stop in between and no start delay.
    EXPECT_NEAR(ActivatedAt("Garage") - t0, 0.5, 2 * kStep);
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "Loading.LoadScene: the loading scene \"Loading\" cannot be loaded; changing straight to "
                            "\"Garage\""});
}

TEST_F(ChangeSceneTest, SceneOutsideTheBuildLeavesThePlayerWhereHeWasAndTheChangerGoes) {
    Enter("Cover");
    ChangeScene::StartChange("NoSuchScene", 2);
    // The changer must remove itself even though no new scene arrives to trigger the fade back.
    ASSERT_TRUE(RunUntil([] { return Changer() == nullptr; }, 5));
    EXPECT_EQ(Active(), "Cover");
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "Scene 'NoSuchScene' couldn't be loaded because it has not been added to the build settings"});
}

TEST_F(ChangeSceneTest, MissingChangerTemplateSwitchesWithoutAFade) {
    // With the temporary root alone the build's scenes are out of reach too, so each scene that is
    // used needs an empty file.
    AddEmptyScenes({"Cover", "Garage", "Loading"});
    UseOnlyTheseAssets();
    Enter("Cover");
    ChangeScene::StartChange("Garage", 2);
    EXPECT_EQ(Changer(), nullptr);
    // The load was requested directly, and a requested scene becomes active at the end of the
    // frame.
    Frames(1);
    EXPECT_EQ(Active(), "Garage");
    EXPECT_EQ(Errors(), std::vector<std::string>{
                            "ChangeScene: the template \"changer\" is missing or broken; changing to \"Garage\" "
                            "without a fade"});
}

TEST_F(ChangeSceneTest, FadeSpeedThatWouldNeverFinishIsReplaced) {
    Enter("Cover");
    // At speed 0 alpha would stay where it is and the switch would not come.
    ChangeScene::StartChange("Garage", 0);
    EXPECT_TRUE(log.HasContaining("would never finish"));
    // Two seconds must cover both halves of the fade at the replacement speed.
    EXPECT_TRUE(RunUntil([] { return Changer() == nullptr; }, 2));
    EXPECT_EQ(Active(), "Garage");
}
