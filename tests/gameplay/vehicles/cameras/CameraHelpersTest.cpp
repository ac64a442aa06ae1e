// The smaller camera components around the follow rig: the view-switching trigger zone, the
// start-of-level fly-by, the touch orbit, the fixed-direction chase camera, the viewer's orbit,
// the random flashes and the authoring aids.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/input/TouchAreaInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/PointerEventData.h"
#include "framework/shell/FadeEffect.h"
#include "framework/shell/NotificationCenter.h"
#include "gameplay/vehicles/CameraFlashEffect.h"
#include "gameplay/vehicles/CameraRotation.h"
#include "gameplay/vehicles/CameraTouchCtrl.h"
#include "gameplay/vehicles/CameraTriggrt.h"
#include "gameplay/vehicles/CarCameraCtrl.h"
#include "gameplay/vehicles/OverrideQemoCamera.h"
#include "gameplay/vehicles/StartCamera.h"
#include "tests/gameplay/vehicles/cameras/CameraFixture.h"

using namespace engine;
using namespace cameratest;

// The view names show the path: the zone brings in "Cam2" on entry and restores whatever was
// active before on exit. Movers are teleported with set_position, and the five frames after each
// move give physics time to notice the overlap begin or end.
TEST_F(CameraTest, TriggerZoneSwitchesTheViewWhileThePlayerIsInside) {
    // The fixture installs the tween and UI systems but no physics, so this test installs it and
    // takes it down again at its end.
    PhysicsSystem::Install(Engine::Get());
    MakeRig();
    rig_->cameraList = {View("Camera"), View("Cam2"), View("Tunnel")};
    rig_->ChangeCameraByName("Camera", false);

    auto* zone = GameObject::Create("Zone");
    // With a size of 10 the zone spans z from 15 to 25, so movers created at the origin begin
    // outside it and z = 80 is well clear.
    zone->transform()->set_position(Vector3(0, 0, 20));
    zone->AddComponent<BoxCollider>()->set_size(Vector3(10, 10, 10));
    zone->GetComponent<BoxCollider>()->set_isTrigger(true);
    auto* trigger = zone->AddComponent<CameraTriggrt>();
    // No frame runs between adding the trigger and this check, so the lookup happens while the
    // component is added. The tagged rig therefore has to exist first.
    EXPECT_EQ(trigger->scamera.get(), rig_) << "found through the tag QemoCamera";

    auto makeMover = [](const char* name, const char* tag) {
        auto* go = GameObject::Create(name);
        go->set_tag(tag);
        go->AddComponent<BoxCollider>();
        auto* body = go->AddComponent<Rigidbody>();
        // Kinematic and without gravity, a mover stays exactly where the test puts it.
        body->set_isKinematic(true);
        body->set_useGravity(false);
        return go;
    };
    GameObject* stranger = makeMover("Traffic", "Untagged");
    stranger->transform()->set_position(Vector3(0, 0, 20));
    Frames(5);
    EXPECT_EQ(rig_->nowFollowData.name, "Camera") << "only the player switches";

    GameObject* player = makeMover("Car", "Player");
    // "Tunnel" is neither the first entry nor the zone's own view, so coming back to it proves
    // that the trigger remembered the name and did not fall back to a default.
    rig_->ChangeCameraByName("Tunnel", false);  // the view in force when the player arrives
    player->transform()->set_position(Vector3(0, 0, 20));
    Frames(5);
    EXPECT_EQ(rig_->nowFollowData.name, "Cam2");
    EXPECT_EQ(trigger->oldCameraName, "Tunnel");
    player->transform()->set_position(Vector3(0, 0, 80));
    Frames(5);
    EXPECT_EQ(rig_->nowFollowData.name, "Tunnel") << "leaving goes back to the remembered view";
    PhysicsSystem::Uninstall();
}

// The waits follow the fly-by's own timeline: the first view by about 0.17 s, the second target by
// 5.17 s and the third by 10.77 s. The target changes first and the view name is checked 0.6 s
// later, once the fade has had time to reach black.
TEST_F(CameraTest, StartFlyByVisitsItsThreePoints) {
    MakeRig();
    for (int i = 1; i <= 3; ++i) rig_->cameraList.push_back(View("StartCamera" + std::to_string(i)));
    auto* flyBy = GameObject::Create("StartCamera");
    Transform* points[3];
    for (int i = 0; i < 3; ++i) {
        points[i] = GameObject::Create("StartCameraPoint" + std::to_string(i + 1))->transform();
        points[i]->SetParent(flyBy->transform(), false);
        // The points lie at x = 0, 100 and 200 under a parent at the origin, which is why the rig
        // must end at (200, 0, 0).
        points[i]->set_localPosition(Vector3(i * 100.0f, 0, 0));
    }
    flyBy->AddComponent<StartCamera>();
    Frames(1);
    EXPECT_EQ(rig_->target.get(), target_) << "waits 0.1 s first";
    RunFor(0.15);
    EXPECT_EQ(rig_->target.get(), points[0]);
    EXPECT_EQ(rig_->nowFollowData.name, "StartCamera1");
    EXPECT_TRUE(Near3(rig_->transform()->position(), Vector3(0, 0, 0))) << "a cut";
    RunFor(5.0);
    EXPECT_EQ(rig_->target.get(), points[1]);
    EXPECT_TRUE(FadeEffect::IsFading()) << "the second view comes behind a fade";
    RunFor(0.6);
    EXPECT_EQ(rig_->nowFollowData.name, "StartCamera2");
    RunFor(5.0);
    EXPECT_EQ(rig_->target.get(), points[2]);
    RunFor(0.6);
    EXPECT_EQ(rig_->nowFollowData.name, "StartCamera3");
    EXPECT_TRUE(Near3(rig_->transform()->position(), Vector3(200, 0, 0), 1e-3f));
}

// Half a second is 30 frames, so a count of one also shows that the missing rig is reported once
// and not on every frame.
TEST_F(CameraTest, StartFlyByWithoutARigLogsAndStops) {
    GameObject::Create("StartCamera")->AddComponent<StartCamera>();
    RunFor(0.5);
    EXPECT_EQ(log.CountContaining("no camera rig"), 1);
}

TEST_F(CameraTest, TouchOrbitTurnsWithTheDragAxesAndASteadySpin) {
    // This has to come before the component is added, since speed is checked straight afterwards
    // with no frame in between.
    Screen::SetVirtualSize(640, 360);  // half the reference width: twice the speed
    auto* orbit = GameObject::Create("Orbit")->AddComponent<CameraTouchCtrl>();
    EXPECT_FLOAT_EQ(orbit->speed, 1.0f);
    orbit->angle = Vector3(30, 0, 0);
    Frames(1);
    EXPECT_NE(NotificationCenter::DefaultCenter()->ObserversOf("ResetCamera"), nullptr);
    NotificationCenter::DefaultCenter()->PostNotification(orbit, "ResetCamera");  // observed, no effect
    // At speed 1 the yaw rate is 10 + tx and the pitch rate is -ty. A tx of 60 gives 70 degrees
    // per second, and a tx of -10 cancels the steady spin.
    struct Case {
        float tx, ty;
        float dYaw, dPitch;  // per second
    } cases[] = {{0, 0, 10, 0}, {60, 0, 70, 0}, {0, 30, 10, -30}, {-10, -20, 0, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tx << " " << c.ty);
        // Starting each case at yaw 0 and running 60 frames, one second, makes the final yaw equal
        // to the rate. Pitch 50 leaves room for the changes of -30 and +20 inside the clamp.
        orbit->angle = Vector3(50, 0, 0);
        TouchAreaInput::SetAxis("TX", c.tx);
        TouchAreaInput::SetAxis("TY", c.ty);
        Frames(60);
        EXPECT_NEAR(orbit->angle.y, c.dYaw, 0.05f);
        EXPECT_NEAR(orbit->angle.x, 50 + c.dPitch, 0.05f);
    }
    TouchAreaInput::SetAxis("TX", 0);
    // Half a second at 1000 would turn the pitch by 500 degrees, far beyond either limit, so what
    // remains is the clamp itself.
    TouchAreaInput::SetAxis("TY", 1000);
    Frames(30);
    EXPECT_FLOAT_EQ(orbit->angle.x, 2.0f) << "pitch stays within 2..89";
    TouchAreaInput::SetAxis("TY", -1000);
    Frames(30);
    EXPECT_FLOAT_EQ(orbit->angle.x, 89.0f);
    TouchAreaInput::SetAxis("TY", 0);
    Frames(240);
    EXPECT_NEAR(orbit->nowAngle.x, orbit->angle.x, 0.01f) << "the shown angle eases after";
    // and trails the steady spin: each frame adds 10 dt and the ease closes 5 dt of the gap.
    const float step = 10.0f / 60.0f, closes = 5.0f / 60.0f;
    // In the steady state the gap g satisfies g = (g + step) * (1 - closes). With step 0.1667 and
    // closes 0.0833 that is about 1.83 degrees, so the shown yaw keeps trailing while the spin
    // lasts.
    EXPECT_NEAR(orbit->angle.y - orbit->nowAngle.y, step * (1 - closes) / closes, 0.01f);
    // The size is set through a static call and CameraTest's own SetUp and TearDown do not touch
    // it, so it is put back here.
    Screen::SetVirtualSize(1280, 720);
}

TEST_F(CameraTest, ChaseCameraSwingsToTheTargetsDirectionAndLooksAtIt) {
    auto* target = GameObject::Create("Car")->transform();
    target->SetPositionAndRotation(Vector3(10, 0, 0), Quaternion::Euler(0, 90, 0));
    auto* cam = GameObject::Create("Chase")->AddComponent<CarCameraCtrl>();
    cam->transform()->set_position(Vector3(10, 0, 8));  // in front of the car
    cam->target = target;
    cam->distance = 6;
    cam->dir = Vector3(0, 0.5f, -1).normalized();  // behind and above, in the car's frame
    Frames(1);
    EXPECT_NEAR(Vector3::Distance(cam->transform()->position(), target->position()), 6.0f, 0.15f)
        << "placed at its distance at once, already swinging";
    // Ten seconds let the swing settle. The direction is eased, so a much shorter run would still
    // find the camera on its way.
    Frames(600);
    // The car's yaw of 90 turns its local -z into world -x. The normalized dir is about (0, 0.447,
    // -0.894), so the camera should settle near (4.63, 2.68, 0).
    Vector3 wanted = target->position() + 6.0f * target->TransformDirection(cam->dir);
    EXPECT_TRUE(Near3(cam->transform()->position(), wanted, 0.05f));
    Vector3 toTarget = (target->position() - cam->transform()->position()).normalized();
    EXPECT_GT(Vector3::Dot(cam->transform()->forward(), toTarget), 0.9999f);

    cam->transform()->set_position(target->position());  // on top of the target: no direction
    Frames(1);
    EXPECT_FALSE(std::isnan(cam->transform()->position().x));
    cam->target = nullptr;
    Frames(1);  // no target: stays
}

// The cases build on one another, because the orbit keeps its angles between drags. One unit of
// drag turns 0.2 degrees: 20 - 40 = -20 wraps to 340, and 340 + 1000 = 1340 wraps to 260. The
// other angle is clamped to -10..60 instead of wrapping, so the last case climbs from -10 by 10 to
// 0.
TEST_F(CameraTest, ViewerOrbitDragsWrapsClampsAndZooms) {
    auto* go = GameObject::Create("Viewer");
    auto* orbit = go->AddComponent<CameraRotation>();
    PointerEventData drag;
    struct Case {
        Vector2 delta;
        float x, y;
    } cases[] = {{Vector2(100, 0), 20, 0}, {Vector2(-200, 0), 340, 0}, {Vector2(0, 1000), 340, 60},
                 {Vector2(0, -1000), 340, -10}, {Vector2(5000, 50), 260, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.delta.x << " " << c.delta.y);
        drag.set_delta(c.delta);
        orbit->OnDrag(drag);
        EXPECT_NEAR(orbit->X, c.x, 1e-3f);
        EXPECT_NEAR(orbit->Y, c.y, 1e-3f);
        EXPECT_LT(Quaternion::Angle(go->transform()->rotation(), Quaternion::Euler(c.y, c.x, 0)), 0.01f);
    }
    PointerEventData scroll;
    scroll.set_scrollDelta(Vector2(0, 2));
    orbit->OnScroll(scroll);
    // Each unit of scroll divides the scale by 0.99, so two units give about 1.0203. The change is
    // applied inside OnScroll, with no frame needed.
    EXPECT_NEAR(go->transform()->localScale().x, 1.0f / (0.99f * 0.99f), 1e-4f);
}

TEST_F(CameraTest, FlashesPopOneEffectAtATimeAtRandomIntervals) {
    std::vector<Handle<Transform>> effects;
    auto* go = GameObject::Create("Flashes");
    // Kept inactive until the list and the interval are filled in, so that the component wakes
    // with its effects known and can hide them at once.
    go->SetActive(false);
    auto* flash = go->AddComponent<CameraFlashEffect>();
    for (int i = 0; i < 4; ++i) {
        auto* e = GameObject::Create("Flash" + std::to_string(i))->transform();
        e->set_localScale(Vector3(1, 1, 1));
        effects.emplace_back(e);
    }
    flash->effects = effects;
    flash->min = 0.5f;
    flash->max = 1.0f;
    go->SetActive(true);
    for (auto& e : effects) EXPECT_EQ(e->localScale(), Vector3(0, 0, 0)) << "hidden at creation";
    std::set<Transform*> popped;
    int pops = 0;
    bool wasTweening = false;
    for (int i = 0; i < 60 * 20; ++i) {
        Frames(1);
        bool tweening = false;
        for (auto& e : effects)
            if (DOTween::IsTweening(e.get())) {
                tweening = true;
                popped.insert(e.get());
            }
        // A pop is counted on the first frame with a tween after a frame without one. Pops that
        // overlap or follow without a gap therefore count as one.
        if (tweening && !wasTweening) ++pops;
        wasTweening = tweening;
        for (auto& e : effects) ASSERT_LE(e->localScale().x, 9.0f + 1e-3f);
    }
    // 20 s at one pick every 0.5 to 1 s.
    EXPECT_GE(pops, 18);
    // The longest interval gives about 20 pops and the shortest about 40, so the bounds leave a
    // little slack at both ends.
    EXPECT_LE(pops, 41);
    // The picks are random, so one of the four effects may be missed without failing the test.
    EXPECT_GE(popped.size(), 3u);
    // An effect still in mid-pop when the run stops has no settled scale and is left out.
    for (auto& e : effects)
        if (!DOTween::IsTweening(e.get())) {
            EXPECT_NEAR(e->localScale().x, 0.0f, 1e-3f) << "each pop ends small again";
        }
}

TEST_F(CameraTest, AuthoringAidCapturesAndWritesBackAView) {
    MakeRig();
    SmoothFollowData view = View("Camera");
    view.distance = 6;
    rig_->cameraList = {view};
    rig_->ChangeCameraByName("Camera", false);
    auto* aid = GameObject::Create("Override")->AddComponent<OverrideQemoCamera>();
    // The aid is handed no rig here and finds the active one itself. A view must already be in
    // force, as that is what it captures.
    aid->ReadNowCameraData();
    EXPECT_EQ(aid->cameraName, "Camera");
    EXPECT_EQ(aid->cameraData.distance, 6);
    aid->cameraData.distance = 9;
    // The write reaches both the list entry and the active view, so the new distance shows without
    // another switch.
    aid->OverrideTargetData(rig_);
    EXPECT_EQ(rig_->cameraList[0].distance, 9);
    EXPECT_EQ(rig_->nowFollowData.distance, 9);
    aid->OverrideTargetData(nullptr);  // no rig: nothing
}
