// The animator on a small rig: cross-fades, normalised starts, speed, triggers, unknown states,
// and the two-bone pass drawing a hand to its goal.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/EngineTest.h"

using namespace engine;
using nlohmann::json;

namespace {

// Body
//   Shoulder (0, 1, 0) -> Elbow (0.5, 0, 0) -> Hand (0.5, 0, 0)
//   Head
// "A" holds Head at x 0 and Shoulder at rest; "B" holds Head at x 10; "Wave" (2 s, layer 1)
// moves Head from x 0 to 2; "Once" (1 s, not looping) moves Head from 0 to 4.
json RigData() {
    return json::parse(R"({
      "layers": [
        {"name": "Base", "states": [
          {"name": "A", "length": 2, "tracks": [
             {"part": "Head", "position": [[0, 0, 0, 0], [2, 0, 0, 0]]},
             {"part": "Shoulder", "euler": [[0, 0, 0, 30], [2, 0, 0, 30]]}],
           "transitions": [{"trigger": "Go", "to": "B", "duration": 0.5}]},
          {"name": "B", "length": 1, "tracks": [{"part": "Head", "position": [[0, 10, 0, 0], [1, 10, 0, 0]]}]},
          {"name": "Once", "length": 1, "loop": false,
           "tracks": [{"part": "Head", "position": [[0, 0, 0, 0], [1, 4, 0, 0]]}]},
          {"name": "Still", "length": 1}]},
        {"name": "Upper", "states": [
          {"name": "Idle", "length": 1},
          {"name": "Wave", "length": 2, "tracks": [{"part": "Head", "position": [[0, 0, 0, 0], [2, 2, 0, 0]]}]}]}],
      "ik": {"LeftHand": ["Shoulder", "Shoulder/Elbow", "Shoulder/Elbow/Hand"],
             "RightHand": ["RShoulder", "RShoulder/Elbow", "RShoulder/Elbow/Hand"]}
    })");
}

class AnimHandReach : public MonoBehaviour, public AnimatorIKReceiver {
    PR_TYPE(AnimHandReach, MonoBehaviour)
public:
    AvatarIKGoal goal = AvatarIKGoal::LeftHand;
    Vector3 target;
    float weight = 0.85f;
    int passes = 0;
    void OnAnimatorIK(int) override {
        ++passes;
        Animator* a = GetComponent<Animator>();
        a->SetIKPositionWeight(goal, weight);
        a->SetIKPosition(goal, target);
    }
};
}  // namespace

PR_REGISTER(AnimHandReach) {}

namespace {

class AnimatorTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        body = GameObject::Create("Body");
        Transform* shoulder = Child(body->transform(), "Shoulder", Vector3(0, 1, 0));
        Transform* elbow = Child(shoulder, "Elbow", Vector3(0.5f, 0, 0));
        Child(elbow, "Hand", Vector3(0.5f, 0, 0));
        Child(body->transform(), "Head", Vector3(0, 2, 0));
        animator = body->AddComponent<Animator>();
        animator->set_controller(AnimatorController::FromJson(RigData(), "rig"));
    }
    Transform* Child(Transform* parent, const char* name, const Vector3& local) {
        Transform* t = GameObject::Create(name)->transform();
        t->SetParent(parent, false);
        t->set_localPosition(local);
        return t;
    }
    Transform* Part(const char* path) { return body->transform()->Find(path); }
    float HeadX() { return Part("Head")->localPosition().x; }

    GameObject* body = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, CrossFadeBlendsOverItsTime) {
    // A fixed 0.4 s fade from A (x 0) to B (x 10), sampled every 0.1 s.
    animator->CrossFadeInFixedTime("B", 0.4f, 0);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "B");  // current from the moment asked
    const float expected[] = {2.5f, 5, 7.5f, 10, 10};
    for (float x : expected) {
        animator->Advance(0.1f);
        EXPECT_NEAR(HeadX(), x, 1e-3f);
    }
    EXPECT_FALSE(animator->IsInTransition(0));
    // The shoulder, which only A turned, eases back to its rest pose with the fade.
    EXPECT_NEAR(Quaternion::Angle(Part("Shoulder")->localRotation(), Quaternion::identity()), 0, 0.1f);

    // A normalised fade lasts that share of the state left: B is 1 s long, so 0.25 is 0.25 s.
    animator->CrossFade("A", 0.25f, 0);
    animator->Advance(0.125f);
    EXPECT_NEAR(animator->TransitionWeight(0), 0.5f, 1e-4f);
    EXPECT_NEAR(HeadX(), 5, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Part("Shoulder")->localRotation(), Quaternion::identity()), 15, 0.1f);
    animator->Advance(0.125f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_NEAR(HeadX(), 0, 1e-3f);
}

TEST_F(AnimatorTest, PlaysAtANormalisedTimeOnAGivenOrAnyLayer) {
    struct Case {
        const char* state;
        int layer;
        float normalizedTime;
        int expectLayer;
        float headX;
    } cases[] = {
        {"Once", 0, 0.5f, 0, 2},   // half of 0 -> 4
        {"Once", 0, 3.0f, 0, 4},   // a clip that does not loop holds its last key
        {"Wave", -1, 0.25f, 1, 0.5f},  // found on the upper layer, which overrides the head
        {"Wave", 1, 1.5f, 1, 1},   // a looping clip wraps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        animator->set_controller(AnimatorController::FromJson(RigData(), "rig"));
        animator->Play(c.state, c.layer, c.normalizedTime);
        animator->Advance(0);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(c.expectLayer).IsName(c.state));
        EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(c.expectLayer).normalizedTime, c.normalizedTime, 1e-5f);
        EXPECT_NEAR(HeadX(), c.headX, 1e-3f);
    }
}

TEST_F(AnimatorTest, SpeedScalesGameTimeThroughTheFrames) {
    animator->Play("Wave", 1);
    animator->set_speed(0.25f);
    Frames(1);
    const float before = animator->GetCurrentAnimatorStateInfo(1).normalizedTime;
    Frames(60);  // 1 s of game time at 1/60 s
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(1).normalizedTime - before, 0.125f, 1e-3f);  // 0.25 s of 2 s
    EXPECT_NEAR(HeadX(), 2 * animator->GetCurrentAnimatorStateInfo(1).normalizedTime, 1e-3f);

    // Frozen game time stops the clips where they are.
    Time::set_timeScale(0);
    const float frozen = animator->GetCurrentAnimatorStateInfo(1).normalizedTime;
    Frames(30);
    Time::set_timeScale(1);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).normalizedTime, frozen);
}

TEST_F(AnimatorTest, TriggersStartTheCurrentStatesTransitions) {
    animator->SetTrigger("Nothing");  // no transition uses it: it stays set
    animator->Advance(0.1f);
    EXPECT_TRUE(animator->GetTrigger("Nothing"));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("A"));

    animator->SetTrigger("Go");
    animator->Advance(0.1f);
    EXPECT_FALSE(animator->GetTrigger("Go"));  // used up
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("B"));
    EXPECT_TRUE(animator->IsInTransition(0));

    // B has no transition on "Go": set again, the trigger waits.
    animator->SetTrigger("Go");
    animator->Advance(0.6f);
    EXPECT_TRUE(animator->GetTrigger("Go"));
    EXPECT_NEAR(HeadX(), 10, 1e-3f);
}

TEST_F(AnimatorTest, AnUnknownStateWarnsOncePerNameAndChangesNothing) {
    animator->Play("Once", 0, 0.5f);
    for (int i = 0; i < 3; ++i) {
        animator->Play("Dance");
        animator->CrossFade("Dance", 0.1f, 0);
        animator->Play("Fly", 0);
    }
    animator->Play("Wave", 0);  // on the other layer only
    EXPECT_EQ(log.CountContaining("no state \"Dance\""), 1);
    EXPECT_EQ(log.CountContaining("no state \"Fly\""), 1);
    EXPECT_EQ(log.CountContaining("no state \"Wave\""), 1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Once"));
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    EXPECT_FALSE(animator->IsInTransition(0));
}

TEST_F(AnimatorTest, TwoBonePassDrawsTheHandToItsGoal) {
    animator->Play("Still", 0);
    auto* reach = body->AddComponent<AnimHandReach>();
    Transform* shoulder = Part("Shoulder");
    Transform* elbow = Part("Shoulder/Elbow");
    Transform* hand = Part("Shoulder/Elbow/Hand");
    struct Case {
        Vector3 target;
        float weight;
    } cases[] = {
        {Vector3(0.5f, 1.5f, 0.2f), 0.85f},  // within reach
        {Vector3(0.3f, 0.6f, 0.4f), 1.0f},
        {Vector3(0.0f, 1.0f, 0.6f), 0.85f},  // needs a sharp bend
    };
    for (const Case& c : cases) {
        // Back to the straight arm the clip leaves alone.
        shoulder->set_localRotation(Quaternion::identity());
        elbow->set_localRotation(Quaternion::identity());
        const Vector3 animated = hand->position();
        reach->target = c.target;
        reach->weight = c.weight;
        animator->Advance(1.0f / 60);
        const Vector3 expected = Vector3::Lerp(animated, c.target, c.weight);
        EXPECT_LT(Vector3::Distance(hand->position(), expected), 1e-3f) << c.target.x << " " << c.target.y;
        // The bones keep their lengths.
        EXPECT_NEAR(Vector3::Distance(shoulder->position(), elbow->position()), 0.5f, 1e-4f);
        EXPECT_NEAR(Vector3::Distance(elbow->position(), hand->position()), 0.5f, 1e-4f);
    }
    // Out of reach: the arm points straight at the goal.
    shoulder->set_localRotation(Quaternion::identity());
    elbow->set_localRotation(Quaternion::identity());
    reach->target = Vector3(0, 1, 3);
    reach->weight = 1;
    animator->Advance(1.0f / 60);
    EXPECT_LT(Vector3::Distance(hand->position(), Vector3(0, 1, 1)), 1e-2f);
    EXPECT_EQ(reach->passes, 4);
}

TEST_F(AnimatorTest, AGoalWithoutItsJointsIsIgnoredWithOneWarning) {
    auto* reach = body->AddComponent<AnimHandReach>();
    reach->goal = AvatarIKGoal::RightHand;  // the rig has no "RShoulder"
    reach->target = Vector3(5, 5, 5);
    const Vector3 hand = Part("Shoulder/Elbow/Hand")->position();
    for (int i = 0; i < 3; ++i) animator->Advance(0.1f);
    EXPECT_EQ(log.CountContaining("no joints for the RightHand goal"), 1);
    EXPECT_EQ(Part("Shoulder/Elbow/Hand")->position(), hand);
    reach->goal = AvatarIKGoal::LeftFoot;  // no chain named at all
    animator->Advance(0.1f);
    EXPECT_EQ(log.CountContaining("no joints for the LeftFoot goal"), 1);
}

TEST(AnimatorControllerData, BrokenEntriesAreLeftOutAndTheRestKept) {
    LogCapture log;
    auto c = AnimatorController::FromJson(json::parse(R"({
      "layers": [{"states": [
        {"name": "Good", "length": 0.5},
        {"length": 1},
        {"name": "BadKeys", "tracks": [{"part": "Head", "position": [[0, 1, 2]]}]},
        {"name": "Sorted", "tracks": [{"part": "Head", "position": [[1, 1, 0, 0], [0, 0, 0, 0]]}]}]}],
      "ik": {"LeftFoot": ["Hip", "Knee"]}
    })"), "broken");
    ASSERT_EQ(c->layers.size(), 1u);
    EXPECT_EQ(c->layers[0].Find("Good"), 0);
    EXPECT_EQ(c->layers[0].Find("BadKeys"), -1);
    ASSERT_EQ(c->layers[0].Find("Sorted"), 1);
    EXPECT_EQ(c->layers[0].states[1].clip.tracks[0].positions.front().time, 0);
    EXPECT_TRUE(c->ikChains[static_cast<int>(AvatarIKGoal::LeftFoot)].empty());
    EXPECT_TRUE(log.HasContaining("a state without a name"));
    EXPECT_TRUE(log.HasContaining("\"BadKeys\" has broken keys"));
    EXPECT_TRUE(log.HasContaining("the LeftFoot chain needs three part names"));
    auto none = AnimatorController::FromJson(json::array(), "list");
    EXPECT_TRUE(none->layers.empty());
}

}  // namespace
