// The 3D guide arrow and the billboard arrow over a pad.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "gameplay/world/LandArrow.h"
#include "gameplay/world/MissionArrow.h"
#include "tests/gameplay/world/zones/ZoneFixture.h"

using namespace engine;

// Each test drives a MissionArrow through two bare transforms, the anchor it is placed at and the
// look target it points to, then reads the arrow's scale, position, heading or tilt. SetUp builds
// the three objects anew for each test, and a test that moves them must call Frames before it
// looks at the result. The billboard test leaves this arrow alone and checks a LandArrow against a
// camera tagged MainCamera.
class GuideArrowTest : public ZoneFixture {
protected:
    void SetUp() override {
        ZoneFixture::SetUp();
        anchor = GameObject::Create("Anchor")->transform();
        look = GameObject::Create("Look")->transform();
        arrow = GameObject::Create("Arrow")->AddComponent<MissionArrow>();
        arrow->target = anchor;
        arrow->lookTarget = look;
    }
    // Visibility is read from the local scale, not from the active flag. A scale between zero and
    // one makes both Shown and Hidden false, so the range test checks the two together.
    bool Shown() const { return arrow->transform()->localScale() == Vector3(1, 1, 1); }
    bool Hidden() const { return arrow->transform()->localScale() == Vector3(0, 0, 0); }

    Transform* anchor = nullptr;
    Transform* look = nullptr;
    MissionArrow* arrow = nullptr;
};

TEST_F(GuideArrowTest, ShownFromTwentyToThreeThousandHorizontally) {
    struct Case {
        float distance;
        bool shown;
    };
    const Case cases[] = {{19.99f, false}, {20, true}, {500, true}, {3000, true}, {3000.5f, false}};
    // The anchor at 5 and the target at -40 are 45 apart in height. Measured in 3D, 19.99 would
    // become about 49.2 and count as in range, and 3000 would become about 3000.34 and fall
    // outside, so both ends of the table tell the two measures apart.
    anchor->set_position(Vector3(0, 5, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        look->set_position(Vector3(0, -40, c.distance));  // height does not count
        Frames(1);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(Hidden(), !c.shown);
    }
}

TEST_F(GuideArrowTest, HiddenWithoutALookTargetOrWithShowOff) {
    look->set_position(Vector3(0, 0, 100));
    Frames(1);
    EXPECT_TRUE(Shown());
    arrow->show = false;
    Frames(1);
    EXPECT_TRUE(Hidden());
    arrow->show = true;
    arrow->lookTarget = nullptr;
    // The distances lie below, inside and above the shown range. If a null target were taken as a
    // point at the origin, the arrow would appear at 100.
    for (float d : {5.0f, 100.0f, 5000.0f}) {
        anchor->set_position(Vector3(d, 0, 0));
        Frames(1);
        EXPECT_TRUE(Hidden());
    }
}

TEST_F(GuideArrowTest, FollowsTheAnchorAndPointsAtTheTargetWithYawOnly) {
    anchor->set_position(Vector3(10, 2, 10));
    look->set_position(Vector3(110, 50, 10));  // due +x, far above
    Frames(1);
    EXPECT_EQ(arrow->transform()->position(), Vector3(10, 2, 10));
    // Yaw toward +x; the pitch and roll are only the tilt of angleOffset.
    const Vector3 f = arrow->transform()->forward();
    EXPECT_NEAR(std::atan2(f.x, f.z) * 57.29578f, 90, 1.0f);
}

TEST_F(GuideArrowTest, TiltsByHowTheAnchorHeadsAgainstTheArrow) {
    struct Case {
        float anchorYaw;  // the arrow points along +z
        float pitch;      // value1 × h
        float roll;       // (1 − h) × value2
    };
    // h depends on the angle between the two headings: 1 when they are parallel or opposite, 0 at
    // a right angle, 0.5 at 45 degrees. That last case gives 15 × 0.5 = 7.5 and 0.5 × 20 = 10,
    // whereas a plain cosine would give a pitch of about 10.6.
    const Case cases[] = {{0, 15, 0}, {180, 15, 0}, {90, 0, 20}, {270, 0, 20}, {45, 7.5f, 10}};
    look->set_position(Vector3(0, 0, 200));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.anchorYaw);
        anchor->set_rotation(Quaternion::Euler(0, c.anchorYaw, 0));
        // Cleared so that each case shows what this one frame computes, not what the case before
        // left behind.
        arrow->angleOffset = Vector3(0, 0, 0);
        Frames(1);
        EXPECT_NEAR(arrow->angleOffset.x, c.pitch, 0.05f);
        EXPECT_NEAR(arrow->angleOffset.z, c.roll, 0.05f);
        EXPECT_EQ(arrow->angleOffset.y, 0);
    }
}

TEST_F(GuideArrowTest, ChangeColorSetsTheMaterialColour) {
    arrow->arrowMat = std::make_shared<Material>();
    arrow->ChangeColor(Color(0, 1, 0, 1));
    EXPECT_EQ(arrow->arrowMat->GetColor("_Color"), Color(0, 1, 0, 1));
    arrow->arrowMat = nullptr;
    arrow->ChangeColor(Color(1, 0, 0, 1));  // without a material: nothing to colour
}

TEST_F(GuideArrowTest, TheBillboardArrowTurnsItsRightSideToTheCamera) {
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->set_tag("MainCamera");
    cameraObject->AddComponent<Camera>();
    cameraObject->transform()->set_position(Vector3(0, 30, -50));
    auto* pad = GameObject::Create("PadArrow")->AddComponent<LandArrow>();
    Frames(1);
    // Seen from the pad arrow at the origin, the level direction to the camera is -z. An axis
    // aimed straight at the camera would have a y of about 0.51, so the zero y shows that the
    // height of 30 is left out.
    const Vector3 right = pad->transform()->right();
    EXPECT_NEAR(right.x, 0, 1e-4);
    EXPECT_NEAR(right.y, 0, 1e-4);
    EXPECT_NEAR(right.z, -1, 1e-4);
}
