// Switching the follow rig's views by name (cut, smooth move, behind a black fade), editing its
// list, its refresh message, shakes, and views read from templates.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/DOTween.h"
#include "framework/shell/FadeEffect.h"
#include "tests/gameplay/vehicles/cameras/CameraFixture.h"

using namespace engine;
using namespace cameratest;

namespace {

// Chinese for "there is no camera with this name." The tests count this text in the log, so it has
// to match the rig's message exactly.
const char* const kUnknownView = "没有这个名字的摄像头.";

// The shared sample view. Its distance of 4 and offset of (0, 2, 0) put the anchor at (0, 2, -4),
// and its pitch of 15 is added to the target's rotation. Tests that need several views reuse it
// under other names.
SmoothFollowData Near(const std::string& name = "Near") {
    SmoothFollowData d;
    d.name = name;
    d.distance = 4;
    d.positionOffset = Vector3(0, 2, 0);
    d.angleOffset = Vector3(15, 0, 0);
    return d;
}

}  // namespace

// The placement is split over the hierarchy: the rig sits on the target and carries the rotation,
// while the anchor holds offset and distance in the rig's space. The camera adds nothing of its
// own, so its world position is the rig's position plus the rotated anchor offset. All of it is
// checked before a frame has run.
TEST_F(CameraTest, CutPlacesTheCameraExactlyInOneCall) {
    MakeRig();
    rig_->cameraList = {Near()};
    target_->SetPositionAndRotation(Vector3(5, 1, 3), Quaternion::Euler(0, 30, 0));
    rig_->ChangeCameraByName("Near", false);
    EXPECT_EQ(rig_->nowFollowData.name, "Near");
    EXPECT_TRUE(Near3(rig_->transform()->position(), Vector3(5, 1, 3)));
    EXPECT_LT(Quaternion::Angle(rig_->transform()->rotation(), Quaternion::Euler(15, 30, 0)), 0.01f);
    EXPECT_TRUE(Near3(anchor_->localPosition(), Vector3(0, 2, -4)));
    EXPECT_TRUE(Near3(camera_->position(), Vector3(5, 1, 3) + Quaternion::Euler(15, 30, 0) * Vector3(0, 2, -4)));
    // The eased state starts from where the cut put things, so the next frames hold still.
    EXPECT_TRUE(Near3(rig_->wantAngle, Vector3(15, 30, 0), 0.01f));
    EXPECT_TRUE(Near3(rig_->wantPosition, Vector3(0, 2, -4)));
    Vector3 placed = camera_->position();
    // Had the eased state started anywhere else, the camera would drift away from the cut during
    // these frames.
    Frames(10);
    EXPECT_TRUE(Near3(camera_->position(), placed, 1e-3f));
}

TEST_F(CameraTest, SmoothSwitchEasesTheAnchorToTheNewDistance) {
    MakeRig();
    // Left at its defaults, this view has a distance of 10 and no offset, which puts the anchor at
    // (0, 0, -10).
    SmoothFollowData far;
    far.name = "Camera";
    rig_->cameraList = {far, Near()};
    rig_->ChangeCameraByName("Camera", false);
    ASSERT_TRUE(Near3(anchor_->localPosition(), Vector3(0, 0, -10)));
    rig_->ChangeCameraByName("Near", true);
    EXPECT_EQ(rig_->nowFollowData.name, "Near");
    EXPECT_TRUE(Near3(anchor_->localPosition(), Vector3(0, 0, -10))) << "a smooth switch moves nothing at once";
    Frames(1);
    // One frame: a fraction 5 * dt of the way from (0, 0, -10) to (0, 2, -4).
    const float f = 5.0f / 60.0f;
    // With f = 1/12 the anchor should be at about (0, 0.167, -9.5) after one frame.
    EXPECT_TRUE(Near3(anchor_->localPosition(), Vector3(0, 2 * f, -10 + 6 * f)));
    float lastZ = anchor_->localPosition().z;
    // Each frame closes a twelfth of what is left, so z keeps rising towards -4 without
    // overshooting. After 121 frames about 0.00016 of the first 6 units remains.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        ASSERT_GT(anchor_->localPosition().z, lastZ);
        lastZ = anchor_->localPosition().z;
    }
    EXPECT_TRUE(Near3(anchor_->localPosition(), Vector3(0, 2, -4), 0.01f));
    // The pitch offset eases at the view's rate of 1 per second: after 121 frames most of the way.
    EXPECT_NEAR(rig_->transform()->eulerAngles().x, 15 * (1 - std::pow(59.0 / 60.0, 121)), 0.05);
}

TEST_F(CameraTest, UnknownNameIsLoggedAndChangesNothing) {
    MakeRig();
    rig_->cameraList = {Near()};
    rig_->ChangeCameraByName("Near", false);
    Frames(2);
    const Vector3 rigAt = rig_->transform()->position(), cameraAt = camera_->position();
    // Both the cut and the smooth path must refuse the name. The log is cleared in each pass so
    // that the count of one belongs to that call alone.
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth);
        log.Clear();
        rig_->ChangeCameraByName("Nope", smooth);
        EXPECT_EQ(log.Count(kUnknownView), 1);
        EXPECT_EQ(rig_->nowFollowData.name, "Near");
        EXPECT_EQ(rig_->nowFollowData.distance, 4);
        Frames(5);
        EXPECT_TRUE(Near3(rig_->transform()->position(), rigAt));
        EXPECT_TRUE(Near3(camera_->position(), cameraAt));
    }
    log.Clear();
    // A null view takes the same way out as an unknown name: one log line.
    rig_->GetCameraValue(nullptr, true);
    EXPECT_EQ(log.Count(kUnknownView), 1);
    EXPECT_EQ(rig_->ReturnCamera("Nope"), nullptr);
}

TEST_F(CameraTest, RefreshMessageAtStartAndOnEverySwitchAndTargetChange) {
    MakeRig();
    // The probe sits on the rig's own object, where the message is sent, and is added before the
    // first frame so that it also hears the one from the rig's start.
    auto* probe = rig_->gameObject()->AddComponent<RefreshProbe>();
    rig_->cameraList = {Near()};
    Frames(1);
    EXPECT_EQ(probe->count, 1) << "once when the rig starts";
    rig_->ChangeCameraByName("Near", true);
    rig_->ChangeCameraByName("Near", false);
    // One from the start plus one per switch, smooth or cut, makes three. No frame has run since,
    // so the message is delivered inside the call.
    EXPECT_EQ(probe->count, 3);
    rig_->ChangeCameraByName("Nope", false);
    EXPECT_EQ(probe->count, 3) << "an unknown name switches nothing";
    auto* other = GameObject::Create("Other")->transform();
    rig_->ChangeTarget(other);
    EXPECT_EQ(rig_->target.get(), other);
    EXPECT_EQ(probe->count, 4);
}

// nextTarget is a slot used once: a successful switch moves it into target and empties it, while a
// failed one leaves it waiting.
TEST_F(CameraTest, NextTargetTakesOverAtTheNextSwitch) {
    MakeRig();
    rig_->cameraList = {Near()};
    auto* stretcher = GameObject::Create("Stretcher")->transform();
    stretcher->set_position(Vector3(0, 0, 50));
    rig_->nextTarget = stretcher;
    EXPECT_EQ(rig_->target.get(), target_) << "waits for a switch";
    rig_->ChangeCameraByName("Nope", false);
    EXPECT_EQ(rig_->target.get(), target_) << "an unknown view is no switch";
    rig_->ChangeCameraByName("Near", false);
    EXPECT_EQ(rig_->target.get(), stretcher);
    EXPECT_EQ(rig_->nextTarget.get(), nullptr);
    // The cut ran on the old target; the rig reaches the new one from the next frame on.
    Frames(1);
    // One frame is enough, as the rig's position goes straight to the target here and does not
    // ease over the 50 units.
    EXPECT_TRUE(Near3(rig_->transform()->position(), Vector3(0, 0, 50)));
}

TEST_F(CameraTest, ListEditsReplaceEntriesAndTheActiveViewWhenNamedLikeIt) {
    MakeRig();
    // Two entries share the name "Camera" and differ in distance, 4 against 7, so the checks can
    // tell which of them an edit reached.
    SmoothFollowData a = Near("Camera"), b = Near("Camera1"), dup = Near("Camera");
    dup.distance = 7;
    rig_->cameraList = {a, b, dup};
    EXPECT_EQ(rig_->ReturnCamera("Camera")->distance, 4) << "the first entry of a name";
    rig_->ChangeCameraByName("Camera", true);

    SmoothFollowData changed = Near("Camera");
    changed.distance = 20;
    // OverrideCamera edits the first entry of that name and, if the active view has the same name,
    // that view as well.
    rig_->OverrideCamera(changed);
    EXPECT_TRUE(log.Has("Override:Camera"));
    EXPECT_EQ(rig_->cameraList[0].distance, 20);
    EXPECT_EQ(rig_->cameraList[2].distance, 7) << "only the first entry";
    EXPECT_EQ(rig_->nowFollowData.distance, 20) << "the active view has that name";

    SmoothFollowData other = Near("Camera1");
    other.distance = 3;
    rig_->OverrideCamera(other);
    EXPECT_EQ(rig_->cameraList[1].distance, 3);
    EXPECT_EQ(rig_->nowFollowData.distance, 20) << "another name leaves the active view alone";

    SmoothFollowData fresh = Near("Camera");
    fresh.distance = 11;
    // FreashCameraData works the other way round: it rewrites all entries with the name but leaves
    // the active view at 20.
    rig_->FreashCameraData("Camera", fresh);
    EXPECT_EQ(rig_->cameraList[0].distance, 11);
    EXPECT_EQ(rig_->cameraList[2].distance, 11) << "every entry of that name";
    EXPECT_EQ(rig_->nowFollowData.distance, 20) << "takes effect at the next switch";
}

TEST_F(CameraTest, ShakeMovesTheCameraOnceAndReturnsItHome) {
    MakeRig();
    SmoothFollowData shaky = Near("Shaky");
    shaky.useShake = true;
    rig_->cameraList = {shaky, Near("Calm")};
    rig_->ChangeCameraByName("Shaky", false);

    // The shake lasts 0.5 s. The 15 frames below take it to 0.25 s and the later 0.3 s carries it
    // past its end.
    rig_->ShakeCamera(0.5f, 1, 50, 90, false);
    EXPECT_TRUE(rig_->isShaking);
    EXPECT_EQ(DOTween::TweensByTarget(camera_).size(), 1u);
    bool moved = false;
    for (int i = 0; i < 15; ++i) {
        Frames(1);
        // The squared length is compared, so 1e-4 means a shift of more than 0.01 units. One frame
        // above it is enough, since a shake may pass through home at times.
        moved = moved || camera_->localPosition().sqrMagnitude() > 1e-4f;
    }
    EXPECT_TRUE(moved);
    // A restart here, at 0.25 s, would still be running at 0.55 s, when isShaking is expected to
    // be false.
    rig_->ShakeCamera(0.5f, 10, 30, 90, false);  // while the first runs: ignored
    EXPECT_EQ(DOTween::TweensByTarget(camera_).size(), 1u);
    RunFor(0.3);
    EXPECT_FALSE(rig_->isShaking);
    EXPECT_EQ(camera_->localPosition(), Vector3(0, 0, 0));
    Frames(10);
    EXPECT_EQ(camera_->localPosition(), Vector3(0, 0, 0)) << "no second shake was started";

    rig_->ChangeCameraByName("Calm", false);
    rig_->ShakeCamera(0.5f, 1, 50, 90, false);
    EXPECT_FALSE(rig_->isShaking) << "a view without shakes ignores them";
    Frames(10);
    EXPECT_EQ(camera_->localPosition(), Vector3(0, 0, 0));
}

TEST_F(CameraTest, ShakeWhoseCameraWentDoesNotBlockLaterShakes) {
    MakeRig();
    SmoothFollowData shaky = Near("Shaky");
    shaky.useShake = true;
    rig_->cameraList = {shaky};
    rig_->ChangeCameraByName("Shaky", false);
    rig_->ShakeCamera(1, 1, 50, 90, false);
    Frames(2);
    // Killed this way, the shake does not reach its normal end, so the rig cannot rely on that to
    // clear isShaking. From here on camera_ must not be used; the checks go through the
    // replacement.
    DestroyImmediate(camera_->gameObject());  // the tween dies with its target, unfinished
    Frames(2);
    rig_->ShakeCamera(1, 1, 50, 90, false);
    EXPECT_FALSE(rig_->isShaking) << "no camera to shake";
    auto* replacement = GameObject::Create("New Camera");
    replacement->AddComponent<Camera>();
    // Nothing is set on the rig itself: hanging a new camera under the anchor is enough for the
    // next shake to find it.
    replacement->transform()->SetParent(anchor_, false);
    rig_->ShakeCamera(0.2f, 1, 50, 90, false);
    EXPECT_TRUE(rig_->isShaking);
    EXPECT_EQ(DOTween::TweensByTarget(replacement->transform()).size(), 1u);
}

class FadedSwitchTest : public CameraTest {
protected:
    // Starts each test in "Camera" by a cut, so the anchor is already at (0, 0, -10). "Near" and
    // "Far" differ in distance, 4 against 30, which shows whose data was applied.
    void SetUp() override {
        CameraTest::SetUp();
        MakeRig();
        SmoothFollowData start;
        start.name = "Camera";
        rig_->cameraList = {start, Near("Near"), Near("Far")};
        rig_->cameraList[2].distance = 30;
        rig_->ChangeCameraByName("Camera", false);
    }
};

// Black is reached at 0.3 s, so the checks at 0.2 s and 0.35 s stand on either side of it.
TEST_F(FadedSwitchTest, ViewChangesOnlyWhenTheScreenIsBlack) {
    rig_->ChangeCameraByNameWithFade("Near", 0.3f, 0.5f);
    EXPECT_TRUE(FadeEffect::IsFading());
    RunFor(0.2);
    EXPECT_EQ(rig_->nowFollowData.name, "Camera") << "the old view holds until black";
    RunFor(0.15);
    EXPECT_EQ(rig_->nowFollowData.name, "Near");
    EXPECT_TRUE(Near3(anchor_->localPosition(), Vector3(0, 2, -4))) << "applied as a cut";
    RunFor(1.0);
    EXPECT_FALSE(FadeEffect::IsFading());
}

TEST_F(FadedSwitchTest, WhileItsOwnFadeRunsTheNewestRequestWinsAtBlack) {
    rig_->ChangeCameraByNameWithFade("Near", 0.3f, 0.5f);
    RunFor(0.1);
    // This request arrives at 0.1 s and joins the fade already running, replacing the name it will
    // apply. The long wait at the end would expose a late switch back to "Near".
    rig_->ChangeCameraByNameWithFade("Far", 0.3f, 0.5f);
    RunFor(0.3);
    EXPECT_EQ(rig_->nowFollowData.name, "Far");
    EXPECT_EQ(rig_->nowFollowData.distance, 30);
    RunFor(1.5);
    EXPECT_EQ(rig_->nowFollowData.name, "Far") << "one fade, one switch";
}

TEST_F(FadedSwitchTest, AFadeStartedByAnotherObjectBlocksTheSwitch) {
    auto* other = GameObject::Create("Cutscene");
    // RefreshProbe is used here simply because it has a countable method that the fade can call by
    // name at black.
    auto* probe = other->AddComponent<RefreshProbe>();
    FadeEffect::DoFade(0.3f, other, "CameraDataFreash", 0.2f);
    rig_->ChangeCameraByNameWithFade("Near", 0.3f, 0.5f);
    RunFor(2.0);
    EXPECT_EQ(probe->count, 1) << "the other fade ran its own call";
    EXPECT_EQ(rig_->nowFollowData.name, "Camera") << "the rig's request had no effect";
    EXPECT_FALSE(FadeEffect::IsFading());
}

// The name is looked up at black and not when the request is made, so the log stays empty until
// 0.2 s has passed.
TEST_F(FadedSwitchTest, UnknownNameBehindAFadeIsLoggedAtBlack) {
    rig_->ChangeCameraByNameWithFade("Nope", 0.2f, 0.1f);
    EXPECT_EQ(log.Count(kUnknownView), 0);
    RunFor(0.3);
    EXPECT_EQ(log.Count(kUnknownView), 1);
    EXPECT_EQ(rig_->nowFollowData.name, "Camera");
}

TEST_F(CameraTest, ViewsComeFromTemplatesAndSurviveCloning) {
    auto t = Template::Parse(R"({"name": "Rig", "tag": "QemoCamera",
        "components": [{"type": "SmoothFollow", "fields": {"updateType": 1,
            "cameraList": [{"name": "Camera", "distance": 8, "angleOffset": [12, 0, 0], "useShake": true},
                           {"name": "FristView", "distance": 0, "rotationVec3Damping": [0, 0, 0],
                            "motionType": 1, "positionOffset": [0, 1.2, 0.3]}]}}],
        "children": [{"name": "AnchorPoint", "children": [{"name": "Cam", "components": [{"type": "Camera"}]}]}]})",
                             "test rig");
    ASSERT_TRUE(t);
    GameObject* made = Instantiate(t);
    auto* rig = made->GetComponent<SmoothFollow>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->updateType, SmoothFollowUpdateType::LateUpdate);
    ASSERT_EQ(rig->cameraList.size(), 2u);
    const SmoothFollowData& first = rig->cameraList[0];
    EXPECT_EQ(first.distance, 8);
    EXPECT_EQ(first.angleOffset, Vector3(12, 0, 0));
    EXPECT_TRUE(first.useShake);
    EXPECT_EQ(first.distanceDamping, 5) << "absent keys keep their defaults";
    EXPECT_EQ(first.rotationVec3Damping, Vector3(1, 1, 1));
    EXPECT_EQ(first.jumpMinAngle, -20);
    const SmoothFollowData& second = rig->cameraList[1];
    EXPECT_EQ(second.motionType, CameraMotionType::AxleSingleLerpMode);
    EXPECT_EQ(second.positionOffset, Vector3(0, 1.2f, 0.3f));
    // An empty log shows that the component types, keys and values in the template were all
    // accepted.
    EXPECT_EQ(log.Lines().size(), 0u);

    // This clones the live object and not the template, so the nested list has to be carried over
    // from the component itself.
    GameObject* copy = Instantiate(made);
    auto* copied = copy->GetComponent<SmoothFollow>();
    ASSERT_EQ(copied->cameraList.size(), 2u);
    EXPECT_EQ(copied->cameraList[1].name, "FristView");
    EXPECT_EQ(copied->cameraList[1].positionOffset, Vector3(0, 1.2f, 0.3f));
    EXPECT_TRUE(copied->cameraList[0].useShake);

    auto bad = Template::Parse(R"({"name": "Rig", "components": [{"type": "SmoothFollow",
        "fields": {"cameraList": [{"name": "Camera"}, 7, {"distance": "far"}]}}]})",
                               "bad rig");
    ASSERT_TRUE(bad);
    // Cleared after parsing, so the lines counted below come from Instantiate, which is where
    // field values are read.
    log.Clear();
    GameObject* tolerant = Instantiate(bad);
    auto* tolerantRig = tolerant->GetComponent<SmoothFollow>();
    // The entry 7 is no object, yet it keeps its place as a view. Dropping it would shift the
    // later indices.
    ASSERT_EQ(tolerantRig->cameraList.size(), 3u);
    EXPECT_EQ(tolerantRig->cameraList[2].distance, 10) << "a wrong value keeps the default";
    EXPECT_GE(log.Lines().size(), 2u) << "each bad entry is reported";
}
