// The generated content the helicopter tasks and the bus stop rely on: every helicopter's probe
// carries a usable boarding path above its ladder's foot, the ladder and hook are wired, the bus
// has its door path, the person rig has the boarding states, and the loader lists passengers of
// both voices that walk a real boarding path and board.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider.h"
#include "gameplay/level/Task_LadderNode.h"
#include "gameplay/level/Task_PutOutFire.h"
#include "gameplay/world/FirePoint.h"
#include "gameplay/world/BusParkMission.h"
#include "gameplay/world/LookAtCamera.h"
#include "tests/gameplay/level/helitasks/HeliTaskFixture.h"

using namespace engine;

namespace {

class PeopleContentTest : public HeliTaskFixture {
protected:
    void SetUp() override {
        HeliTaskFixture::SetUp();
        testsupport::UseBuildAssets();
    }
    static GameObject* Find(GameObject* root, const std::string& name) {
        Transform* t = root->transform()->Find(name);
        return t ? t->gameObject() : nullptr;
    }
};

}  // namespace

TEST_F(PeopleContentTest, EveryHelicopterHasABoardingPathALadderAndAHook) {
    for (int n = 1; n <= 8; ++n) {
        const std::string key = "plane" + std::to_string(n);
        SCOPED_TRACE(key);
        GameObject* go = Instantiate(Resources::Load<Template>("Plane/" + key), Vector3(0, 10, 0), Quaternion::identity());
        ASSERT_TRUE(go);
        GameObject* cube = Find(go, "ParkCube");
        ASSERT_TRUE(cube);
        auto* path = cube->GetComponent<BusRoadInfo>();
        ASSERT_TRUE(path && path->usable());
        const float top = path->list.back()->position().y;
        for (size_t i = 0; i + 1 < path->list.size(); ++i) EXPECT_LT(path->list[i]->position().y, top);
        auto* ctrl = go->GetComponent<HelicopterCtrl>();
        ASSERT_TRUE(ctrl && ctrl->ladder && ctrl->hook);
        auto* ladder = ctrl->ladder->GetComponent<LadderContro>();
        ASSERT_TRUE(ladder && ladder->ladderAnimator);
        auto* hook = ctrl->hook->GetComponent<HookAnimation>();
        ASSERT_TRUE(hook && hook->hookAnimator && hook->connectPoint);
        ctrl->hook->SetActive(true);
        ctrl->ladder->SetActive(true);
        for (const char* state : {"HookDown", "HookUp"}) EXPECT_TRUE(hook->hookAnimator->HasState(0, state)) << state;
        for (const char* state : {LadderContro::kDownState, LadderContro::kUpState})
            EXPECT_TRUE(ladder->ladderAnimator->HasState(0, state)) << state;
        DestroyImmediate(go);
    }
}

TEST_F(PeopleContentTest, TheBusHasADoorPath) {
    GameObject* bus = Instantiate(Resources::Load<Template>("Car/car4"), Vector3(0, 0, 0), Quaternion::identity());
    ASSERT_TRUE(bus);
    GameObject* cube = Find(bus, "ParkCube");
    ASSERT_TRUE(cube);
    auto* path = cube->GetComponent<BusRoadInfo>();
    ASSERT_TRUE(path && path->usable());
}

// The loader's passengers, both voices, board the real bus from a stop.
TEST_F(PeopleContentTest, TheLoaderPassengersBoardTheBus) {
    ASSERT_TRUE(Resources::Exists(BusContainer::kLoaderTemplate, {".json"}));
    PeoplePrefabLoader* loader = BusContainer::GetSington()->loader();
    ASSERT_TRUE(loader);
    ASSERT_GE(loader->dancePeoplePrefabList.size(), 4u);
    auto* ground = GameObject::Create("Ground");
    ground->transform()->set_position(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->set_size(Vector3(200, 1, 200));
    GameObject* bus = Instantiate(Resources::Load<Template>("Car/car4"), Vector3(0, 0, 0), Quaternion::identity());
    auto* stop = GameObject::Create("BusStop")->AddComponent<BusParkMission>();
    std::set<bool> voices;
    const size_t count = loader->dancePeoplePrefabList.size();
    for (size_t i = 0; i < count; ++i) {
        GameObject* person = Instantiate(loader->RandomDancePeoplePrefab(), Vector3(6, 0, 4.0f - i), Quaternion::identity());
        auto* dancer = person->GetComponent<DancePeople>();
        ASSERT_TRUE(dancer);
        EXPECT_TRUE(person->GetComponent<LookAtCamera>());
        voices.insert(dancer->isMale);
        stop->list.push_back(dancer);
    }
    EXPECT_EQ(voices.size(), 2u) << "male and female passengers";
    log.Clear();
    Frames(1);
    stop->ParkOK(Find(bus, "ParkCube"));
    RunFor(2.0 * count + 60);
    for (auto& p : stop->list) EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(log.Count("doOnce"), 1);
    for (const char* state : {"run", "ClimbUp"}) EXPECT_FALSE(log.HasContaining(std::string("no state \"") + state));
}

// The task step templates: each carries its task with every authored part in place.
TEST_F(PeopleContentTest, EveryHelicopterTaskTemplateIsComplete) {
    struct Case {
        const char* path;
        const char* task;
    };
    const Case cases[] = {{"Level/Steps/HeliLadder", "Task_LadderNode"}, {"Level/Steps/HeliLand", "Task_Land"},
                          {"Level/Steps/HeliHook", "Task_MoveObjs"},     {"Level/Steps/HeliDrop", "Task_MoveObjs"},
                          {"Level/Steps/HeliFire", "Task_PutOutFire"},   {"Level/Steps/HeliGoods", "Task_ThrowGoods"}};
    for (const Case& c : cases) {
        log.Clear();
        GameObject* go = Instantiate(Resources::Load<Template>(c.path));
        ASSERT_TRUE(go) << c.path;
        auto* task = go->GetComponent<HelicopterTaskNode>();
        ASSERT_TRUE(task) << c.path;
        EXPECT_EQ(task->GetType().name(), std::string(c.task)) << c.path;
        EXPECT_EQ(task->MissingTemplateParts(), "") << c.path;
        EXPECT_FALSE(log.HasContaining("not found")) << c.path;
        DestroyImmediate(go);
    }
}

// The fire step's fire can be put out: the water cannon's volumes meet it through a trigger of its
// own (a fire point without one never goes out and the task holds the helicopter for ever), and
// the flames it stops are its own.
TEST_F(PeopleContentTest, TheFireTemplateHasAFireTheWaterCanReach) {
    GameObject* go = Instantiate(Resources::Load<Template>("Level/Steps/HeliFire"));
    ASSERT_TRUE(go);
    auto* task = go->GetComponent<Task_PutOutFire>();
    ASSERT_TRUE(task);
    FirePoint* fire = task->firePoint.get();
    ASSERT_TRUE(fire);
    auto* trigger = fire->GetComponent<Collider>();
    ASSERT_TRUE(trigger) << "the fire point has no collider for the water to enter";
    EXPECT_TRUE(trigger->isTrigger());
    ParticleSystem* flames = fire->par.get();
    ASSERT_TRUE(flames);
    EXPECT_TRUE(flames->transform()->IsChildOf(fire->transform()));
    Frames(1);
    EXPECT_TRUE(flames->isEmitting());
    const int touches = fire->hp + 1;
    for (int i = 0; i < touches; ++i) fire->OnTouched(true);
    EXPECT_TRUE(fire->hasOver);
    EXPECT_FALSE(flames->isEmitting());
    DestroyImmediate(go);
}

// The ladder step as authored, with the generated helicopter and passengers: three people board
// over the real ladder and the task completes.
TEST_F(PeopleContentTest, TheLadderTemplateRescuesThreeWithTheGeneratedHelicopter) {
    GameObject* heliObject = Instantiate(Resources::Load<Template>("Plane/plane1"), Vector3(0, 6, 0), Quaternion::identity());
    ASSERT_TRUE(heliObject);
    heliObject->GetComponent<Rigidbody>()->set_isKinematic(true);
    rule->userCar = heliObject;
    GameObject* stepObject = Instantiate(Resources::Load<Template>("Level/Steps/HeliLadder"));
    auto* task = stepObject->GetComponent<Task_LadderNode>();
    ASSERT_TRUE(task);
    Frames(1);
    task->MissionInit();
    task->MissionStart();
    Frames(1);
    ASSERT_EQ(task->getInList.size(), 3u);
    task->parkArea->center->target = Find(heliObject, "ParkCube")->transform();
    task->parkArea->succeed = true;
    RunFor(90);
    EXPECT_FALSE(task->isActive);
    for (auto& p : task->getInList) EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_EQ(BusContainer::GetSington()->inbusPersons.size(), 3u);
    EXPECT_TRUE(rule->decreaseTime);
}

// The fire step as authored, with the generated helicopter: once the helicopter is in the zone the
// task moves it over the fire and sprays, the water reaches the fire's volume and puts it out, and
// the task completes with the controls back.
TEST_F(PeopleContentTest, TheFireTemplateIsPutOutByTheGeneratedHelicoptersSpray) {
    GameObject* heliObject = Instantiate(Resources::Load<Template>("Plane/plane1"), Vector3(0, 9, -2), Quaternion::identity());
    ASSERT_TRUE(heliObject);
    heliObject->GetComponent<Rigidbody>()->set_isKinematic(true);
    rule->userCar = heliObject;
    GameObject* stepObject = Instantiate(Resources::Load<Template>("Level/Steps/HeliFire"));
    auto* task = stepObject->GetComponent<Task_PutOutFire>();
    ASSERT_TRUE(task && task->firePoint);
    Frames(1);
    task->MissionInit();
    task->MissionStart();
    Frames(1);
    task->parkArea->center->target = Find(heliObject, "ParkCube")->transform();
    task->parkArea->succeed = true;
    RunFor(30);
    EXPECT_TRUE(task->firePoint->hasOver);
    EXPECT_FALSE(task->isActive);
    EXPECT_TRUE(rule->decreaseTime);
}
