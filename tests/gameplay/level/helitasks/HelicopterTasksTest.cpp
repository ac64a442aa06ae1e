// The helicopter's tasks on a hand-built level: the ladder rescue, the hook's pick-up and drop,
// the fire, the goods drop, the landing, the help calls, and the faults each must survive.
#include <gtest/gtest.h>

#include "engine/audio/AudioManager.h"
#include "engine/audio/PlaylistController.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "gameplay/world/HandUP.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/level/AreaTrigger.h"
#include "gameplay/level/HangObj.h"
#include "gameplay/level/Task_LadderNode.h"
#include "gameplay/level/Task_Land.h"
#include "gameplay/level/Task_MoveObjs.h"
#include "gameplay/level/Task_PutOutFire.h"
#include "gameplay/level/Task_ThrowGoods.h"
#include "gameplay/world/FirePoint.h"
#include "gameplay/world/PeoplePositions.h"
#include "tests/gameplay/level/helitasks/HeliTaskFixture.h"
#include "tests/support/SoundGroupLog.h"

using namespace engine;

namespace {

constexpr Vector3 kHover{0, 6, 0};
constexpr const char* kGood = R"({"name": "Good", "components": [{"type": "HandUP"}]})";

class HelicopterTasksTest : public HeliTaskFixture {
protected:
    // A task object with its zone (best stop at the hover point) under a step root.
    template <class T>
    T* MakeTask(const std::string& name) {
        auto* go = GameObject::Create(name);
        T* task = go->template AddComponent<T>();
        task->nodeName = name;
        task->parkArea = MakeZone(go, kHover);
        auto* marker = Child(go, "Marker");
        task->view.push_back(marker);
        return task;
    }
    // Stand spots for `n` people in a row behind the path's start.
    PeoplePositions* Spots(GameObject* parent, int n) {
        auto* spots = Child(parent, "Spots")->AddComponent<PeoplePositions>();
        for (int i = 0; i < n; ++i) {
            auto* s = Child(spots->gameObject(), "Spot" + std::to_string(i));
            s->transform()->set_position(Vector3(0.6f * i - 0.6f, 0, -7));
            spots->emptyGetInPosition.push_back(s->transform());
        }
        return spots;
    }
    // After the rule's first frame (an editor level sets its steps up then).
    void Begin(MissionNode* task) {
        Frames(1);
        task->MissionInit();
        task->MissionStart();
    }
    bool Listed(MissionNode* task) const {
        for (auto& t : mission->mainTarget)
            if (t.get() == task->transform()) return true;
        return false;
    }
    // A load template: a dynamic box that can hang from the hook.
    static std::shared_ptr<Template> LoadTemplate() {
        return Template::Parse(R"({"name": "Crate", "components": [
            {"type": "Rigidbody", "fields": {"mass": 50}}, {"type": "BoxCollider"}, {"type": "HangObj"}]})",
                               "Crate");
    }
    // The goods carry a marker component to be counted by.
    static int Goods() { return static_cast<int>(FindObjectsOfType<HandUP>().size()); }
    static double Now() { return Time::realtimeSinceStartupAsDouble(); }
};

}  // namespace

// Three people walk to the ladder 1.5 s apart; the clock and the controls stand still until the
// first frame in which all three have boarded, when the task completes.
TEST_F(HelicopterTasksTest, TheLadderTakesThreePeopleOnBoardOneAfterAnother) {
    Helicopter* heli = MakeHelicopter(kHover);
    GiveLoader(3);
    auto* task = MakeTask<Task_LadderNode>("Ladder");
    task->waitPeopleCount = 3;
    task->peoplePositions = Spots(task->gameObject(), 3);
    Begin(task);
    Frames(1);
    ASSERT_EQ(task->getInList.size(), 3u);
    EXPECT_TRUE(Listed(task));
    EXPECT_TRUE(task->view[0]->activeSelf());
    EXPECT_TRUE(heli->isCanUse);

    Arrive(task->parkArea.get());
    Frames(1);
    EXPECT_FALSE(heli->isCanUse);
    EXPECT_FALSE(rule->decreaseTime);
    EXPECT_EQ(FadingToView(rule), "Camera_Ladder");
    EXPECT_FALSE(task->parkArea->gameObject()->activeSelf());
    auto* ladder = heliRoot->GetComponent<HelicopterCtrl>()->ladder.get();
    EXPECT_TRUE(ladder->activeSelf()) << "the ladder comes down";
    EXPECT_TRUE(task->getInList[0]->walkToTarget);
    EXPECT_FALSE(task->getInList[1]->walkToTarget);
    RunFor(1.4);
    EXPECT_FALSE(task->getInList[1]->walkToTarget);
    RunFor(0.2);
    EXPECT_TRUE(task->getInList[1]->walkToTarget);
    EXPECT_FALSE(task->getInList[2]->walkToTarget);
    RunFor(1.5);
    EXPECT_TRUE(task->getInList[2]->walkToTarget);
    EXPECT_EQ(BusContainer::GetSington()->inbusPersons.size(), 2u);

    // Frame by frame until everyone is gone: the task completes in that same frame.
    int frames = 0;
    auto anyLeft = [&] {
        for (auto& p : task->getInList)
            if (p->gameObject()->activeSelf()) return true;
        return false;
    };
    while (anyLeft() && frames < 60 * 120) {
        EXPECT_TRUE(task->isActive);
        EXPECT_FALSE(rule->decreaseTime);
        Frames(1);
        ++frames;
    }
    ASSERT_FALSE(anyLeft());
    EXPECT_FALSE(task->isActive);
    EXPECT_TRUE(heli->isCanUse);
    EXPECT_TRUE(rule->decreaseTime);
    EXPECT_FALSE(Listed(task));
    EXPECT_FALSE(task->view[0]->activeSelf());
    EXPECT_EQ(BusContainer::GetSington()->inbusPersons.size(), 3u);
}

// The arrival faults of the people tasks: each still completes and hands the controls back.
TEST_F(HelicopterTasksTest, LadderFaultsStillCompleteAndUnlock) {
    struct Case {
        const char* name;
        int waitPeopleCount, spots, templates, pathPoints;
        size_t people;
        const char* line;
    };
    const Case cases[] = {
        {"waitPeopleCount 0 reads as 1", 0, 3, 2, 3, 1, "is read as 1"},
        {"too few stand spots", 3, 1, 2, 3, 3, "too few stand spots"},
        {"no boarding path", 2, 2, 2, -1, 2, "has no boarding path"},
        {"a path of one point", 2, 2, 2, 1, 2, "fewer than two points"},
        {"no templates", 2, 2, 0, 3, 0, "no person templates"},
    };
    for (const Case& c : cases) {
        log.Clear();
        Helicopter* heli = MakeHelicopter(kHover, c.pathPoints);
        BusContainer::GetSington()->inbusPersons.clear();
        GiveLoader(c.templates);
        auto* task = MakeTask<Task_LadderNode>(std::string("Ladder ") + c.name);
        task->waitPeopleCount = c.waitPeopleCount;
        task->peoplePositions = Spots(task->gameObject(), c.spots);
        Begin(task);
        Frames(1);
        EXPECT_EQ(task->getInList.size(), c.people) << c.name;
        if (c.spots < c.waitPeopleCount)
            for (size_t i = c.spots; i < task->getInList.size(); ++i)
                EXPECT_EQ(task->getInList[i]->transform()->position(), task->transform()->position()) << c.name;
        Arrive(task->parkArea.get());
        RunFor(60);
        EXPECT_TRUE(log.HasContaining(c.line)) << c.name;
        if (c.pathPoints < 2) {
            EXPECT_TRUE(log.HasContaining("plane1")) << c.name << ": names the vehicle";
        }
        EXPECT_FALSE(task->isActive) << c.name;
        EXPECT_TRUE(heli->isCanUse) << c.name;
        EXPECT_TRUE(rule->decreaseTime) << c.name;
        if (c.pathPoints < 2) {
            EXPECT_EQ(BusContainer::GetSington()->inbusPersons.size(), c.people) << c.name;
        }
        DestroyImmediate(heliRoot);
        DestroyImmediate(task->gameObject());
    }
}

// A step that is not running ignores a zone that already succeeded; the arrival is taken once.
TEST_F(HelicopterTasksTest, OnlyARunningTaskTakesTheArrivalAndOnlyOnce) {
    Helicopter* heli = MakeHelicopter(kHover);
    auto* task = MakeTask<Task_Land>("Pad");
    task->MissionInit();
    Arrive(task->parkArea.get());
    heli->isCanUse = false;
    Frames(3);
    EXPECT_FALSE(task->isActive);
    EXPECT_TRUE(task->doOnce);
    EXPECT_FALSE(heli->isCanUse);
    task->MissionStart();
    Frames(1);
    EXPECT_FALSE(task->doOnce);
    EXPECT_FALSE(task->isActive) << "landing completes on the zone's success";
    EXPECT_TRUE(heli->isCanUse);
    EXPECT_EQ(FadingToView(rule), "") << "landing keeps the view";
    const std::string name = task->gameObject()->name();
    task->MissionStart();
    Frames(3);
    EXPECT_TRUE(task->isActive) << "a second run of the step does not take the arrival again";
}

// The load hangs on the hook as a kinematic body and rides with the helicopter; the drop task
// lets the same load fall from the drop point and leaves the hook empty.
TEST_F(HelicopterTasksTest, TheHookCarriesALoadToTheDropZoneWhereItFalls) {
    Helicopter* heli = MakeHelicopter(kHover);
    auto* ground = GameObject::Create("Ground");
    ground->transform()->set_position(Vector3(0, -0.5f, 0));
    ground->AddComponent<BoxCollider>()->set_size(Vector3(400, 1, 400));
    auto* pick = MakeTask<Task_MoveObjs>("PickUp");
    pick->hangObj = {LoadTemplate()};
    pick->objTransform = Child(pick->gameObject(), "LoadSpot")->transform();
    pick->objTransform->set_position(Vector3(0, 0.5f, 0));
    Begin(pick);
    Frames(1);
    GameObject* load = pick->objInstance.get();
    ASSERT_TRUE(load);
    Arrive(pick->parkArea.get());
    Frames(1);
    EXPECT_FALSE(rule->decreaseTime);
    RunFor(1 + 3 + 0.1);
    EXPECT_EQ(load->transform()->parent(), hookAnim->connectPoint.get());
    EXPECT_TRUE(load->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(hookAnim->HookedObj.get(), load);
    RunFor(0.5);
    EXPECT_FALSE(pick->isActive);
    EXPECT_TRUE(heli->isCanUse);
    EXPECT_TRUE(rule->decreaseTime);

    // Fly to the drop zone: the load rides along.
    const Vector3 dropAt(30, 8, 10);
    for (int i = 1; i <= 60; ++i) {
        heliRoot->transform()->set_position(Vector3::Lerp(kHover, dropAt, i / 60.0f));
        Frames(1);
    }
    EXPECT_LT((load->transform()->position() - hookAnim->connectPoint->position()).magnitude(), 1e-3f);
    auto* drop = MakeTask<Task_MoveObjs>("Drop");
    drop->isLoading = false;
    drop->parkArea->bestStopPosition->set_position(dropAt);
    Begin(drop);
    Frames(1);
    Arrive(drop->parkArea.get());
    Frames(1);
    RunFor(1.05);
    const Vector3 released = load->transform()->position();
    EXPECT_EQ(load->transform()->parent(), nullptr);
    EXPECT_FALSE(load->GetComponent<Rigidbody>()->isKinematic());
    EXPECT_EQ(hookAnim->HookedObj.get(), nullptr);
    EXPECT_NEAR(released.x, dropAt.x, 0.01f);
    RunFor(0.5);
    EXPECT_LT(load->transform()->position().y, released.y - 0.5f) << "falls under physics";
    EXPECT_NEAR(load->transform()->position().x, dropAt.x, 0.05f);
    EXPECT_FALSE(drop->isActive);
    EXPECT_TRUE(heli->isCanUse);
}

// Bad loads: the task runs without a load (or drops nothing) and completes.
TEST_F(HelicopterTasksTest, HookFaultsCompleteWithoutALoad) {
    struct Case {
        const char* name;
        bool isLoading;
        int objNumber;
        const char* line;
    };
    const Case cases[] = {
        {"objNumber past the list", true, 1, "names no load"},
        {"objNumber below 0", true, -1, "names no load"},
        {"a drop with an empty hook", false, 0, "nothing on the hook"},
    };
    for (const Case& c : cases) {
        log.Clear();
        Helicopter* heli = MakeHelicopter(kHover);
        auto* task = MakeTask<Task_MoveObjs>(c.name);
        task->hangObj = {LoadTemplate()};
        task->objNumber = c.objNumber;
        task->isLoading = c.isLoading;
        task->objTransform = task->transform();
        Begin(task);
        Frames(1);
        EXPECT_FALSE(task->objInstance) << c.name;
        Arrive(task->parkArea.get());
        RunFor(6);
        EXPECT_TRUE(log.HasContaining(c.line)) << c.name;
        EXPECT_FALSE(task->isActive) << c.name;
        EXPECT_TRUE(heli->isCanUse) << c.name;
        EXPECT_TRUE(rule->decreaseTime) << c.name;
        EXPECT_EQ(hookAnim->HookedObj.get(), nullptr) << c.name;
        DestroyImmediate(heliRoot);
        DestroyImmediate(task->gameObject());
    }
}

// goodNumber n drops n + 1 goods a second apart, hands the controls back at once and completes
// at n s, leaving goodNumber at -1.
TEST_F(HelicopterTasksTest, TheGoodsDropCountsDownOneASecond) {
    struct Case {
        int goodNumber;
        std::vector<int> goodsAt;  // goods dropped by 0, 1, 2, ... s after the drop began
        double completeAt;
    };
    const Case cases[] = {{3, {1, 2, 3, 4, 4}, 3}, {0, {1, 1}, 0}};
    for (const Case& c : cases) {
        Helicopter* heli = MakeHelicopter(kHover);
        GiveLoader(2);
        auto* task = MakeTask<Task_ThrowGoods>("Goods" + std::to_string(c.goodNumber));
        task->peoplePositions = Spots(task->gameObject(), 2);
        task->goodPrefab = {Template::Parse(kGood, "Good"), Template::Parse(kGood, "Good2")};
        task->goodNumber = c.goodNumber;
        Begin(task);
        Frames(1);
        Arrive(task->parkArea.get());
        Frames(1);
        EXPECT_FALSE(heli->isCanUse);
        // The helicopter settles on its stop over 1 s; the drop begins then.
        while (Goods() == 0 && task->isActive) Frames(1);
        EXPECT_TRUE(heli->isCanUse) << "controls back at once";
        EXPECT_TRUE(rule->decreaseTime);
        const double start = Now();
        for (size_t s = 0; s < c.goodsAt.size(); ++s) {
            RunFor(start + s + 0.5 - Now());
            EXPECT_EQ(Goods(), c.goodsAt[s]) << c.goodNumber << " at " << s << " s";
            EXPECT_EQ(task->isActive, s + 0.5 < c.completeAt) << c.goodNumber << " at " << s << " s";
        }
        EXPECT_EQ(task->goodNumber, -1);
        for (HandUP* good : FindObjectsOfType<HandUP>()) DestroyImmediate(good->gameObject());
        DestroyImmediate(heliRoot);
    }
}

// The fire task sprays (no water spent) until the fire point is out, with the clock stopped.
TEST_F(HelicopterTasksTest, TheFireTaskSpraysUntilTheFireIsOut) {
    Helicopter* heli = MakeHelicopter(kHover);
    auto* task = MakeTask<Task_PutOutFire>("Fire");
    task->firePoint = Child(task->gameObject(), "FirePoint")->AddComponent<FirePoint>();
    Begin(task);
    Frames(1);
    Arrive(task->parkArea.get());
    RunFor(1.5);
    auto* ctrl = heliRoot->GetComponent<HelicopterCtrl>();
    const float water = ctrl->nowTime;
    EXPECT_TRUE(task->isActive);
    EXPECT_FALSE(rule->decreaseTime);
    EXPECT_FALSE(heli->isCanUse);
    RunFor(2);
    EXPECT_EQ(ctrl->nowTime, water) << "the task's spray uses no water";
    task->firePoint->hasOver = true;
    Frames(1);
    EXPECT_FALSE(task->isActive);
    EXPECT_TRUE(rule->decreaseTime);
    EXPECT_TRUE(heli->isCanUse);
}

// A fire task started while the player still drives the car (a level that switches to the
// helicopter just before): the helicopter that arrives is the one that sprays.
TEST_F(HelicopterTasksTest, TheFireTaskStartedBeforeTheSwitchSpraysFromTheHelicopterThatArrives) {
    MakeHelicopter(kHover);
    GameObject* car = GameObject::Create("car1");
    rule->userCar = car;
    auto* task = MakeTask<Task_PutOutFire>("Fire");
    task->firePoint = Child(task->gameObject(), "FirePoint")->AddComponent<FirePoint>();
    Begin(task);
    Frames(1);
    EXPECT_FALSE(task->helicopterCtrl);
    rule->userCar = heliRoot;  // the switch hands over the helicopter
    Arrive(task->parkArea.get());
    RunFor(1.5);
    EXPECT_EQ(task->helicopterCtrl.get(), heliRoot->GetComponent<HelicopterCtrl>());
    task->firePoint->hasOver = true;
    Frames(1);
    EXPECT_FALSE(task->isActive);
    EXPECT_TRUE(rule->decreaseTime);
}

// The help calls: one per waiting person still there, by voice; the probe is counted in and out.
TEST_F(HelicopterTasksTest, TheAreaTriggerCallsForHelpForThePeopleStillThere) {
    testsupport::SoundGroupLog::Install({"Help_Female1", "Help_Male1", "Help_Male2"});
    MakeHelicopter(kHover);
    GiveLoader(4);
    auto* task = MakeTask<Task_LadderNode>("Ladder");
    task->waitPeopleCount = 4;
    task->peoplePositions = Spots(task->gameObject(), 4);
    Begin(task);
    Frames(1);
    ASSERT_EQ(task->getInList.size(), 4u);
    DestroyImmediate(task->getInList[3]->gameObject());
    int women = 0;
    for (int i = 0; i < 3; ++i) women += !task->getInList[i]->isMale;
    auto* area = Child(task->gameObject(), "Area")->AddComponent<AreaTrigger>();
    area->task_LadderNode = task;
    testsupport::SoundGroupLog::Clear();
    area->OnTriggerEnter(probe->GetComponent<Collider>() ? probe->GetComponent<Collider>() : probe->AddComponent<BoxCollider>());
    EXPECT_EQ(area->hitCount, 1);
    EXPECT_EQ(area->target.get(), probe->transform());
    int female = 0, male = 0;
    for (const auto& s : testsupport::SoundGroupLog::Played()) {
        female += s == "Help_Female1";
        male += s == "Help_Male1" || s == "Help_Male2";
    }
    EXPECT_EQ(female, women);
    EXPECT_EQ(male, 3 - women);
    area->OnTriggerExit(probe->GetComponent<Collider>());
    EXPECT_EQ(area->hitCount, 0);
    EXPECT_FALSE(area->target);
}

// The music dips to a fifth while the probe is inside and comes back when it leaves, but only
// while the playlists' master volume is above 0: with the music off nothing is faded.
TEST_F(HelicopterTasksTest, TheAreaTriggerFadesTheMusicOnlyWhileTheMasterVolumeIsOn) {
    struct Case {
        float master;
        float inside, after;  // the controller's volume 2.5 s after entering, and after leaving
    };
    MakeHelicopter(kHover);
    auto* probeCollider = probe->GetComponent<Collider>() ? probe->GetComponent<Collider>() : probe->AddComponent<BoxCollider>();
    for (const Case c : {Case{1, AreaTrigger::kQuietVolume, 1}, Case{0.5f, AreaTrigger::kQuietVolume, 1}, Case{0, 1, 1}}) {
        auto* music = GameObject::Create(PlaylistController::kObjectName)->AddComponent<PlaylistController>();
        AudioManager::set_playlistMasterVolume(c.master);
        auto* area = GameObject::Create("Area")->AddComponent<AreaTrigger>();
        area->OnTriggerEnter(probeCollider);
        RunFor(2.5);
        EXPECT_FLOAT_EQ(music->playlistVolume, c.inside) << "master " << c.master;
        area->OnTriggerExit(probeCollider);
        RunFor(2.5);
        EXPECT_FLOAT_EQ(music->playlistVolume, c.after) << "master " << c.master;
        EXPECT_EQ(area->hitCount, 0);
        DestroyImmediate(area->gameObject());
        DestroyImmediate(music->gameObject());
    }
    AudioManager::set_playlistMasterVolume(1);
}

// Our physics: a kinematic body parented to a moving point follows it; made dynamic and moved to
// the top level it falls from where it is.
TEST_F(HelicopterTasksTest, AKinematicChildFollowsItsParentAndFallsOnceFreed) {
    auto* carrier = GameObject::Create("Carrier");
    carrier->transform()->set_position(Vector3(0, 10, 0));
    auto* box = GameObject::Create("Box");
    auto* rb = box->AddComponent<Rigidbody>();
    box->AddComponent<BoxCollider>();
    rb->set_isKinematic(true);
    box->transform()->SetParent(carrier->transform(), false);
    box->transform()->set_localPosition(Vector3(0, -2, 0));
    for (int i = 1; i <= 30; ++i) {
        carrier->transform()->set_position(Vector3(0.2f * i, 10, 0));
        Frames(1);
    }
    EXPECT_NEAR(box->transform()->position().x, 6, 1e-3);
    EXPECT_NEAR(box->transform()->position().y, 8, 1e-3);
    rb->set_isKinematic(false);
    box->transform()->SetParent(nullptr, true);
    Frames(1);
    EXPECT_NEAR(box->transform()->position().x, 6, 0.01);
    RunFor(1);
    EXPECT_NEAR(box->transform()->position().x, 6, 0.01);
    EXPECT_LT(box->transform()->position().y, 8 - 3) << "about g/2 in the first second";
}
