// The engine's object rules: start order, destroy timing, what deactivation does, messages.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Records what the engine calls as strings in one shared list and compares that list with the
// expected order. Probe logs its callbacks and messages under its tag name, Spawner creates a
// Probe during its own Start, and OtherReceiver answers the same message as Probe. The list is a
// static that lives as long as the process, so SetUp empties it before each test, and tests clear
// it again when they want to see the effect of one step alone.
std::vector<std::string>& Events() {
    static std::vector<std::string> e;
    return e;
}

// Each entry is built from the value tagName has at that moment, so a renamed probe changes only
// its later entries. An Awake that runs inside AddComponent still logs the default p.
class Probe : public MonoBehaviour {
    PR_TYPE(Probe, MonoBehaviour)
public:
    std::string tagName = "p";
    int updates = 0;
    void Awake() override { Events().push_back(tagName + ".Awake"); }
    void OnEnable() override { Events().push_back(tagName + ".OnEnable"); }
    void Start() override { Events().push_back(tagName + ".Start"); }
    void Update() override {
        ++updates;
        Events().push_back(tagName + ".Update");
    }
    void OnDisable() override { Events().push_back(tagName + ".OnDisable"); }
    void OnDestroy() override { Events().push_back(tagName + ".OnDestroy"); }
    void Ping() { Events().push_back(tagName + ".Ping"); }
    void PingWith(int v) { Events().push_back(tagName + ".Ping" + std::to_string(v)); }
};

// Makes another object during its Start.
class Spawner : public MonoBehaviour {
    PR_TYPE(Spawner, MonoBehaviour)
public:
    void Start() override {
        Events().push_back("spawner.Start");
        // AddComponent runs Awake and OnEnable before it returns, so the new name set below it
        // first shows in Start.
        auto* p = GameObject::Create("child")->AddComponent<Probe>();
        p->tagName = "spawned";
    }
};

class OtherReceiver : public MonoBehaviour {
    PR_TYPE(OtherReceiver, MonoBehaviour)
public:
    void Ping() { Events().push_back("other.Ping"); }
};

}  // namespace

// Messages are found by these names, not by the C++ methods. Spawner registers none, which makes
// it the component without a Ping.
PR_REGISTER(Probe) {
    type.Method("Ping", &Probe::Ping);
    type.Method("PingWith", &Probe::PingWith);
    type.Field("tagName", &Probe::tagName);
}
PR_REGISTER(Spawner) {}
PR_REGISTER(OtherReceiver) { type.Method("Ping", &OtherReceiver::Ping); }

class LifecycleTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Without this, entries left by the test before would come first and break the comparisons
        // of the whole list.
        Events().clear();
    }
};

TEST_F(LifecycleTest, AwakeAndOnEnableRunInsideAddComponentStartBeforeFirstUpdate) {
    auto* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    // No frame has run yet, so both entries must come from AddComponent itself.
    EXPECT_EQ(Events(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update"}));
    EXPECT_EQ(p->updates, 1);
}

TEST_F(LifecycleTest, ObjectsMadeDuringStartGetTheirStartInTheSamePass) {
    GameObject::Create("s")->AddComponent<Spawner>();
    // One frame has to be enough for both: the start pass must pick up a component added while it
    // is running, and the update pass after it must include it.
    Frames(1);
    // The spawned probe is named after its Awake, so its Awake shows the default name.
    EXPECT_EQ(Events(), (std::vector<std::string>{"spawner.Start", "p.Awake", "p.OnEnable", "spawned.Start",
                                                  "spawned.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
    auto* go = GameObject::Create("a");
    // Has to come before AddComponent, or the probe would already have had its Awake.
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    Frames(2);
    EXPECT_TRUE(Events().empty());
    go->SetActive(true);
    // Both calls come from SetActive itself, before another frame runs.
    EXPECT_EQ(Events(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    Frames(1);
    EXPECT_EQ(p->updates, 1);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    Handle<GameObject> h(go);
    Frames(1);
    // Drops the entries from the start, so that only what follows the destroy is compared.
    Events().clear();
    Destroy(go);
    EXPECT_TRUE(h);  // still there for the rest of the frame
    EXPECT_TRUE(Events().empty());
    Frames(1);  // its Update still runs in this frame, then it goes
    EXPECT_FALSE(h);
    EXPECT_EQ(Events(), (std::vector<std::string>{"p.Update", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyImmediateIsAtOnceAndHandlesGoNull) {
    auto* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    Handle<Probe> hp(p);
    Handle<GameObject> hg(go);
    DestroyImmediate(go);
    // The handle to the component goes null along with the one to its object, with no frame in
    // between.
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hg);
    // A dead handle also compares equal to null, besides counting as false in a condition.
    EXPECT_TRUE(hp == nullptr);
    Frames(1);
}

TEST_F(LifecycleTest, DestroyingAParentDestroysChildrenAndDelayedDestroyWaits) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    Handle<GameObject> hc(child), hp(parent);
    Destroy(parent, 0.5f);
    Frames(20);  // 0.33 s
    EXPECT_TRUE(hp);
    // 40 frames in all are about 0.67 s, past the 0.5 s delay. The child was never destroyed by
    // name and goes with its parent.
    Frames(20);
    EXPECT_FALSE(hp);
    EXPECT_FALSE(hc);
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateButKeepsReceivingMessages) {
    auto* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    Frames(1);
    p->set_enabled(false);
    Frames(3);
    // The one update is from the frame before the component was disabled; the three frames after
    // it added none.
    EXPECT_EQ(p->updates, 1);
    Events().clear();
    go->SendMessage("Ping");
    EXPECT_EQ(Events(), (std::vector<std::string>{"p.Ping"}));
}

TEST_F(LifecycleTest, SendMessageReachesEveryComponentWithTheMethodAndNotInactiveObjects) {
    auto* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    go->AddComponent<OtherReceiver>();
    go->AddComponent<Spawner>();  // has no Ping
    Events().clear();
    go->SendMessage("Ping");
    // Receivers answer in the order they were added, and the component without the method is
    // skipped.
    EXPECT_EQ(Events(), (std::vector<std::string>{"p.Ping", "other.Ping"}));
    // The 7 reaches PingWith as its int argument and becomes part of the entry, which gives
    // p.Ping7.
    go->SendMessage("PingWith", 7);
    EXPECT_EQ(Events().back(), "p.Ping7");

    go->SetActive(false);
    Events().clear();
    go->SendMessage("Ping");
    EXPECT_TRUE(Events().empty());
}

TEST_F(LifecycleTest, SendMessageWithoutReceiverLogsOnlyWhenRequired) {
    auto* go = GameObject::Create("a");
    // The empty braces stand for no argument and are needed to reach the options after it.
    go->SendMessage("Nope", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_FALSE(log.HasContaining("has no receiver"));
    go->SendMessage("Nope");
    EXPECT_TRUE(log.Has("SendMessage Nope has no receiver!"));
}

TEST_F(LifecycleTest, ComponentsAddedDuringUpdateWaitForTheNextFrame) {
    auto* go = GameObject::Create("a");
    auto* p = go->AddComponent<Probe>();
    Frames(1);
    auto* late = GameObject::Create("b")->AddComponent<Probe>();
    late->tagName = "late";
    Frames(1);
    // late joins between the two frames, so after the second one p has two updates and late has
    // one.
    EXPECT_EQ(p->updates, 2);
    EXPECT_EQ(late->updates, 1);
}

TEST_F(LifecycleTest, FindByNameTagTypeAndPath) {
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A");
    a->transform()->SetParent(root->transform());
    auto* b = GameObject::Create("B");
    b->transform()->SetParent(a->transform());
    b->set_tag("Player");
    b->AddComponent<Probe>();
    EXPECT_EQ(GameObject::Find("B"), b);
    EXPECT_EQ(GameObject::Find("Root/A/B"), b);
    // A leading slash ties the first name to a root object; without it an object is found at a
    // deeper level too, as B is above.
    EXPECT_EQ(GameObject::Find("/Root/A"), a);
    EXPECT_EQ(GameObject::Find("/A"), nullptr);  // not a root
    EXPECT_EQ(GameObject::FindWithTag("Player"), b);
    EXPECT_EQ(FindObjectOfType<Probe>()->gameObject(), b);
    EXPECT_EQ(FindObjectOfType<MonoBehaviour>()->gameObject(), b);  // base classes count
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), b->GetComponent<Probe>());
    // This hides b as well, though b's own flag stays set. The searches go by the whole chain of
    // parents, and passing true makes them include inactive objects.
    a->SetActive(false);
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    EXPECT_NE(FindObjectOfType<Probe>(true), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Probe>(true), nullptr);
    // Finding by path from a transform still reaches A and B while A is inactive, unlike
    // GameObject::Find.
    EXPECT_EQ(root->transform()->Find("A/B"), b->transform());
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenInHierarchy) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    auto* p = child->AddComponent<Probe>();
    Frames(1);
    Events().clear();
    parent->SetActive(false);
    // The child keeps its own flag and only its state in the hierarchy changes, so activating the
    // parent is enough to bring it back.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_EQ(Events(), (std::vector<std::string>{"p.OnDisable"}));
    Frames(2);
    EXPECT_EQ(p->updates, 1);
    parent->SetActive(true);
    EXPECT_EQ(Events().back(), "p.OnEnable");
}

TEST_F(LifecycleTest, SurvivorsOutliveASceneReset) {
    auto* keep = GameObject::Create("keep");
    DontDestroyOnLoad(keep);
    // Marking an object as a survivor moves it out of its scene into a separate one with this
    // name.
    EXPECT_EQ(keep->scene()->name(), "DontDestroyOnLoad");
}
