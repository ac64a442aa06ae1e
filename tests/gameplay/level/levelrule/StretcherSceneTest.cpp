// The stretcher scene in "ingame": a level whose second step wheels the patient away. At 60
// frames per second the stretcher travels 6 units per second, the "CameraLadder" view watches
// the step from the start, and the step completes 0.5 s after the closing black screen's half
// time (4 s in). A freeze lock taken meanwhile stops the timeline where it is.
#include "engine/core/Engine.h"
#include "gameplay/level/EasyPrefabNode.h"
#include "gameplay/level/FrameAnimationNode.h"
#include "gameplay/vehicles/SmoothFollow.h"
#include "tests/gameplay/level/levelrule/LevelRuleFixture.h"

using namespace engine;

// The fixture writes its own stretcher step and a level that places it between two checkpoints, so
// the tests can start the scene at will and recognise its end by the log line of the "Gate" step
// behind it. StartScene brings the level to that step, and the tests then count frames on a fixed
// clock. SetUp must come first, because the level is loaded from the assets it writes.
class StretcherSceneTest : public levelrule::PhysicsLevelTest {
protected:
    void SetUp() override {
        PhysicsLevelTest::SetUp();
        WriteAsset("Level/Test/Steps/Stretcher.json", R"({"name": "Stretcher",
          "components": [
            {"type": "EasyPrefabNode", "fields": {"assetName": "Level/Test/Steps/Stretcher"}},
            {"type": "FrameAnimationNode", "fields": {
               "cart": {"ref": "Stretcher/Cart"}, "patientpos": {"ref": "Stretcher/Cart/Bed"}, "speed": 1}}],
          "children": [{"name": "Cart", "children": [{"name": "Bed", "position": [0, 0.8, 0]}]}]})");
        WriteLevel(CarParkGameRule::LevelTemplatePath(1), {{"Level/Test/Steps/StartCar", "Start"},
                                                           {"Level/Test/Steps/Checkpoint", "Wait"},
                                                           {"Level/Test/Steps/Stretcher", "Stretcher"},
                                                           {"Level/Test/Steps/Checkpoint", "Gate"},
                                                           {"Level/Test/Steps/Success", "Finish"}});
        Player()->set_nowlevel(1);
    }
    // Starts the stretcher step on a 60 Hz clock.
    FrameAnimationNode* StartScene(CarParkGameRule*& rule) {
        // The rule goes back through the reference parameter and the step through the return
        // value. A failed load returns null, which the tests catch in their first assertion before
        // they touch the rule.
        rule = LoadIngame();
        if (!rule) return nullptr;
        Seconds(1);
        // The clock changes only after the load and a settling second on the fixture's own step.
        // From here 60 frames are one second, which the frame counts in the tests rely on.
        Engine::Get().virtualClock()->set_step(1.0 / 60);
        log.Clear();
        // Completing the "Wait" checkpoint makes the stretcher step the current one. The log was
        // cleared just before, so what the tests find in it comes from the scene.
        ReachCheckpoint(rule->nowLevelData->gameObject());
        Frames(1);
        return FindObjectOfType<FrameAnimationNode>(true);
    }
};

TEST_F(StretcherSceneTest, TheStretcherTravelsAFixedStepPerFrameAndTheStepEndsAt4s) {
    CarParkGameRule* rule = nullptr;
    FrameAnimationNode* step = StartScene(rule);
    ASSERT_TRUE(step && step->isActive && step->isPlaying);
    Transform* cart = step->cart.get();
    ASSERT_TRUE(cart && cart->gameObject()->activeInHierarchy());
    EXPECT_EQ(rule->followCamera->target.get(), step->transform()) << "the view watches the step";
    EXPECT_EQ(rule->followCamera->nowFollowData.name, "CameraLadder");
    EXPECT_TRUE(log.HasContaining("no current patient for the stretcher scene"));

    const double start = Now();
    const float z0 = cart->localPosition().z;
    Frames(60);
    EXPECT_NEAR(cart->localPosition().z - z0, 6.0f, 1e-3f) << "6 units per second at 60 frames per second";

    // About 1 s has passed, so this runs (3.9 - 1.0) * 60 = 174 frames. Rounding keeps a result
    // such as 173.999 from losing a frame.
    Frames(static_cast<int>(std::lround((3.9 - (Now() - start)) * 60)));
    EXPECT_TRUE(step->isActive) << "still playing at 3.9 s";
    EXPECT_FALSE(cart->gameObject()->activeInHierarchy()) << "hidden at the black screen's half time";
    EXPECT_EQ(log.CountContaining("Mission step: Gate"), 0);
    // Twelve frames are 0.2 s, which moves from 3.9 s to about 4.1 s, just past the end.
    Frames(12);
    EXPECT_FALSE(step->isActive);
    EXPECT_EQ(log.CountContaining("Mission step: Gate"), 1);
}

TEST_F(StretcherSceneTest, AFreezeLockStopsTheSceneWhereItIs) {
    CarParkGameRule* rule = nullptr;
    FrameAnimationNode* step = StartScene(rule);
    ASSERT_TRUE(step && step->isActive);
    Frames(60);
    TimeManager::FreezeTime(step->gameObject());
    // Five seconds of frames are more than the roughly three the scene has left, so a timeline
    // that ignored the lock would have reached "Gate" by now.
    Frames(60 * 5);
    EXPECT_TRUE(step->isActive) << "the timeline ran on while frozen";
    EXPECT_EQ(log.CountContaining("Mission step: Gate"), 0);
    // The lock is released with the same object that took it.
    TimeManager::UnFreezeTime(step->gameObject());
    Frames(60 * 4);
    EXPECT_FALSE(step->isActive);
    EXPECT_EQ(log.CountContaining("Mission step: Gate"), 1);
}
