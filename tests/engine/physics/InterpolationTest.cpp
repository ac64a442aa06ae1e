// Rigid-body interpolation: frames at 144 Hz over physics steps at 50 Hz. An interpolating body
// moves in every frame that LateUpdate and rendering see, while Update and queries see the
// stepped pose; a body without it stands still in the frames between steps.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace interpolationtest {
// Where the body stood in Update and in LateUpdate of each frame.
class PoseWatcher : public MonoBehaviour {
    PR_TYPE(PoseWatcher, MonoBehaviour)
public:
    Handle<Transform> body;
    std::vector<float> inUpdate, inLateUpdate;
    void Update() override { inUpdate.push_back(body->position().z); }
    void LateUpdate() override { inLateUpdate.push_back(body->position().z); }
};

// Takes the body out of the simulation in LateUpdate of frame `at`, after its blend was shown.
class LateRemover : public MonoBehaviour {
    PR_TYPE(LateRemover, MonoBehaviour)
public:
    Handle<GameObject> body;
    bool destroy = false;  // else only the Rigidbody goes
    int at = 0, frame = 0;
    void LateUpdate() override {
        if (++frame != at || !body) return;
        if (destroy) DestroyImmediate(body.get());
        else DestroyImmediate(body->GetComponent<Rigidbody>());
    }
};
}  // namespace interpolationtest

PR_REGISTER(interpolationtest::PoseWatcher) {}
PR_REGISTER(interpolationtest::LateRemover) {}

using interpolationtest::LateRemover;
using interpolationtest::PoseWatcher;

class InterpolationTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        Engine::Get().virtualClock()->set_step(1.0 / 144);
    }
    // A body sliding along z at 20 m/s without gravity, watched for `frames` frames.
    PoseWatcher* Slide(Rigidbody::Interpolation mode, int frames) {
        GameObject* box = DynamicBox("Box", {0, 5, 0});
        auto* body = box->GetComponent<Rigidbody>();
        body->set_useGravity(false);
        body->set_interpolation(mode);
        body->set_velocity({0, 0, 20});
        Frames(3);
        auto* watcher = GameObject::Create("Watcher")->AddComponent<PoseWatcher>();
        watcher->body = box->transform();
        Frames(frames);
        return watcher;
    }
    static int StillFrames(const std::vector<float>& z) {
        int n = 0;
        for (size_t i = 1; i < z.size(); ++i) n += z[i] == z[i - 1];
        return n;
    }
};

TEST_F(InterpolationTest, AnInterpolatedBodyMovesInEveryDrawnFrame) {
    PoseWatcher* w = Slide(Rigidbody::Interpolation::Interpolate, 144);
    EXPECT_EQ(StillFrames(w->inLateUpdate), 0);
    // Each drawn frame advances by about one frame's worth of motion, never by a whole step.
    for (size_t i = 1; i < w->inLateUpdate.size(); ++i)
        EXPECT_NEAR(w->inLateUpdate[i] - w->inLateUpdate[i - 1], 20.0f / 144, 0.02f) << "frame " << i;
    // Update still sees the stepped pose: it holds between steps.
    EXPECT_GT(StillFrames(w->inUpdate), 50);
}

TEST_F(InterpolationTest, WithoutInterpolationTheBodyHoldsBetweenSteps) {
    PoseWatcher* w = Slide(Rigidbody::Interpolation::None, 144);
    EXPECT_GT(StillFrames(w->inLateUpdate), 50);
}

TEST_F(InterpolationTest, QueriesSeeTheSteppedPoseAndGameCodeCanStillTeleport) {
    PoseWatcher* w = Slide(Rigidbody::Interpolation::Interpolate, 10);
    Transform* box = w->body.get();
    auto* body = box->GetComponent<Rigidbody>();
    // A ray along the body's path hits its stepped position's near face, not the shown blend.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 5, -50), Vector3(0, 0, 1), &hit, 200.0f));
    const float shown = box->position().z;
    Frames(1);  // the next frame begins from the stepped pose
    const float stepped = w->inUpdate.back();
    EXPECT_NEAR(hit.point.z, stepped - 0.5f, 0.3f);
    EXPECT_NE(shown, stepped);

    // A move by game code after the blend was shown is a teleport, not undone.
    box->set_position({3, 5, 100});
    Frames(1);
    EXPECT_NEAR(box->position().x, 3, 1e-4f);
    EXPECT_GT(box->position().z, 99.9f);
    EXPECT_NEAR(body->velocity().z, 20, 0.1f);
}

// A body that came to rest shows its last stepped pose: no blend toward a step it is no longer in.
TEST_F(InterpolationTest, ABodyThatFellAsleepShowsItsRestingPose) {
    Ground();
    GameObject* box = DynamicBox("Box", {0, 0.8f, 0});
    auto* body = box->GetComponent<Rigidbody>();
    body->set_interpolation(Rigidbody::Interpolation::Interpolate);
    body->set_velocity({0, 0, 2});
    auto* watcher = GameObject::Create("Watcher")->AddComponent<PoseWatcher>();
    watcher->body = box->transform();
    for (int i = 0; i < 144 * 8 && !body->IsSleeping(); ++i) Frames(1);
    ASSERT_TRUE(body->IsSleeping());
    watcher->inUpdate.clear();
    watcher->inLateUpdate.clear();
    Frames(30);
    ASSERT_EQ(watcher->inLateUpdate.size(), watcher->inUpdate.size());
    for (size_t i = 0; i < watcher->inUpdate.size(); ++i) {
        EXPECT_EQ(watcher->inLateUpdate[i], watcher->inUpdate[i]) << "frame " << i;
        EXPECT_EQ(watcher->inUpdate[i], watcher->inUpdate[0]) << "frame " << i;
    }
}

// A body leaving the simulation while it shows a blend is forgotten at once: the next frames'
// put-back and blend never reach it, and the bodies beside it blend on.
TEST_F(InterpolationTest, ABodyRemovedWhileItShowsABlendIsForgotten) {
    for (bool destroy : {true, false}) {
        SCOPED_TRACE(destroy ? "object destroyed" : "rigidbody removed");
        PoseWatcher* other = Slide(Rigidbody::Interpolation::Interpolate, 2);
        GameObject* leaving = DynamicBox("Leaving", {5, 5, 0});
        auto* body = leaving->GetComponent<Rigidbody>();
        body->set_useGravity(false);
        body->set_interpolation(Rigidbody::Interpolation::Interpolate);
        body->set_velocity({0, 0, 20});
        auto* remover = GameObject::Create("Remover")->AddComponent<LateRemover>();
        remover->body = leaving;
        remover->destroy = destroy;
        remover->at = 4;
        other->inLateUpdate.clear();
        Frames(20);
        if (!destroy) {
            // What is left of the object stands where it was last drawn.
            const float z = leaving->transform()->position().z;
            Frames(3);
            EXPECT_EQ(leaving->transform()->position().z, z);
        }
        EXPECT_EQ(StillFrames(other->inLateUpdate), 0);
        DestroyImmediate(other->body->gameObject());
        DestroyImmediate(other->gameObject());
        DestroyImmediate(remover->gameObject());
        if (!destroy) DestroyImmediate(leaving);
    }
}
