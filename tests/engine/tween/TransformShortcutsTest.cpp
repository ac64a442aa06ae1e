// Transform shortcuts: positions, scales, rotations in each mode, look-at, punches, shakes and
// jumps. Frames are 0.125 s.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformShortcuts.h"
#include "engine/tween/TweenHandle.h"
#include "tests/engine/tween/TweenFixture.h"

using namespace engine;
using tweentest::TweenTest;

// Runs the transform shortcuts frame by frame and compares the resulting pose, with each test
// making its own objects through Make. Where a test looks at a midpoint it sets a linear ease, so
// half the time means half the way. Tests that only look at the end can leave the default ease in
// place. Rotations are mostly compared by the angle between quaternions, because different Euler
// angles can describe the same rotation.
class TransformShortcutsTest : public TweenTest {
protected:
    Transform* Make(const char* name = "thing") { return GameObject::Create(name)->transform(); }
};

TEST_F(TransformShortcutsTest, MovesInWorldAndLocalSpace) {
    Transform* parent = Make("parent");
    parent->set_position(Vector3(10, 0, 0));
    Transform* child = Make("child");
    child->SetParent(parent, false);
    DOMove(child, Vector3(12, 0, 0), 0.5f)->SetEase(Ease::Linear);
    Frames(4);
    // The target is in world space: with the parent at 10, world 12 is local 2.
    EXPECT_EQ(child->localPosition(), Vector3(2, 0, 0));

    Transform* t = Make();
    // A relative end value is added to the start, and the start is read late: 1 + 4 = 5. Reading
    // it at creation would end at 4.
    DOLocalMove(t, Vector3(4, 4, 4), 0.5f)->SetEase(Ease::Linear)->SetRelative();
    t->set_localPosition(Vector3(1, 1, 1));  // read when the tween starts
    Frames(4);
    EXPECT_EQ(t->localPosition(), Vector3(5, 5, 5));
}

// Each tween may write only its own axis. If one wrote back a whole position stored at its start,
// the y value set halfway would be lost.
TEST_F(TransformShortcutsTest, OneAxisMovesLeaveTheOthersFree) {
    Transform* t = Make();
    DOMoveX(t, 8, 1)->SetEase(Ease::Linear);
    DOLocalMoveZ(t, -8, 1)->SetEase(Ease::Linear);
    Frames(2);
    t->set_position(Vector3(t->position().x, 7, t->position().z));  // game code moves y meanwhile
    Frames(2);
    EXPECT_EQ(t->position(), Vector3(4, 7, -4));
}

TEST_F(TransformShortcutsTest, ScalesUniformlyOrOnOneAxis) {
    Transform* a = Make();
    Transform* b = Make();
    DOScale(a, 3.0f, 0.5f)->SetEase(Ease::Linear);
    DOScaleY(b, 0.0f, 0.5f)->SetEase(Ease::Linear);
    Frames(2);
    // Halfway from 1 to 3 is 2, and halfway from 1 to 0 is 0.5.
    EXPECT_EQ(a->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(b->localScale(), Vector3(1, 0.5f, 1));
}

// At half time the first turn has covered 10 of its 20 degrees, from 350 to 0. Half of 720 looks
// the same as no turn at all, so the second is checked again at 0.75, where 540 degrees faces 180.
TEST_F(TransformShortcutsTest, RotateModesTurnAsAsked) {
    // Fast takes the short way round: 350 -> 10 passes through 0, not 180.
    Transform* fast = Make();
    fast->set_eulerAngles(Vector3(0, 350, 0));
    DORotate(fast, Vector3(0, 10, 0), 1)->SetEase(Ease::Linear);
    // FastBeyond360 turns the whole way: half of 720 is a full turn.
    Transform* beyond = Make();
    DORotate(beyond, Vector3(0, 720, 0), 1, RotateMode::FastBeyond360)->SetEase(Ease::Linear);
    // LocalAxisAdd adds to the rotation there is, about the object's own axes.
    Transform* add = Make();
    add->set_localEulerAngles(Vector3(90, 0, 0));
    DOLocalRotate(add, Vector3(0, 0, 90), 1, RotateMode::LocalAxisAdd)->SetEase(Ease::Linear);
    Frames(4);
    EXPECT_NEAR(Quaternion::Angle(fast->rotation(), Quaternion::Euler(0, 0, 0)), 0, 0.01f);
    EXPECT_NEAR(Quaternion::Angle(beyond->rotation(), Quaternion::Euler(0, 0, 0)), 0, 0.01f);
    Frames(2);  // 0.75 of 720
    EXPECT_NEAR(Quaternion::Angle(beyond->rotation(), Quaternion::Euler(0, 180, 0)), 0, 0.01f);
    Frames(2);
    EXPECT_NEAR(Quaternion::Angle(fast->rotation(), Quaternion::Euler(0, 10, 0)), 0, 0.01f);
    // The added turn is the right-hand factor, which makes it act about the object's own axes
    // after the first rotation.
    EXPECT_NEAR(Quaternion::Angle(add->localRotation(), Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 0, 90)), 0,
                0.01f);
}

// Both objects stand at the origin. With the Y constraint the target's height is ignored, so (5,
// 5, 0) gives a level heading along x.
TEST_F(TransformShortcutsTest, LookAtFacesThePointOrOnlyTurnsAboutTheAxis) {
    Transform* free = Make();
    Transform* yawOnly = Make();
    DOLookAt(free, Vector3(0, 5, 5), 0.5f);
    DOLookAt(yawOnly, Vector3(5, 5, 0), 0.5f, AxisConstraint::Y);
    Frames(4);
    EXPECT_EQ(free->forward(), Vector3(0, 1, 1).normalized());
    EXPECT_EQ(yawOnly->forward(), Vector3(1, 0, 0));
}

TEST_F(TransformShortcutsTest, RotateQuaternionIsSpherical) {
    Transform* t = Make();
    DOLocalRotateQuaternion(t, Quaternion::Euler(0, 0, 90), 1)->SetEase(Ease::Linear);
    Frames(4);
    EXPECT_NEAR(t->localEulerAngles().z, 45, 0.01f);
}

TEST_F(TransformShortcutsTest, PunchesSwingOutAndComeBack) {
    Transform* t = Make();
    t->set_localPosition(Vector3(1, 1, 1));
    DOPunchPosition(t, Vector3(0, 2, 0), 1, 4, 0.5f)->SetEase(Ease::Linear);
    Transform* s = Make();
    DOPunchScale(s, Vector3(1, 1, 1), 1);
    // Both start far outside any reachable height, so the first sample replaces them.
    float highest = -1e9f, lowest = 1e9f;
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        highest = std::max(highest, t->localPosition().y);
        lowest = std::min(lowest, t->localPosition().y);
        // The punch has no strength along x, so that axis must stay put in every frame, not just
        // at the end.
        EXPECT_FLOAT_EQ(t->localPosition().x, 1);
    }
    // Four swings: +2, -2 x 0.5 x 2/3, +2 x 1/3, back to the start.
    EXPECT_FLOAT_EQ(highest, 3);
    // The swing the other way is scaled by the elasticity 0.5 and the decay 2/3, which ends about
    // 0.667 below the start height of 1.
    EXPECT_NEAR(lowest, 1 - 2 * 0.5f * 2 / 3.0f, 1e-4f);
    EXPECT_EQ(t->localPosition(), Vector3(1, 1, 1));
    EXPECT_EQ(s->localScale(), Vector3(1, 1, 1));
}

TEST_F(TransformShortcutsTest, ShakesStayWithinTheirStrengthEndWhereTheyStartedAndRepeat) {
    // Each run makes fresh objects and records the position after every frame, so the two recorded
    // paths can be compared step by step.
    auto run = [&](std::vector<Vector3>& path) {
        TweenSystem::Install();  // restarts the shake randomness
        Transform* t = Make();
        t->set_localPosition(Vector3(5, 5, 5));
        DOShakePosition(t, 1, Vector3(1, 2, 0));
        Transform* r = Make();
        DOShakeRotation(r, 1, 30);
        for (int i = 0; i < 8; ++i) {
            Frames(1);
            Vector3 off = t->localPosition() - Vector3(5, 5, 5);
            EXPECT_LE(std::abs(off.x), 1 + 1e-4f);
            EXPECT_LE(std::abs(off.y), 2 + 1e-4f);
            // A strength of 0 on z must keep that axis still.
            EXPECT_FLOAT_EQ(off.z, 0);
            path.push_back(t->localPosition());
        }
        EXPECT_EQ(t->localPosition(), Vector3(5, 5, 5));
        EXPECT_NEAR(Quaternion::Angle(r->localRotation(), Quaternion::identity()), 0, 0.01f);
    };
    std::vector<Vector3> first, second;
    run(first);
    run(second);
    ASSERT_EQ(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(first[i].Equals(second[i])) << i;
    // A shake that never moved would pass all the bounds above and repeat perfectly, so at least
    // one sample has to differ from the start.
    bool moved = false;
    for (const auto& p : first) moved = moved || p != Vector3(5, 5, 5);
    EXPECT_TRUE(moved);
}

// A single jump of height 2 peaks at half time, when the straight path is halfway to x = 4. The
// height is back to 0 on landing.
TEST_F(TransformShortcutsTest, JumpsHopAboveThePathAndLand) {
    Transform* t = Make();
    DOJump(t, Vector3(4, 0, 0), 2, 1, 1)->SetEase(Ease::Linear);
    Frames(4);
    EXPECT_EQ(t->position(), Vector3(2, 2, 0));
    Frames(4);
    EXPECT_EQ(t->position(), Vector3(4, 0, 0));
}

TEST_F(TransformShortcutsTest, KillByTransformAndNullTransforms) {
    Transform* t = Make();
    DOMove(t, Vector3(1, 1, 1), 1);
    DOScale(t, 2.0f, 1);
    // The shortcuts register the transform as the target of their tweens, which is what lets one
    // call find and kill both.
    EXPECT_EQ(DOTween::TweensByTarget(t).size(), 2u);
    EXPECT_EQ(DOTween::Kill(t), 2);
    Frames(2);
    // The tweens were killed before their first update, so the position was never written.
    EXPECT_EQ(t->position(), Vector3(0, 0, 0));

    // A missing transform gives a tween that is not active, so the handle tests false, and the log
    // names the shortcut that was called.
    TweenHandle h = DOMove(nullptr, Vector3(1, 1, 1), 1);
    EXPECT_FALSE(h);
    EXPECT_TRUE(log.Has("DOMove: no transform given; no tween made"));
    DOShakeScale(nullptr, 1)->SetLoops(2)->OnComplete([] {});  // chaining on the inert tween is safe
}
