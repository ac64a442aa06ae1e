// The people of a level: the person-template loader's cycles, the stand spots, walking a
// boarding path and climbing out of sight, reaching with a limb, and the bus stop's boarding.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/shell/NotificationCenter.h"
#include "gameplay/world/BusParkMission.h"
#include "engine/render/Camera.h"
#include "gameplay/world/DancePeople.h"
#include "gameplay/world/LookAtCamera.h"
#include "gameplay/world/PeoplePositions.h"
#include "gameplay/world/PeoplePrefabLoader.h"
#include "gameplay/world/SetIKPosition.h"
#include "tests/gameplay/level/helitasks/HeliTaskFixture.h"

using namespace engine;

namespace {

// Counts the bus messages its object receives.
class BoardingBusListener : public MonoBehaviour {
    PR_TYPE(BoardingBusListener, MonoBehaviour)
public:
    int downs = 0, ups = 0;
    void PlayDown() { ++downs; }
    void PlayUp() { ++ups; }
};

class PeopleTest : public HeliTaskFixture {};

}  // namespace

PR_REGISTER(BoardingBusListener) {
    type.Method("PlayDown", &BoardingBusListener::PlayDown);
    type.Method("PlayUp", &BoardingBusListener::PlayUp);
}

// Every template once per cycle, whatever the seed; a new cycle starts when all were handed out.
TEST_F(PeopleTest, TheLoaderHandsOutEveryTemplateOncePerCycle) {
    for (uint32_t seed : {1u, 7u, 12345u}) {
        Random::InitState(seed);
        auto* loader = GameObject::Create("Loader")->AddComponent<PeoplePrefabLoader>();
        for (int i = 0; i < 3; ++i) loader->dancePeoplePrefabList.push_back(HeliTaskFixture::PersonTemplate("P" + std::to_string(i)));
        for (int cycle = 0; cycle < 3; ++cycle) {
            std::set<Template*> seen;
            for (int i = 0; i < 3; ++i) seen.insert(loader->RandomDancePeoplePrefab().get());
            EXPECT_EQ(seen.size(), 3u) << "seed " << seed << " cycle " << cycle;
            EXPECT_TRUE(loader->dancePeoplePrefabList.empty());
        }
    }
}

TEST_F(PeopleTest, AnEmptyLoaderIsAnErrorAndGivesNone) {
    auto* loader = GameObject::Create("Loader")->AddComponent<PeoplePrefabLoader>();
    EXPECT_EQ(loader->RandomDancePeoplePrefab(), nullptr);
    EXPECT_TRUE(log.HasContaining("no person templates"));
}

// Spots are hidden at start, handed out once each and never given back.
TEST_F(PeopleTest, StandSpotsAreNeverGivenBackAndRunOutToNone) {
    auto* spotsObject = GameObject::Create("Spots");
    auto* spots = spotsObject->AddComponent<PeoplePositions>();
    for (int i = 0; i < 3; ++i) spots->emptyGetInPosition.push_back(Child(spotsObject, "In" + std::to_string(i))->transform());
    spots->emptyGetOffPosition.push_back(Child(spotsObject, "Off")->transform());
    Frames(1);
    for (auto& s : spots->emptyGetInPosition) EXPECT_FALSE(s->gameObject()->activeSelf());
    std::set<Transform*> given;
    for (int i = 0; i < 3; ++i) given.insert(spots->RandomGetInPosition());
    EXPECT_EQ(given.size(), 3u);
    EXPECT_FALSE(given.count(nullptr));
    EXPECT_EQ(spots->RandomGetInPosition(), nullptr);
    EXPECT_EQ(spots->usedGetInPositionList.size(), 3u);
    EXPECT_NE(spots->RandomGetOffPosition(), nullptr);
    EXPECT_EQ(spots->RandomGetOffPosition(), nullptr);
}

// A point is passed once it is less than 1 unit away horizontally; height does not count.
TEST_F(PeopleTest, APathPointIsPassedBelowOneUnitHorizontally) {
    struct Case {
        const char* name;
        Vector3 point;
        int nowPoint;
    };
    const Case cases[] = {
        {"exactly 1 away", {1.0f, 0, 0}, 0},
        {"0.99 away", {0.99f, 0, 0}, 1},
        {"0.99 away and 5 up", {0.99f, 5, 0}, 1},
        {"1 away and 5 up", {0, 5, 1.0f}, 0},
    };
    for (const Case& c : cases) {
        auto* person = GameObject::Create("Person")->AddComponent<DancePeople>();
        // A zero-speed frame: the check happens before any step is taken.
        std::vector<Handle<Transform>> path;
        for (Vector3 p : {c.point, Vector3(10, 0, 10), Vector3(10, 3, 10)}) {
            auto* go = GameObject::Create("P");
            go->transform()->set_position(p);
            path.push_back(go->transform());
        }
        person->WalkToTarget(path);
        Frames(1);
        EXPECT_EQ(person->nowPoint, c.nowPoint) << c.name;
    }
}

// The walk ends at the foot of the climb facing along the first leg; the climb fades the person
// out near the top.
TEST_F(PeopleTest, APersonWalksClimbsAndFadesOutAtTheTop) {
    auto* person = GameObject::Create("Person")->AddComponent<DancePeople>();
    std::vector<Handle<Transform>> path;
    for (Vector3 p : {Vector3(0, 0, 1.5f), Vector3(0, 0, 3), Vector3(2, 6, 3)}) {
        auto* go = GameObject::Create("P");
        go->transform()->set_position(p);
        path.push_back(go->transform());
    }
    person->WalkToTarget(path);
    RunFor(6);
    EXPECT_EQ(person->nowPoint, 2);
    EXPECT_NEAR(person->transform()->position().x, 2, 1e-3);
    EXPECT_NEAR(person->transform()->forward().z, 1, 1e-3) << "faces along the path's first leg";
    RunFor(6);
    EXPECT_FALSE(person->gameObject()->activeSelf());
    EXPECT_FALSE(person->walkToTarget);
}

// The reach's weight climbs from 0 by at most 2 a second and stays at 1.
TEST_F(PeopleTest, TheReachWeightRisesByAtMostTwoPerSecond) {
    auto* go = GameObject::Create("Person");
    auto* reach = go->AddComponent<SetIKPosition>();
    reach->animator = go->AddComponent<Animator>();
    reach->target = Child(nullptr, "Rail")->transform();
    Frames(1);
    float last = reach->weight();
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        reach->OnAnimatorIK(0);
        EXPECT_LE(reach->weight() - last, 2 * Time::deltaTime() + 1e-5f);
        EXPECT_LE(reach->weight(), 1.0f);
        last = reach->weight();
    }
    EXPECT_FLOAT_EQ(last, 1.0f);
    reach->set_enabled(false);
    reach->set_enabled(true);
    EXPECT_EQ(reach->weight(), 0) << "enabling starts the reach again";
}

namespace {
struct Stop {
    BusParkMission* mission;
    std::vector<DancePeople*> people;
};
}  // namespace

// Three passengers at a stop: they set off 2 s apart from the park, "PlayDown" once at the start
// and "PlayUp" once after the last has faded out.
TEST_F(PeopleTest, TheBusStopBoardsThreePassengersTwoSecondsApart) {
    MakeHelicopter(Vector3(0, 0.5f, 0), 3);  // any vehicle with a probe and its path
    auto* listener = GameObject::Create("Ladder")->AddComponent<BoardingBusListener>();
    NotificationCenter::DefaultCenter()->AddObserver(listener, "PlayDown");
    NotificationCenter::DefaultCenter()->AddObserver(listener, "PlayUp");
    auto* stopObject = GameObject::Create("BusStop");
    auto* stop = stopObject->AddComponent<BusParkMission>();
    std::vector<DancePeople*> people;
    for (int i = 0; i < 3; ++i) {
        auto* p = GameObject::Create("Passenger" + std::to_string(i))->AddComponent<DancePeople>();
        p->transform()->set_position(Vector3(0.5f * i, 0, -8));
        stop->list.push_back(p);
        people.push_back(p);
    }
    Frames(1);
    stop->ParkOK(probe);
    EXPECT_EQ(listener->downs, 1);
    Frames(1);
    EXPECT_TRUE(people[0]->walkToTarget);
    EXPECT_FALSE(people[1]->walkToTarget);
    EXPECT_EQ(stopObject->transform()->localScale(), Vector3(0, 0, 0));
    RunFor(1.9);
    EXPECT_FALSE(people[1]->walkToTarget);
    RunFor(0.2);
    EXPECT_TRUE(people[1]->walkToTarget);
    EXPECT_FALSE(people[2]->walkToTarget);
    RunFor(2);
    EXPECT_TRUE(people[2]->walkToTarget);
    RunFor(60);
    for (auto* p : people) EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(listener->ups, 1);
    EXPECT_EQ(listener->downs, 1);
    EXPECT_EQ(log.Count("doOnce"), 1);
}

// Waiting passengers face away from the camera; one that sets off walks to the door all the same,
// with the camera anywhere, and the stop is over.
TEST_F(PeopleTest, APassengerFacingAwayFromTheCameraStillReachesTheDoor) {
    MakeHelicopter(Vector3(0, 0.5f, 0), 3);
    for (Vector3 cameraAt : {Vector3(0, 3, -30), Vector3(0, 3, 30), Vector3(-30, 3, -8)}) {
        log.Clear();
        auto* cam = GameObject::Create("MainCamera");
        cam->set_tag("MainCamera");
        cam->AddComponent<Camera>();
        cam->transform()->set_position(cameraAt);
        auto* stop = GameObject::Create("BusStop")->AddComponent<BusParkMission>();
        auto* p = GameObject::Create("Passenger")->AddComponent<DancePeople>();
        p->gameObject()->AddComponent<LookAtCamera>();
        p->transform()->set_position(Vector3(3, 0, -8));
        stop->list.push_back(p);
        Frames(1);
        stop->ParkOK(probe);
        RunFor(60);
        EXPECT_FALSE(p->gameObject()->activeSelf()) << "camera at " << cameraAt.z;
        EXPECT_EQ(log.Count("doOnce"), 1) << "camera at " << cameraAt.z;
        DestroyImmediate(cam);
    }
}

// The stop that does not board, and the faults that must not start boarding.
TEST_F(PeopleTest, AStopThatCannotBoardPostsNothing) {
    struct Case {
        const char* name;
        bool needGetIn;
        int passengers;
        int pathPoints;  // -1: no path at all
        const char* line;
    };
    const Case cases[] = {
        {"needGetIn false", false, 3, 3, "Start Throw Objects"},
        {"no passengers", true, 0, 3, "no passengers to board"},
        {"no boarding path", true, 2, -1, "has no boarding path"},
        {"a path of one point", true, 2, 1, "fewer than two points"},
    };
    for (const Case& c : cases) {
        log.Clear();
        MakeHelicopter(Vector3(0, 0.5f, 0), c.pathPoints);
        auto* listener = GameObject::Create("Ladder")->AddComponent<BoardingBusListener>();
        NotificationCenter::DefaultCenter()->AddObserver(listener, "PlayDown");
        auto* stopObject = GameObject::Create("BusStop");
        auto* stop = stopObject->AddComponent<BusParkMission>();
        stop->needGetIn = c.needGetIn;
        for (int i = 0; i < c.passengers; ++i) stop->list.push_back(GameObject::Create("P")->AddComponent<DancePeople>());
        Frames(1);
        stop->ParkOK(probe);
        RunFor(3);
        EXPECT_EQ(listener->downs, 0) << c.name;
        EXPECT_FALSE(stop->detect()) << c.name;
        EXPECT_EQ(stopObject->transform()->localScale(), Vector3(1, 1, 1)) << c.name << ": the zone stays visible";
        EXPECT_TRUE(log.HasContaining(c.line)) << c.name;
        if (c.pathPoints != 3) {
            EXPECT_TRUE(log.HasContaining("plane1")) << c.name << ": the error names the vehicle";
        }
        for (auto& p : stop->list) EXPECT_FALSE(p->walkToTarget) << c.name;
    }
}

// Nobody on board gives none; one person gives that one.
TEST_F(PeopleTest, TheRandomPassengerOnBoardIsNoneWhenNobodyIsOnBoard) {
    BusContainer* container = BusContainer::GetSington();
    EXPECT_EQ(container->gameObject()->name(), "BusContainerSington");
    EXPECT_EQ(container->GetRandomInBusPerson(), nullptr);
    auto* p = GameObject::Create("P")->AddComponent<DancePeople>();
    container->inbusPersons.push_back(p);
    EXPECT_EQ(container->GetRandomInBusPerson(), p);
    EXPECT_TRUE(container->inbusPersons.empty());
}
