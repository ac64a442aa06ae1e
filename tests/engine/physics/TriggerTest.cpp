#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physicstest::ContactRecorder;
using physicstest::PhysicsTest;
using physicstest::Steps;

namespace {

// A small ball that flies along x with no gravity.
GameObject* Ball(const std::string& name, const Vector3& at, float speed, bool kinematic = false) {
    GameObject* g = GameObject::Create(name);
    g->transform()->set_position(at);
    g->AddComponent<SphereCollider>()->set_radius(0.25f);
    auto* rb = g->AddComponent<Rigidbody>();
    rb->set_useGravity(false);
    rb->set_isKinematic(kinematic);
    if (!kinematic) rb->set_velocity(Vector3(speed, 0, 0));
    return g;
}
}  // namespace

class TriggerTest : public PhysicsTest {};

TEST_F(TriggerTest, EnterStayExitAsABodyPassesThrough) {
    GameObject* zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    GameObject* ball = Ball("Ball", {-3, 0, 0}, 5);
    auto* ballLog = ball->AddComponent<ContactRecorder>();
    Steps(100);  // 10 m: in and out again
    EXPECT_EQ(zoneLog->Changes(), (std::vector<std::string>{"TriggerEnter Ball", "TriggerExit Ball"}));
    EXPECT_EQ(ballLog->Changes(), (std::vector<std::string>{"TriggerEnter Zone", "TriggerExit Zone"}));
    // About 2.5 m inside at 0.1 m a step: a stay for every step but the entering one.
    EXPECT_GE(zoneLog->Count("TriggerStay"), 20);
    EXPECT_LE(zoneLog->Count("TriggerStay"), 26);
    // The trigger let it through untouched.
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().x, 5, 1e-4f);
    EXPECT_EQ(zoneLog->Count("Collision"), 0);
}

TEST_F(TriggerTest, ExitWhenAColliderInsideIsDisabledOrDestroyed) {
    for (const char* how : {"disable collider", "deactivate object", "destroy object", "destroy collider", "disable trigger",
                            "destroy trigger"}) {
        SCOPED_TRACE(how);
        GameObject* zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
        auto* zoneLog = zone->AddComponent<ContactRecorder>();
        GameObject* ball = Ball("Ball", {0, 0, 0}, 0);
        auto* ballLog = ball->AddComponent<ContactRecorder>();
        Steps(3);
        ASSERT_EQ(zoneLog->Count("TriggerEnter"), 1);
        std::string what = how;
        if (what == "disable collider") ball->GetComponent<SphereCollider>()->set_enabled(false);
        else if (what == "deactivate object") ball->SetActive(false);
        else if (what == "destroy object") DestroyImmediate(ball);
        else if (what == "destroy collider") DestroyImmediate(ball->GetComponent<SphereCollider>());
        else if (what == "disable trigger") zone->GetComponent<BoxCollider>()->set_enabled(false);
        else if (what == "destroy trigger") DestroyImmediate(zone);
        // At once, before any further step; the side going away reports only when it stays alive.
        if (what != "destroy trigger") {
            EXPECT_EQ(zoneLog->Changes(), (std::vector<std::string>{"TriggerEnter Ball", "TriggerExit Ball"}));
        }
        if (what == "disable trigger" || what == "destroy trigger" || what == "disable collider" || what == "destroy collider") {
            EXPECT_EQ(ballLog->Changes(), (std::vector<std::string>{"TriggerEnter Zone", "TriggerExit Zone"}));
        }
        // Nothing more afterwards.
        size_t before = (what == "destroy trigger") ? 0 : zoneLog->events.size();
        Steps(3);
        if (what != "destroy trigger") {
            EXPECT_EQ(zoneLog->events.size(), before);
        }
        if (what != "destroy object") DestroyImmediate(ball);
        if (what != "destroy trigger") DestroyImmediate(zone);
    }
}

TEST_F(TriggerTest, DestroyInsideACallbackIsSafe) {
    GameObject* zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    GameObject* a = Ball("A", {0, 0.5f, 0}, 0);
    GameObject* b = Ball("B", {0, -0.5f, 0}, 0);
    // The zone swallows whatever enters it, at once.
    zoneLog->reactTo = "TriggerEnter";
    zoneLog->reaction = [](Collider* other) { DestroyImmediate(other->gameObject()); };
    Steps(3);
    (void)a;
    (void)b;
    EXPECT_EQ(zoneLog->Changes(),
              (std::vector<std::string>{"TriggerEnter A", "TriggerExit A", "TriggerEnter B", "TriggerExit B"}));
    EXPECT_EQ(PhysicsSystem::stats().bodies, 1);
}

TEST_F(TriggerTest, TriggersMeetTriggersAndNeedABody) {
    // Static trigger and static collider: nothing (neither moves by physics).
    GameObject* zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    StaticBox("Wall", {0, 0, 0}, {1, 1, 1});
    // A kinematic trigger sphere inside the zone: trigger against trigger.
    GameObject* sensor = Ball("Sensor", {0.5f, 0, 0}, 0, true);
    sensor->GetComponent<SphereCollider>()->set_isTrigger(true);
    auto* sensorLog = sensor->AddComponent<ContactRecorder>();
    Steps(2);
    EXPECT_EQ(zoneLog->Changes(), (std::vector<std::string>{"TriggerEnter Sensor"}));
    // The sensor meets the wall too (it has a body); the wall gets nothing it could log.
    EXPECT_EQ(sensorLog->Changes(), (std::vector<std::string>{"TriggerEnter Zone", "TriggerEnter Wall"}));
    // A kinematic body moved out by its transform leaves.
    sensor->transform()->set_position(Vector3(10, 0, 0));
    Steps(2);
    EXPECT_EQ(zoneLog->Changes(), (std::vector<std::string>{"TriggerEnter Sensor", "TriggerExit Sensor"}));
}

TEST_F(TriggerTest, ABodyAsleepInsideStaysInside) {
    Ground();
    GameObject* zone = StaticBox("Zone", {0, 1, 0}, {4, 2, 4}, true);
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    GameObject* crate = DynamicBox("Crate", {0, 0.6f, 0});
    Simulate(5);
    EXPECT_TRUE(crate->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_EQ(zoneLog->Changes(), (std::vector<std::string>{"TriggerEnter Crate"}));
}

TEST_F(TriggerTest, CompoundChildrenReportAsThemselves) {
    GameObject* zone = StaticBox("Zone", {0, 0, 0}, {2, 2, 2}, true);
    zone->set_tag("Finish");
    zone->set_layer(4);
    GameObject* car = GameObject::Create("Car");
    car->transform()->set_position(Vector3(-5, 0, 0));
    auto* rb = car->AddComponent<Rigidbody>();
    rb->set_useGravity(false);
    auto* carLog = car->AddComponent<ContactRecorder>();
    GameObject* bumper = GameObject::Create("Bumper");
    bumper->set_tag("Player");
    bumper->set_layer(9);
    bumper->transform()->SetParent(car->transform(), false);
    bumper->transform()->set_localPosition(Vector3(1, 0, 0));
    bumper->AddComponent<BoxCollider>()->set_size(Vector3(0.5f, 0.5f, 0.5f));
    auto* bumperLog = bumper->AddComponent<ContactRecorder>();
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    Collider* seen = nullptr;
    zoneLog->reactTo = "TriggerEnter";
    zoneLog->reaction = [&](Collider* other) { seen = other; };
    rb->set_velocity(Vector3(5, 0, 0));
    Steps(30);
    // The zone sees the bumper, with its own tag and its body and root above it.
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(zoneLog->Changes().front(), "TriggerEnter Bumper");
    EXPECT_EQ(seen->gameObject(), bumper);
    EXPECT_EQ(seen->tag(), "Player");
    EXPECT_EQ(seen->gameObject()->layer(), 9);
    EXPECT_EQ(seen->attachedRigidbody(), rb);
    EXPECT_EQ(seen->transform()->root(), car->transform());
    // The bumper and the car's object both hear about the zone.
    EXPECT_EQ(bumperLog->Changes().front(), "TriggerEnter Zone");
    EXPECT_EQ(carLog->Changes().front(), "TriggerEnter Zone");
}

TEST_F(TriggerTest, TriggersOnAMovingBodyFollowIt) {
    StaticBox("Post", {5, 0, 0}, {0.5f, 0.5f, 0.5f});
    GameObject* car = Ball("Car", {0, 0, 0}, 5);
    GameObject* sensor = GameObject::Create("Sensor");
    sensor->transform()->SetParent(car->transform(), false);
    sensor->transform()->set_localPosition(Vector3(1, 0, 0));
    auto* box = sensor->AddComponent<BoxCollider>();
    box->set_isTrigger(true);
    auto* carLog = car->AddComponent<ContactRecorder>();
    Steps(60);
    // The sensor reached the post first; the ball itself then hit it.
    ASSERT_FALSE(carLog->events.empty());
    EXPECT_EQ(carLog->events.front(), "TriggerEnter Post");
    EXPECT_EQ(box->attachedRigidbody(), car->GetComponent<Rigidbody>());
    EXPECT_EQ(carLog->Count("CollisionEnter Post"), 1);
}

// A callback that switches colliders off while the step's other enters are still going out:
// every pair that is still there hears exactly one enter, and nothing reads a removed pair.
TEST_F(TriggerTest, CallbackDisablingCollidersDuringEntersIsSafe) {
    struct Case {
        const char* name;
        bool disableOwnTrigger;  // else the body's part inside the second zone
    };
    for (const Case& c : {Case{"first zone disables itself", true}, Case{"first zone disables another part", false}}) {
        SCOPED_TRACE(c.name);
        // Three zones in a row, made before the body so their pairs go out in this order.
        std::vector<GameObject*> zones;
        std::vector<ContactRecorder*> logs;
        for (int i = 0; i < 3; ++i) {
            zones.push_back(StaticBox("Zone" + std::to_string(i), {i * 3.0f, 0, 0}, {2, 2, 2}, true));
            logs.push_back(zones.back()->AddComponent<ContactRecorder>());
        }
        // One body with a part in each zone, there from the first step.
        GameObject* car = GameObject::Create("Car");
        car->AddComponent<Rigidbody>()->set_useGravity(false);
        auto* carLog = car->AddComponent<ContactRecorder>();
        std::vector<BoxCollider*> parts;
        for (int i = 0; i < 3; ++i) {
            GameObject* part = GameObject::Create("Part" + std::to_string(i));
            part->transform()->SetParent(car->transform(), false);
            part->transform()->set_localPosition(Vector3(i * 3.0f, 0, 0));
            parts.push_back(part->AddComponent<BoxCollider>());
            parts.back()->set_size(Vector3(0.5f, 0.5f, 0.5f));
        }
        BoxCollider* zone0 = zones[0]->GetComponent<BoxCollider>();
        BoxCollider* middlePart = parts[1];
        logs[0]->reactTo = "TriggerEnter";
        if (c.disableOwnTrigger) logs[0]->reaction = [zone0](Collider*) { zone0->set_enabled(false); };
        else logs[0]->reaction = [middlePart](Collider*) { middlePart->set_enabled(false); };
        Steps(3);

        if (c.disableOwnTrigger) {
            EXPECT_EQ(logs[0]->Changes(), (std::vector<std::string>{"TriggerEnter Part0", "TriggerExit Part0"}));
        } else {
            EXPECT_EQ(logs[0]->Changes(), (std::vector<std::string>{"TriggerEnter Part0"}));
        }
        if (c.disableOwnTrigger) {
            EXPECT_EQ(logs[1]->Changes(), (std::vector<std::string>{"TriggerEnter Part1"}));
        } else {
            // Its pair went before its enter did: nothing to report either way.
            EXPECT_TRUE(logs[1]->events.empty());
        }
        EXPECT_EQ(logs[2]->Changes(), (std::vector<std::string>{"TriggerEnter Part2"}));
        EXPECT_EQ(carLog->Count("TriggerEnter Zone0"), 1);
        EXPECT_EQ(carLog->Count("TriggerEnter Zone1"), c.disableOwnTrigger ? 1 : 0);
        EXPECT_EQ(carLog->Count("TriggerEnter Zone2"), 1);

        DestroyImmediate(car);
        for (GameObject* z : zones) DestroyImmediate(z);
    }
}
