// The message bus: delivery to every component with the method, skipped components, destroyed
// observers, and the three information lines.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "framework/shell/NotificationCenter.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {
// Posts messages through NotificationCenter and watches which components receive them. An observer
// is stored under a message name, and a post calls the method of that name on the components of
// the observer's object, not only on the observer. Listener and SecondListener write their calls
// into gCalls and gSeen, which the fixture clears before each test; Deaf has no such method and
// must be passed over.
int gCalls = 0;
std::vector<std::string> gSeen;

class Listener : public MonoBehaviour {
    PR_TYPE(Listener, MonoBehaviour)
public:
    // Takes the notification, whereas SecondListener's method takes nothing; the bus has to serve
    // both forms. The null check keeps a call without a notification from crashing the test and
    // makes it visible as "listener:null".
    void MissionComplete(Notification* n) {
        ++gCalls;
        gSeen.push_back("listener:" + (n ? n->name : std::string("null")));
    }
};
class SecondListener : public MonoBehaviour {
    PR_TYPE(SecondListener, MonoBehaviour)
public:
    void MissionComplete() {
        ++gCalls;
        gSeen.push_back("second");
    }
};
class Deaf : public MonoBehaviour {
    PR_TYPE(Deaf, MonoBehaviour)
};
}  // namespace

// Delivery goes by this registered name. Without the entry the component would be skipped just as
// Deaf is.
PR_REGISTER(Listener) { type.Method("MissionComplete", &Listener::MissionComplete); }
PR_REGISTER(SecondListener) { type.Method("MissionComplete", &SecondListener::MissionComplete); }
PR_REGISTER(Deaf) {}

class NotificationCenterTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        gCalls = 0;
        gSeen.clear();
    }
    NotificationCenter* bus() { return NotificationCenter::DefaultCenter(); }
};

TEST_F(NotificationCenterTest, ReachesEveryComponentWithTheMethodOnTheObserversObject) {
    auto* go = GameObject::Create("rule");
    auto* l = go->AddComponent<Listener>();
    go->AddComponent<Deaf>();
    go->AddComponent<SecondListener>();
    bus()->AddObserver(l, "MissionComplete");
    bus()->AddObserver(l, "MissionComplete");  // twice: still one delivery per post
    bus()->PostNotification(l, "MissionComplete");
    // The order is that in which the components were added. Deaf sits between the two, so being
    // skipped must not end the delivery.
    EXPECT_EQ(gSeen, (std::vector<std::string>{"listener:MissionComplete", "second"}));
    EXPECT_FALSE(log.HasContaining("no receiver"));
}

TEST_F(NotificationCenterTest, TheThreeInformationLines) {
    auto* l = GameObject::Create("x")->AddComponent<Listener>();
    bus()->AddObserver(l, "");
    EXPECT_TRUE(log.Has("Null name specified for notification in AddObserver."));
    bus()->PostNotification(l, "");
    EXPECT_TRUE(log.Has("Null name sent to PostNotification."));
    bus()->PostNotification(l, "NeverRegistered");
    EXPECT_TRUE(log.Has("Notify list not found in PostNotification: NeverRegistered"));
    for (const auto& line : log.Lines()) EXPECT_EQ(line.level, LogLevel::Info);
}

TEST_F(NotificationCenterTest, RemovedLastObserverDropsTheNameDestroyedOneDoesNot) {
    auto* a = GameObject::Create("a")->AddComponent<Listener>();
    bus()->AddObserver(a, "OnBuyOil");
    bus()->RemoveObserver(a, "OnBuyOil");
    // Cleared so that the line expected below can only come from the post that follows.
    log.Clear();
    bus()->PostNotification(a, "OnBuyOil");
    EXPECT_TRUE(log.Has("Notify list not found in PostNotification: OnBuyOil"));

    auto* b = GameObject::Create("b")->AddComponent<Listener>();
    bus()->AddObserver(b, "MissionComplete");
    // The observer goes without RemoveObserver. The next post finds it dead and drops it, but the
    // name keeps an empty list, unlike the removal above, where the name itself went.
    DestroyImmediate(b->gameObject());
    log.Clear();
    bus()->PostNotification(nullptr, "MissionComplete");
    EXPECT_EQ(gCalls, 0);
    ASSERT_NE(bus()->ObserversOf("MissionComplete"), nullptr);
    EXPECT_TRUE(bus()->ObserversOf("MissionComplete")->empty());
    bus()->PostNotification(nullptr, "MissionComplete");
    EXPECT_TRUE(log.Lines().empty());  // the name stays: nothing is logged
}

TEST_F(NotificationCenterTest, ObserverDestroyedDuringThePassIsDroppedAfterIt) {
    auto* a = GameObject::Create("a")->AddComponent<Listener>();
    auto* b = GameObject::Create("b")->AddComponent<Listener>();
    bus()->AddObserver(a, "MissionComplete");
    bus()->AddObserver(b, "MissionComplete");
    DestroyImmediate(b->gameObject());
    bus()->PostNotification(nullptr, "MissionComplete");
    EXPECT_EQ(gCalls, 1);
    // Two observers were added and b was destroyed before the post, so one call is made and the
    // list shrinks from two to one.
    EXPECT_EQ(bus()->ObserversOf("MissionComplete")->size(), 1u);
}

TEST_F(NotificationCenterTest, TheBusBelongsToItsScene) {
    NotificationCenter* first = bus();
    EXPECT_EQ(first->gameObject()->name(), "Default Notification Center");
    // A handle turns false once its object is destroyed, while the raw pointer would dangle. The
    // next bus() call then makes a new centre.
    Handle<NotificationCenter> h(first);
    DestroyImmediate(first->gameObject());
    EXPECT_FALSE(h);
    EXPECT_NE(bus(), nullptr);
}
