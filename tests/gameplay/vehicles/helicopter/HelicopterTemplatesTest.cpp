// The game's own helicopters ("Plane/plane1" ... "Plane/plane8"), as generated: every part the
// flight model and the equipment need is there and wired, and each one stands landed, spins up,
// takes off, sprays and lands again on the real physics.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/MeshFilter.h"
#include "gameplay/vehicles/Airscrew.h"
#include "gameplay/vehicles/FirstViewObj.h"
#include "gameplay/vehicles/HelicopterAudioCtrl.h"
#include "gameplay/vehicles/HelicopterDataLoad.h"
#include "gameplay/vehicles/MiniMapPoint.h"
#include "gameplay/vehicles/ReachLand.h"
#include "gameplay/vehicles/WaterVolume.h"
#include "gameplay/world/HelicopterParkArea.h"
#include "gameplay/world/ParkInfo.h"
#include "tests/gameplay/vehicles/helicopter/HelicopterFixture.h"

using namespace engine;

namespace {
// Checks the generated helicopters and one fixture-built helicopter in the same physics world,
// steering through the virtual stick axes and the water button. The base SetUp builds that world
// and the recording rule first, then the build assets are selected before a template is loaded.
// One test walks the eight templates, checks their wiring and flies each; the other lands the
// fixture's helicopter on a pad and reads the outcome from the pad, the log and the rule. Inputs
// hold their value until changed, so the order of stick settings and timed waits is what moves a
// helicopter between its states.
class HelicopterTemplatesTest : public HelicopterFixture {
protected:
    void SetUp() override {
        HelicopterFixture::SetUp();
        testsupport::UseBuildAssets();
    }
};
}  // namespace

TEST_F(HelicopterTemplatesTest, EveryHelicopterHasItsPartsAndFlies) {
    MakeGround();
    std::set<std::string> looks;
    for (int n = 1; n <= 8; ++n) {
        const std::string key = "plane" + std::to_string(n);
        SCOPED_TRACE(key);
        auto t = Resources::Load<Template>("Plane/" + key);
        ASSERT_TRUE(t);
        // Only the children are dumped to text, so two templates that differ in nothing but their
        // root data would count as one look and fail the final check for eight.
        looks.insert(t->roots.at(0).at("children").dump());
        // The spawn points run from x = -70 for plane1 to x = 70 for plane8, well inside the
        // 400-wide slab. A height of 0.6 leaves a short drop, which the five frames below let
        // settle.
        GameObject* go = Instantiate(t, Vector3(n * 20.0f - 90, 0.6f, 0), Quaternion::identity());
        ASSERT_TRUE(go);
        EXPECT_EQ(go->tag(), "Player");
        auto* heli = go->GetComponent<Helicopter>();
        ASSERT_TRUE(heli);
        EXPECT_TRUE(heli->isComplete());
        ASSERT_TRUE(heli->body);
        EXPECT_EQ(heli->body->name(), "body") << "the name the cameras and the cockpit view look for";
        EXPECT_TRUE(heli->center && heli->uper);
        EXPECT_FALSE(heli->uper->gameObject()->GetComponentsInChildren<Collider>(true).empty());
        EXPECT_TRUE(heli->hitEffect && heli->fireEffct && heli->expoEffct);
        EXPECT_EQ(heli->breakBodys.size(), 3u);
        for (auto& piece : heli->breakBodys) {
            ASSERT_TRUE(piece);
            EXPECT_TRUE(piece->GetComponent<MeshFilter>() && piece->GetComponent<MeshFilter>()->sharedMesh());
        }
        Transform* probe = go->transform()->Find("ParkCube");
        ASSERT_TRUE(probe);
        EXPECT_EQ(probe->parent(), go->transform()) << "the zones take the probe's parent as the vehicle";
        auto* ctrl = go->GetComponent<HelicopterCtrl>();
        ASSERT_TRUE(ctrl);
        EXPECT_TRUE(ctrl->water && ctrl->wingShadow && ctrl->ladder && ctrl->hook && ctrl->waterTrigger);
        EXPECT_TRUE(go->GetComponent<HelicopterAudioCtrl>());
        EXPECT_TRUE(go->GetComponent<HelicopterDataLoad>());
        auto* dust = go->GetComponent<ReachLand>();
        ASSERT_TRUE(dust);
        EXPECT_TRUE(dust->ray && dust->particleSystem);
        auto* view = go->GetComponent<FirstViewObj>();
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->insideObj && view->outSideObj);
        auto* marker = go->GetComponent<MiniMapPoint>();
        ASSERT_TRUE(marker);
        EXPECT_EQ(marker->type, MiniPointType::Player);
        auto rotors = go->GetComponentsInChildren<Airscrew>(true);
        ASSERT_GE(rotors.size(), 2u);
        for (Airscrew* r : rotors) EXPECT_TRUE(r->wingObj && r->wingShadow && r->helicopter.get() == heli);

        // Landed, spun up, airborne, then down again.
        EXPECT_FALSE(heli->isCanUse) << "made without control";
        heli->isCanUse = true;
        Frames(5);
        EXPECT_EQ(heli->state, HelicoperState::Land);
        Lift(1);
        // Full lift is held past the rotor's 10 s run-up before Fly is expected; the extra half
        // second below is for climbing above y = 2.
        RunFor(10.5);
        EXPECT_EQ(heli->state, HelicoperState::Fly);
        RunFor(0.5);
        EXPECT_GT(go->transform()->position().y, 2.0f);
        EXPECT_TRUE(ctrl->wingShadow->activeSelf());
        for (Airscrew* r : rotors) EXPECT_TRUE(r->wingShadow->activeSelf()) << "blur at full power";
        jump->Press();
        // The spray checks must come while the button is still held, since release follows right
        // after them.
        RunFor(0.7);
        EXPECT_TRUE(ctrl->water->isEmitting());
        int volumes = 0;
        for (WaterVolume* w : FindObjectsOfType<WaterVolume>()) volumes += w != nullptr;
        EXPECT_GE(volumes, 1);
        jump->Release();
        // Stick fully down until it stands landed. The upright check then allows a tilt of about 8
        // degrees, as the cosine of 8.1 degrees is 0.99.
        Lift(-1);
        RunFor(3);
        EXPECT_EQ(heli->state, HelicoperState::Land);
        Lift(0);
        EXPECT_GT(go->transform()->up().y, 0.99f) << "stands upright";
        // Removed at once so the next template meets a free world; lift and button are back at
        // rest by now too.
        DestroyImmediate(go);
    }
    EXPECT_EQ(looks.size(), 8u) << "eight distinct helicopters";
}

// Down onto the landing pad: the probe lands it, the pad's bar follows the rotor's 10 s run-down,
// then "ParkOk" and the win, once.
TEST_F(HelicopterTemplatesTest, LandingOnThePadFillsItsBarWithTheRunDownThenWins) {
    MakeGround();
    auto* padObject = GameObject::Create("LandingPad");
    auto* trigger = padObject->AddComponent<BoxCollider>();
    trigger->set_isTrigger(true);
    trigger->set_center(Vector3(0, 2, 0));
    // The zone reaches from y = 0 to 4 and 5 units to each side. The helicopter starts at y = 6
    // with its probe's underside at 5.5, so it begins outside and has to enter by descending.
    trigger->set_size(Vector3(10, 4, 10));
    auto* pad = padObject->AddComponent<HelicopterParkArea>();
    Helicopter* heli = MakeHelicopter({0, 6, 0}, HelicoperState::Fly);
    // MakeHelicopter returns an inactive root, so nothing on it runs until this call.
    Activate();
    Frames(2);
    Lift(-1);
    RunFor(2);
    ASSERT_EQ(heli->state, HelicoperState::Land);
    Lift(0);
    ASSERT_TRUE(pad->display());
    auto* info = pad->display()->GetComponent<ParkInfo>();
    ASSERT_TRUE(info && info->bar);
    // Here t only labels failures. The run-down began somewhere in the 2 s descent, so after the
    // last pass it is between 7.5 and 9.5 s old, still short of 10; that is why the fill is
    // compared with powerValue and not with t.
    for (double t : {2.5, 5.0, 7.5}) {
        RunFor(2.5);
        SCOPED_TRACE(t);
        EXPECT_NEAR(info->bar->fillAmount(), 1 - heli->powerValue, 0.02f);
        EXPECT_FALSE(pad->parkOver);
    }
    // Three more seconds put the run-down past 10 s in either case. The counts of exactly one
    // below also catch a pad that would report again in the remaining time.
    RunFor(3);
    EXPECT_TRUE(pad->parkOver);
    EXPECT_EQ(heli->powerValue, 0.0f);
    EXPECT_EQ(log.Count("ParkOk"), 1);
    EXPECT_EQ(rule.Count("ShowWin"), 1);
}
