// The stunt pieces: the wheel sensor's messages, the crushable car's contact time, the star, the
// breakable road object, the stunt trigger's one event per pass, the fire ring and the firework.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/world/CarItem.h"
#include "gameplay/world/FireRing.h"
#include "gameplay/world/FireWork.h"
#include "gameplay/world/RoadDyItem.h"
#include "gameplay/world/StarItem.h"
#include "gameplay/world/StuntTrigger.h"
#include "gameplay/world/WheelColiiderEnter.h"
#include "tests/gameplay/world/stunts/StuntFixture.h"

using namespace engine;

namespace {

// Writes down the wheel messages its object receives.
class WheelMessageLog : public MonoBehaviour {
    PR_TYPE(WheelMessageLog, MonoBehaviour)
public:
    // The list is static, so both logging objects write into one sequence and the order of
    // messages between them can be checked. It also outlives a test, so a test that reads it has
    // to clear it first.
    static inline std::vector<std::string> heard;
    void OnWheelHitEnter() { heard.push_back("enter " + name()); }
    void OnWheelHitExit() { heard.push_back("exit " + name()); }
};

}  // namespace

// The messages are sent by name, as the crushable car's test does with SendMessage, so each
// handler is registered under exactly the string that the sender uses.
PR_REGISTER(WheelMessageLog) {
    type.Method("OnWheelHitEnter", &WheelMessageLog::OnWheelHitEnter);
    type.Method("OnWheelHitExit", &WheelMessageLog::OnWheelHitExit);
}

class StuntPiecesTest : public StuntFixture {
protected:
    // A static box whose top is at y = 0, `size` across.
    static GameObject* MakeSlab(const std::string& name, const Vector3& centre, const Vector3& size) {
        // The top lies at centre.y plus half of size.y: -0.5 + 1/2 = 0 for the ground slabs, but 1
        // + 0.5/2 = 1.25 for the fire ring. No Rigidbody is added, so nothing that hits the slab
        // moves it.
        auto* go = GameObject::Create(name);
        go->transform()->set_position(centre);
        go->AddComponent<BoxCollider>()->set_size(size);
        return go;
    }
    // A crushable car on a slab: a whole and a crushed model, each with one renderer.
    static CarItem* MakeCrushable() {
        GameObject* go = MakeSlab("CrushCar", Vector3(0, -0.5f, 0), Vector3(4, 1, 4));
        auto* item = go->AddComponent<CarItem>();
        // The name decides which field receives the model. Both fields are filled before the
        // caller runs a frame, because the crushed model has to be hidden by the end of the first
        // one.
        for (const char* n : {"Normal", "Broken"}) {
            auto* model = GameObject::Create(n);
            model->transform()->SetParent(go->transform(), false);
            model->AddComponent<MeshFilter>();
            model->AddComponent<MeshRenderer>();
            (std::string(n) == "Normal" ? item->normalState : item->breakState) = model;
        }
        return item;
    }
    // Visibility is read from the renderer's enabled flag and not from the object's active state.
    // The handle must be live and its object must carry a MeshRenderer, which MakeCrushable
    // provides for both models.
    static bool Shown(const Handle<GameObject>& go) { return go->GetComponent<MeshRenderer>()->enabled(); }
};

TEST_F(StuntPiecesTest, TheWheelSensorTellsTheObjectsUnderTheWheelInOrder) {
    WheelMessageLog::heard.clear();
    // The slabs are 4 wide and centred on x = 0 and x = 20, so they cover -2 to 2 and 18 to 22.
    // The wheel can therefore stand over one of them or over none, but not over both.
    for (auto [name, x] : {std::pair{"X", 0.0f}, std::pair{"Y", 20.0f}})
        MakeSlab(name, Vector3(x, -0.5f, 0), Vector3(4, 1, 4))->AddComponent<WheelMessageLog>();
    // A body held in place by its constraints, with one wheel that sees the ground below it.
    auto* car = GameObject::Create("Car");
    // The wheel sits at the car's origin, 0.6 above the slab. Its radius of 0.4 and suspension of
    // 0.3 reach 0.7 down, so it finds the ground with 0.1 to spare.
    car->transform()->set_position(Vector3(0, 0.6f, 0));
    auto* body = car->AddComponent<Rigidbody>();
    // A kinematic body does not fall, so the wheel keeps its height and each change of ground
    // comes from a position set by the test.
    body->set_isKinematic(true);
    auto* wheelObj = GameObject::Create("Wheel");
    wheelObj->transform()->SetParent(car->transform(), false);
    auto* wc = wheelObj->AddComponent<WheelCollider>();
    wc->set_radius(0.4f);
    wc->set_suspensionDistance(0.3f);
    auto* sensor = wheelObj->AddComponent<WheelColiiderEnter>();
    Frames(3);
    ASSERT_TRUE(sensor->enabled());
    EXPECT_EQ(sensor->wheel.get(), wc);
    EXPECT_EQ(WheelMessageLog::heard, (std::vector<std::string>{"enter X"})) << "none to X";
    // The jump skips the gap between the slabs, so the ground changes straight from X to Y. The
    // old object must hear its exit before the new one hears its enter.
    car->transform()->set_position(Vector3(20, 0.6f, 0));
    Frames(3);
    EXPECT_EQ(WheelMessageLog::heard, (std::vector<std::string>{"enter X", "exit X", "enter Y"})) << "X to Y";
    // At a height of 30 the reach of 0.7 finds nothing, so the sensor has an object to leave and
    // none to enter.
    car->transform()->set_position(Vector3(20, 30, 0));
    Frames(3);
    EXPECT_EQ(WheelMessageLog::heard, (std::vector<std::string>{"enter X", "exit X", "enter Y", "exit Y"})) << "Y to none";
    // With no ground below, the sensor's target is its own wheel object and not null, so hasHit is
    // what tells the two situations apart.
    EXPECT_EQ(sensor->target.get(), wheelObj);
    EXPECT_FALSE(sensor->hasHit);

    // A sensor on an object without a wheel switches itself off.
    auto* lost = GameObject::Create("NoWheel")->AddComponent<WheelColiiderEnter>();
    Frames(1);
    EXPECT_FALSE(lost->enabled());
}

TEST_F(StuntPiecesTest, ACrushableCarBreaksAfterHalfASecondOfWheelContactInAll) {
    // The chain needs a single event, so one break is enough to put an entry into the show's list.
    StuntDetector* d = MakeDetector({{CarItem::kEventName, "Car Crusher", 1, 100}});
    StuntInfoShow* show = MakeShow();
    CarItem* item = MakeCrushable();
    Frames(1);
    EXPECT_FALSE(Shown(item->breakState)) << "the crushed model is hidden at start";
    EXPECT_TRUE(Shown(item->normalState));
    // Wheels on and off: only the time with at least one wheel on it counts.
    struct Phase {
        int enters, exits;
        double seconds;
        bool brokenAfter;
    };
    // The row values rule out other ways of counting. Time counted per wheel would give 0.4 s
    // after the first row and reach 0.5 s in the second, too early. A clock that restarted when
    // the last wheel left would hold just 0.25 s at the end, and the car would still be whole.
    const std::vector<Phase> phases = {
        {2, 0, 0.2, false},  // two wheels on: 0.2 s
        {0, 1, 0.1, false},  // one still on: 0.3 s
        {0, 1, 1.0, false},  // none on: the clock stands
        {1, 0, 0.15, false}, // 0.45 s
        {0, 0, 0.1, true},   // past 0.5 s
    };
    for (const Phase& p : phases) {
        // The messages are sent by hand instead of by real wheels, so the contact times are exact.
        // They go out before the clock runs, so the whole phase passes with the new wheel count:
        // 2, 1, 0, 1 and 1.
        for (int i = 0; i < p.enters; ++i) item->gameObject()->SendMessage("OnWheelHitEnter");
        for (int i = 0; i < p.exits; ++i) item->gameObject()->SendMessage("OnWheelHitExit");
        RunFor(p.seconds);
        EXPECT_EQ(item->hasbreak, p.brokenAfter) << "after " << p.seconds << " s with " << item->hitCount << " wheels";
    }
    EXPECT_FLOAT_EQ(item->transform()->localScale().z, CarItem::kCrushedScaleZ);
    EXPECT_FLOAT_EQ(item->transform()->localScale().x, 1);
    EXPECT_TRUE(Shown(item->breakState));
    EXPECT_FALSE(Shown(item->normalState));
    const float turn = item->breakState->transform()->localEulerAngles().y;
    // Euler angles are read as 0 to 360, so a small turn to the left shows up as, say, 350.
    // Subtracting 360 makes it -10, which can be compared with a range around zero. The bounds
    // leave half a degree of slack around -20 and 19.
    const float signedTurn = turn > 180 ? turn - 360 : turn;
    EXPECT_GE(signedTurn, -20.5f);
    EXPECT_LE(signedTurn, 19.5f);
    EXPECT_EQ(Played(CarItem::kBreakSound), 1);
    EXPECT_EQ(show->list.size(), 1u) << "the event reached the detector";
    // Broken stays broken: more contact changes nothing.
    item->gameObject()->SendMessage("OnWheelHitEnter");
    RunFor(1);
    EXPECT_EQ(Played(CarItem::kBreakSound), 1);
    EXPECT_EQ(d->infos.front().nowIndex, 0);
}

TEST_F(StuntPiecesTest, AStarIsPickedUpOnceByACarWithSeveralColliders) {
    // A chain of three is not completed by one pickup, so nowIndex stays readable as the number of
    // events: 1 for a single event, 2 if each of the car's colliders had sent one.
    StuntDetector* d = MakeDetector({{StarItem::kEventName, "Star Chain", 3, 200}});
    GameObject* star = MakeTriggerBox("Star", Vector3(0, 1, 0), Vector3(1.5f, 1.5f, 1.5f));
    auto* item = star->AddComponent<StarItem>();
    GameObject* car = MakeCarBody(Vector3(0, 0, -8));
    // The generated cars carry a 110 m traffic volume: a trigger that reaches the star long before
    // the car does.
    auto* volume = GameObject::Create("CarMainTrigger");
    volume->transform()->SetParent(car->transform(), false);
    auto* volumeBox = volume->AddComponent<BoxCollider>();
    volumeBox->set_isTrigger(true);
    // Half of 110 is 55, so with the car 8 away the volume covers the star from the first frame.
    // If the star took this trigger for the car, it would be gone before the glide begins.
    volumeBox->set_size(Vector3(110, 16, 110));
    Frames(2);
    EXPECT_FALSE(star->IsDestroyRequested()) << "the car's traffic volume is not the car";
    // Six frames of 1/60 s at 300 degrees a second make 30 degrees. The yaw is still small here,
    // so the plain difference does not cross the wrap at 360.
    const float yaw0 = star->transform()->eulerAngles().y;
    Frames(6);
    EXPECT_NEAR(star->transform()->eulerAngles().y - yaw0, 300.0f * 6 / 60, 0.5f) << "spins at 300 degrees a second";
    // The handle turns false once the object is destroyed, whereas the raw pointer must not be
    // used after the glide.
    Handle<GameObject> held = star;
    Glide(car, 10, 1.5);
    EXPECT_FALSE(held) << "the star is gone";
    EXPECT_EQ(Played(StarItem::kEatSound), 1);
    EXPECT_EQ(d->infos.front().nowIndex, 1) << "one event for the car's two colliders";
    (void)item;
}

TEST_F(StuntPiecesTest, ARoadObjectRestsUntilTouchedAndReportsItsFirstCollisionOnly) {
    MakeDetector({{"Barrel", "Barrel Bash", 1, 120}});
    StuntInfoShow* show = MakeShow();
    MakeSlab("Ground", Vector3(0, -0.5f, 0), Vector3(60, 1, 60));
    auto* barrel = GameObject::Create("Barrel");
    // The box is 1 high and centred at 0.5, so its underside touches the ground from the start.
    // This is the contact that must not count as a hit.
    barrel->transform()->set_position(Vector3(0, 0.5f, 0));
    barrel->AddComponent<BoxCollider>()->set_size(Vector3(1, 1, 1));
    barrel->AddComponent<Rigidbody>()->set_mass(20);
    auto* item = barrel->AddComponent<RoadDyItem>();
    item->itemName = "Barrel";
    item->destoryTime = 2;
    Frames(1);
    EXPECT_FALSE(barrel->GetComponent<Rigidbody>()->isKinematic()) << "dynamic from its start";
    EXPECT_TRUE(barrel->GetComponent<Rigidbody>()->IsSleeping()) << "and asleep";
    // The wait is as long as destoryTime, so there is ample time for a contact with the ground to
    // be reported by mistake.
    RunFor(2);
    EXPECT_FALSE(item->hasHit) << "nothing touched it, the ground included";
    EXPECT_TRUE(show->list.empty());
    GameObject* car = MakeCarBody(Vector3(0, 0.1f, -8));
    Handle<GameObject> held = barrel;
    Glide(car, 8, 1.2);
    EXPECT_TRUE(item->hasHit);
    EXPECT_EQ(Lines(show), (std::vector<std::string>{"Barrel Bash+120"})) << "one event, however often it was hit";
    // The count is left open because playSoundOnlyOneTime is not set, so further knocks may sound
    // again although the event is sent once.
    EXPECT_GT(Played("Smash_Wood"), 0) << "the default sound";
    EXPECT_TRUE(held);
    // These 1.6 s are shorter than the delay of 2 s, so the barrel can be gone afterwards only if
    // its countdown began with the hit during the glide.
    RunFor(1.6);
    EXPECT_FALSE(held) << "removed 2 s after its first hit";
}

TEST_F(StuntPiecesTest, ARoadObjectsSoundFollowsItsTwoSwitches) {
    struct Case {
        const char* what;
        bool onlyOnce, onlyWithPlayer, byPlayer;
        int sounds;  // over two knocks
    };
    // The last two rows differ only in whether the car is the player's, so 0 sounds against 2
    // comes from onlyWithPlayer alone. The second row knocks twice as well but may sound once.
    const std::vector<Case> cases = {
        {"every knock sounds", false, false, false, 2},
        {"only the first knock sounds", true, false, true, 1},
        {"only the player's knocks sound", false, true, false, 0},
        {"the player's knocks sound", false, true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row gets a fresh world and a fresh sound count. The framework has already called
        // SetUp and will call TearDown at the end, so the pair is run in this order to keep the
        // calls balanced.
        TearDown();
        SetUp();
        // Floating, heavy with drag, so it stays near where it was knocked.
        auto* box = GameObject::Create("Box");
        box->AddComponent<BoxCollider>()->set_size(Vector3(1, 1, 1));
        auto* body = box->AddComponent<Rigidbody>();
        body->set_useGravity(false);
        body->set_mass(300);
        body->set_drag(20);
        auto* item = box->AddComponent<RoadDyItem>();
        item->itemName = "Box";
        item->hitSound = "Clank";
        item->playSoundOnlyOneTime = c.onlyOnce;
        item->onlyWithPlayer = c.onlyWithPlayer;
        GameObject* car = MakeCarBody(Vector3(0, -0.9f, -6));
        // The root and its first two children all lose their tag, so the car is not recognised as
        // the player's whichever of these objects is looked at. MakeCarBody must supply at least
        // those two children.
        if (!c.byPlayer)
            for (Transform* t : {car->transform(), car->transform()->GetChild(0), car->transform()->GetChild(1)})
                t->gameObject()->set_tag("Untagged");
        for (int knock = 0; knock < 2; ++knock) {
            Glide(car, 6, 1.2);
            car->GetComponent<Rigidbody>()->set_velocity(Vector3(0, 0, 0));
            // The car is put back relative to where the box is now, so the second knock starts
            // with the same approach even if the first one shifted the box. The frames after it
            // let the old contact end, so the next touch counts as a new collision.
            car->transform()->set_position(box->transform()->position() + Vector3(0, -0.9f, -6));
            Frames(2);
        }
        EXPECT_EQ(Played("Clank"), c.sounds);
    }
}

TEST_F(StuntPiecesTest, AStuntTriggerReportsOncePerPassOfTheCar) {
    StuntDetector* d = MakeDetector({{"Ramp", "Double Jump", 2, 300}});
    StuntInfoShow* show = MakeShow();
    GameObject* car = MakeCarBody(Vector3(0, 0, -10));
    // The objects have different names but share one stuntName, so both feed the same chain of
    // two. If the car's colliders each reported, the first ramp would complete the chain by itself
    // and the second would complete it again, giving two lines.
    for (auto [name, z] : {std::pair{"Ramp1", 0.0f}, std::pair{"Ramp2", 8.0f}}) {
        auto* t = MakeTriggerBox(name, Vector3(0, 1, z), Vector3(6, 4, 1))->AddComponent<StuntTrigger>();
        t->stuntName = "Ramp";
    }
    Frames(2);
    Glide(car, 12, 1.8);
    EXPECT_EQ(Lines(show), (std::vector<std::string>{"Double Jump+300"})) << "the two ramps make the chain";
    EXPECT_EQ(Played("Cheer"), 1);
    EXPECT_FLOAT_EQ(TimeManager::scale(), 1) << "no slow motion without slowMode";
    (void)d;
}

TEST_F(StuntPiecesTest, TheFireRingGoesOutOnACollisionAndTheFireworkGoesOffForThePlayer) {
    // The ring's box stays solid, so the car causes a collision here and not a trigger contact.
    // The firework below is a trigger 20 to the side, out of the way of the car's first run.
    auto* ring = MakeSlab("FireRing", Vector3(0, 1, 0), Vector3(6, 0.5f, 0.5f));
    auto* fire = ring->AddComponent<FireRing>();
    auto* f0 = GameObject::Create("Fire0");
    auto* f1 = GameObject::Create("Fire1");
    fire->t0 = f0;
    fire->t1 = f1;
    auto* work = MakeTriggerBox("FireWork", Vector3(20, 1, 0), Vector3(4, 4, 4))->AddComponent<FireWork>();
    auto* fx = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    // The effect is stopped by hand, so if it plays later the firework must have started it.
    fx->Stop(true);
    work->effect = fx;
    Frames(2);
    EXPECT_FALSE(fx->isPlaying());
    auto* other = GameObject::Create("Box");  // untagged: no firework
    // The box is placed in the middle of the trigger and has a Rigidbody, so the contact really
    // happens and the missing tag is what keeps the effect still.
    other->transform()->set_position(Vector3(20, 1, 0));
    other->AddComponent<Rigidbody>()->set_useGravity(false);
    other->AddComponent<BoxCollider>();
    Frames(3);
    EXPECT_FALSE(fx->isPlaying());
    GameObject* car = MakeCarBody(Vector3(0, 0, -6));
    Glide(car, 10, 1);
    EXPECT_FALSE(f0->activeSelf());
    EXPECT_FALSE(f1->activeSelf());
    // The car is set straight into the trigger while the untagged box is still there, so the car's
    // arrival is the one thing that has changed.
    car->transform()->set_position(Vector3(20, 0, 0));
    Frames(3);
    EXPECT_TRUE(fx->isPlaying());
}
