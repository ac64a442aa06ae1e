// How the follow rig moves: it sits on its target, turns after it with eased angles, holds the
// anchor at the view's distance, tilts on jumps, and runs at the time its update type says.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "tests/gameplay/vehicles/cameras/CameraFixture.h"

using namespace engine;
using namespace cameratest;

PR_REGISTER(cameratest::TargetMover) {}
PR_REGISTER(cameratest::RefreshProbe) { type.Method("CameraDataFreash", &cameratest::RefreshProbe::CameraDataFreash); }

namespace {

constexpr float kDt = 1.0f / 60.0f;

}  // namespace

TEST_F(CameraTest, FollowsAMovingTurningTargetWithoutJumps) {
    MakeRig();
    rig_->updateType = SmoothFollowUpdateType::LateUpdate;  // after the target has moved
    rig_->cameraList = {View("Camera")};
    rig_->ChangeCameraByName("Camera", false);
    auto* mover = target_->gameObject()->AddComponent<TargetMover>();
    mover->velocity = Vector3(0, 0, 12);
    mover->spin = 45;  // a steady curve to the right

    Vector3 lastCamera = camera_->position();
    float lastYaw = rig_->transform()->eulerAngles().y;
    float lag = 0;
    for (int i = 0; i < 240; ++i) {
        Frames(1);
        // The rig stands on the target and the anchor holds the view's distance behind it.
        ASSERT_TRUE(Near3(rig_->transform()->position(), target_->position(), 1e-3f)) << "frame " << i;
        ASSERT_TRUE(Near3(anchor_->localPosition(), Vector3(0, 0, -10), 1e-3f));
        // Smooth: the camera never moves further in a frame than the target's speed and the
        // swing of the boom allow (12 u/s plus 10 units at well under 45 deg/s).
        float step = Vector3::Distance(camera_->position(), lastCamera);
        ASSERT_LT(step, (12.0f + 10.0f * 45.0f * Mathf::Deg2Rad) * kDt + 1e-3f) << "frame " << i;
        float yaw = rig_->transform()->eulerAngles().y;
        ASSERT_GE(AngleGap(yaw, lastYaw), -1e-3f) << "the rig turns one way only, after the target";
        lag = AngleGap(target_->eulerAngles().y, yaw);
        lastCamera = camera_->position();
        lastYaw = yaw;
    }
    // At a rotation rate of 1 per second the rig trails a 45 deg/s turn by about 45 degrees.
    EXPECT_NEAR(lag, 45.0f, 3.0f);
}

TEST_F(CameraTest, RotationEasesByTheViewsRatePerAxis) {
    MakeRig();
    SmoothFollowData view = View("Camera");
    view.rotationVec3Damping = Vector3(2, 6, 0);
    view.angleOffset = Vector3(10, 0, 0);
    rig_->cameraList = {view};
    rig_->ChangeCameraByName("Camera", false);
    EXPECT_TRUE(Near3(rig_->wantAngle, Vector3(10, 0, 0)));

    target_->set_eulerAngles(Vector3(0, 90, 0));
    Frames(1);
    // y eases a fraction 6 * dt of the way; x already sits on its goal; z (rate 0) holds 0.
    EXPECT_NEAR(rig_->wantAngle.y, 90.0f * 6 * kDt, 1e-3f);
    EXPECT_NEAR(rig_->wantAngle.x, 10.0f, 1e-4f);
    EXPECT_NEAR(rig_->wantAngle.z, 0.0f, 1e-4f);
    Frames(180);
    EXPECT_NEAR(rig_->wantAngle.y, 90.0f, 0.01f);
}

TEST_F(CameraTest, AnAxisWithoutDampingHoldsItsOffsetAngleWhateverTheTargetDoes) {
    MakeRig();
    SmoothFollowData view = View("Fixed");
    view.rotationVec3Damping = Vector3(1, 0, 1);
    view.angleOffset = Vector3(0, 40, 0);
    rig_->cameraList = {view};
    target_->set_eulerAngles(Vector3(0, 90, 0));
    rig_->ChangeCameraByName("Fixed", false);
    // The cut itself puts the target's yaw plus the offset; from there the axis settles on the
    // offset alone at 3 per second.
    EXPECT_NEAR(rig_->wantAngle.y, 130.0f, 1e-3f);
    auto* mover = target_->gameObject()->AddComponent<TargetMover>();
    mover->spin = 200;  // the target spins; the held axis ignores it
    Frames(1);
    EXPECT_NEAR(rig_->wantAngle.y, 130.0f + (40.0f - 130.0f) * 3 * kDt, 1e-3f);
    Frames(299);
    EXPECT_NEAR(rig_->wantAngle.y, 40.0f, 0.01f);
}

TEST_F(CameraTest, AnglesEaseTheShortWayRound) {
    struct Case {
        float from, to, expected;  // with a fraction of one half per frame
    } cases[] = {{350, 10, 0}, {10, 350, 0}, {170, 190, 180}, {300, 20, 340}, {90, 100, 95}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Engine::Get().ResetForTests();
        TweenSystem::Install();
        Frames(1);
        MakeRig();
        SmoothFollowData view = View("Camera");
        view.rotationVec3Damping = Vector3(1, 30, 1);  // 30 * 1/60 = half way per frame
        rig_->nowFollowData = view;
        target_->set_eulerAngles(Vector3(0, c.to, 0));
        rig_->wantAngle = Vector3(0, c.from, 0);
        Frames(1);
        EXPECT_NEAR(AngleGap(rig_->wantAngle.y, c.expected), 0.0f, 1e-3f) << rig_->wantAngle.y;
    }
}

TEST_F(CameraTest, SingleRotationModeTurnsTowardTheTargetTimesTheOffset) {
    MakeRig();
    SmoothFollowData view = View("Orbit");
    view.motionType = CameraMotionType::AxleSingleLerpMode;
    view.singleRotationDamping = 4;
    view.angleOffset = Vector3(20, 0, 0);
    rig_->cameraList = {view};
    rig_->ChangeCameraByName("Orbit", false);
    target_->set_eulerAngles(Vector3(0, 120, 0));
    Quaternion goal = target_->rotation() * Quaternion::Euler(20, 0, 0);
    float before = Quaternion::Angle(rig_->transform()->rotation(), goal);
    Frames(1);
    float after = Quaternion::Angle(rig_->transform()->rotation(), goal);
    EXPECT_LT(after, before);
    EXPECT_GT(after, before * 0.8f) << "one frame moves only a fraction 4 * dt of the way";
    Frames(240);
    EXPECT_LT(Quaternion::Angle(rig_->transform()->rotation(), goal), 0.05f);
    EXPECT_GE(rig_->wantAngle.y, 0.0f);
    EXPECT_LT(rig_->wantAngle.y, 360.0f);
}

TEST_F(CameraTest, PositionDampingEasesInTheTargetsFrameAndZeroRatesSnap) {
    // Two rigs on two targets that move alike: one plain, one with damping on some axes.
    struct Case {
        Vector3 rates;
        bool lagsAlongTravel;
    } cases[] = {{Vector3(0, 0, 0), false}, {Vector3(0, 0, 2), true}, {Vector3(3, 3, 0), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rates.x << " " << c.rates.y << " " << c.rates.z);
        Engine::Get().ResetForTests();
        TweenSystem::Install();
        Frames(1);
        MakeRig();
        SmoothFollowData view = View("Camera");
        view.usePositionDamping = true;
        view.positionDamping = c.rates;
        rig_->cameraList = {view};
        rig_->ChangeCameraByName("Camera", false);
        target_->gameObject()->AddComponent<TargetMover>()->velocity = Vector3(0, 0, 6);
        Frames(30);
        // The rig runs before the mover each frame, so without damping it is one frame behind.
        Vector3 plain = target_->position() - Vector3(0, 0, 6) * kDt;
        Vector3 at = rig_->transform()->position();
        if (c.lagsAlongTravel) {
            EXPECT_LT(at.z, plain.z - 0.5f);
            EXPECT_GT(at.z, 0.0f);
        } else {
            EXPECT_TRUE(Near3(at, plain, 1e-3f));
        }
        EXPECT_NEAR(at.x, 0.0f, 1e-4f);
        EXPECT_NEAR(at.y, 0.0f, 1e-4f);
    }
}

TEST_F(CameraTest, JumpTiltFollowsVerticalSpeedWithinItsClamp) {
    MakeRig();
    SmoothFollowData view = View("Camera");
    view.useJumpRoateEffect = true;
    view.jumpRotateValue = 2;
    view.jumpMaxAngle = 15;
    view.jumpMinAngle = -5;
    rig_->cameraList = {view};
    rig_->ChangeCameraByName("Camera", false);
    auto* mover = target_->gameObject()->AddComponent<TargetMover>();
    struct Case {
        float climb, tilt;
    } cases[] = {{3, 6}, {50, 15}, {-50, -5}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.climb);
        mover->velocity = Vector3(0, c.climb, 0);
        Frames(240);
        EXPECT_NEAR(rig_->jumpangleOffset, c.tilt, 0.01f);
        EXPECT_NEAR(AngleGap(rig_->transform()->eulerAngles().x, rig_->wantAngle.x + c.tilt), 0.0f, 0.02f);
    }
    view.useJumpRoateEffect = false;
    rig_->cameraList = {view};
    mover->velocity = Vector3(0, 50, 0);
    rig_->ChangeCameraByName("Camera", true);
    Frames(240);
    EXPECT_NEAR(rig_->jumpangleOffset, 0.0f, 0.01f) << "without the effect the tilt settles back to 0";
}

TEST_F(CameraTest, LineRotateAndMoveChangeOnlyTheActiveCopy) {
    MakeRig();
    SmoothFollowData view = View("Spin");
    view.useLineRotate = true;
    view.rotateSpeed = Vector3(0, 30, 0);
    view.useLineMove = true;
    view.lineMoveSpeed = Vector3(0, 1, 0);
    rig_->cameraList = {view, View("Camera")};
    rig_->ChangeCameraByName("Spin", false);
    Frames(60);
    EXPECT_NEAR(rig_->nowFollowData.angleOffset.y, 30.0f, 0.01f);
    EXPECT_NEAR(rig_->nowFollowData.positionOffset.y, 1.0f, 0.01f);
    EXPECT_EQ(rig_->cameraList[0].angleOffset, Vector3(0, 0, 0)) << "the list keeps its stored values";
    rig_->ChangeCameraByName("Camera", false);
    rig_->ChangeCameraByName("Spin", false);
    EXPECT_EQ(rig_->nowFollowData.angleOffset, Vector3(0, 0, 0)) << "a switch starts again from the list";
}

TEST_F(CameraTest, UpdateTypeDecidesWhenTheRigMoves) {
    struct Case {
        SmoothFollowUpdateType type;
        bool sameFrame;        // ends the frame on the target moved in Update
        bool everyFrame;       // moves in every frame
    } cases[] = {{SmoothFollowUpdateType::Update, false, true},
                 {SmoothFollowUpdateType::LateUpdate, true, true},
                 {SmoothFollowUpdateType::FixedUpdate, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        Engine::Get().ResetForTests();
        TweenSystem::Install();
        Frames(1);
        MakeRig();
        rig_->updateType = c.type;
        rig_->cameraList = {View("Camera")};
        rig_->ChangeCameraByName("Camera", false);
        target_->gameObject()->AddComponent<TargetMover>()->velocity = Vector3(6, 0, 0);
        Frames(1);  // the mover's first step
        int framesMoved = 0;
        bool alwaysOnTarget = true;
        Vector3 last = rig_->transform()->position();
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            Vector3 now = rig_->transform()->position();
            if (now != last) ++framesMoved;
            if (!Near3(now, target_->position(), 1e-4f)) alwaysOnTarget = false;
            last = now;
        }
        EXPECT_EQ(alwaysOnTarget, c.sameFrame);
        EXPECT_EQ(framesMoved == 30, c.everyFrame) << framesMoved;
        EXPECT_GT(framesMoved, 20);
    }
}

TEST_F(CameraTest, WithoutATargetNothingMoves) {
    MakeRig();
    rig_->cameraList = {View("Camera")};
    rig_->target = nullptr;
    rig_->transform()->set_position(Vector3(1, 2, 3));
    rig_->ChangeCameraByName("Camera", false);
    Frames(10);
    EXPECT_EQ(rig_->transform()->position(), Vector3(1, 2, 3));
    EXPECT_EQ(anchor_->localPosition(), Vector3(0, 0, 0));
    // The target going away mid-run leaves the rig where it was.
    rig_->target = target_;
    Frames(2);
    Vector3 at = rig_->transform()->position();
    engine::DestroyImmediate(target_->gameObject());
    Frames(5);
    EXPECT_EQ(rig_->transform()->position(), at);
}

TEST_F(CameraTest, AViewFromInsideTheTargetEndsTheFrameOnTheTargetsDrawnPose) {
    // An Update rig sees the target before later movers of the frame (an interpolating body is
    // drawn at its blended pose after Update): a view without distance or position easing is put
    // back on the target, one with a distance keeps its update time.
    struct Case {
        float distance;
        bool onTarget;
    } cases[] = {{0, true}, {9, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        Engine::Get().ResetForTests();
        TweenSystem::Install();
        Frames(1);
        MakeRig();
        SmoothFollowData seat = View("Seat");
        seat.distance = c.distance;
        seat.positionOffset = Vector3(0, 1.2f, 0.3f);
        rig_->cameraList = {seat};
        rig_->ChangeCameraByName("Seat", false);
        target_->gameObject()->AddComponent<TargetMover>()->velocity = Vector3(0, 0, 30);
        Frames(1);
        bool alwaysOnTarget = true;
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            if (!Near3(rig_->transform()->position(), target_->position(), 1e-4f)) alwaysOnTarget = false;
        }
        EXPECT_EQ(alwaysOnTarget, c.onTarget);
    }
}
