// UI events: persistent calls from templates reach methods by name; code listeners belong to an
// owner and never run once it is gone.
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIEvent.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

namespace {

// Drives UI events by screen taps and by direct Invoke, then checks which methods and listeners
// ran and in what order. Receiver's methods append a line with the object's name and the received
// value to one static list, and the persistent-call tests compare that list; the code-listener
// tests record into locals instead. The list outlives a single test, so the fixture empties it in
// SetUp once the engine is up. Most template tests build the same screen, whose button and toggle
// call into a sibling Receiver or a plain object.
std::vector<std::string>& Calls() {
    static std::vector<std::string> c;
    return c;
}

// Each method takes a different parameter form (nothing, int, bool, string, payload pointer), so a
// recorded line shows both that the name was found and that the argument was converted. The
// object's name is read at call time, which lets a test rename a clone's target and tell it from
// the original's.
class Receiver : public MonoBehaviour {
    PR_TYPE(Receiver, MonoBehaviour)
public:
    void Hit() { Calls().push_back(gameObject()->name() + ".Hit"); }
    void HitWith(int n) { Calls().push_back(gameObject()->name() + ".HitWith " + std::to_string(n)); }
    void Flag(bool on) { Calls().push_back(gameObject()->name() + (on ? ".Flag on" : ".Flag off")); }
    void Say(std::string s) { Calls().push_back(gameObject()->name() + ".Say " + s); }
    // A Vector2 event value arrives wrapped in a payload pointer. Only y is recorded, as whole
    // hundredths to avoid comparing float text: 0.25 * 100 gives "25". A null payload is recorded
    // as "none" rather than dereferenced.
    void Moved(Vector2Payload* p) {
        Calls().push_back(gameObject()->name() + ".Moved " +
                          (p ? std::to_string(static_cast<int>(p->value.y * 100)) : "none"));
    }
};

}  // namespace

// The strings are what a call's "method" is matched against, so renaming one breaks the templates
// and AddPersistentCall uses below even though the C++ still compiles. "Nope" must stay
// unregistered, since a test relies on it failing.
PR_REGISTER(Receiver) {
    type.Method("Hit", &Receiver::Hit);
    type.Method("HitWith", &Receiver::HitWith);
    type.Method("Flag", &Receiver::Flag);
    type.Method("Say", &Receiver::Say);
    type.Method("Moved", &Receiver::Moved);
}

class UIEventTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        Calls().clear();
    }
};

// Positions matter to the taps: on the 1280x720 screen the 100x50 button is centred on (640, 360),
// and the toggle, 200 higher, on (640, 560), so neither tap hits the other widget. The Box entry
// names no component, so its call goes to the object itself. The "Nope" entry has a valid target
// and fails only on its method name. The toggle's entry has no "argument", unlike those that pass
// a fixed value.
static const char* kScreen = R"({
  "name": "Screen", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [
    {"name": "Target", "components": [{"type": "RectTransform"}, {"type": "Receiver"}]},
    {"name": "Box", "components": [{"type": "RectTransform"}]},
    {"name": "Ok", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [100, 50]}},
      {"type": "Image"},
      {"type": "Button", "fields": {"onClick": [
        {"target": {"ref": "Screen/Target", "component": "Receiver"}, "method": "Hit"},
        {"target": {"ref": "Screen/Target", "component": "Receiver"}, "method": "HitWith", "argument": 5},
        {"target": {"ref": "Screen/Target", "component": "Receiver"}, "method": "Say", "argument": "hi"},
        {"target": {"ref": "Screen/Box"}, "method": "SetActive", "argument": false},
        {"target": {"ref": "Screen/Target", "component": "Receiver"}, "method": "Nope"}]}}]},
    {"name": "Check", "components": [
      {"type": "RectTransform", "fields": {"anchoredPosition": [0, 200], "sizeDelta": [50, 50]}},
      {"type": "Image"},
      {"type": "Toggle", "fields": {"isOn": false, "onValueChanged": [
        {"target": {"ref": "Screen/Target", "component": "Receiver"}, "method": "Flag"}]}}]}]})";

TEST_F(UIEventTest, PersistentCallsFromATemplateCallMethodsByName) {
    auto t = Template::Parse(kScreen, "screen");
    ASSERT_TRUE(t);
    GameObject* screen = Instantiate(t);
    ASSERT_TRUE(screen);
    auto* button = screen->transform()->Find("Ok")->gameObject()->GetComponent<Button>();
    ASSERT_TRUE(button);
    // The entry for "Nope" is counted too: an unknown method name does not remove the call when
    // the template is loaded.
    EXPECT_EQ(button->onClick().GetPersistentEventCount(), 5);
    Frames(1);
    Tap(Vector2(640, 360));
    // Entries run in template order, with the fixed arguments 5 and "hi" converted to int and
    // string. SetActive on Box leaves no line here, so its effect is checked through activeSelf.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Target.Hit", "Target.HitWith 5", "Target.Say hi"}));
    EXPECT_FALSE(screen->transform()->Find("Box")->gameObject()->activeSelf());
    // A method that is not registered is reported once, naming the type and the method.
    EXPECT_EQ(log.Count("UIEvent: Receiver has no method 'Nope'"), 1);
    // The second tap repeats the three recorded calls, 3 + 3 = 6, while the message about the
    // unknown method stays at one.
    Tap(Vector2(640, 360));
    EXPECT_EQ(log.CountContaining("'Nope'"), 1);
    EXPECT_EQ(Calls().size(), 6u);
    // Without a fixed argument the event's own value is passed on.
    Calls().clear();
    // The toggle starts off, so the first tap passes true and the second false.
    Tap(Vector2(640, 560));
    Tap(Vector2(640, 560));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"Target.Flag on", "Target.Flag off"}));
}

// References inside a cloned tree must point at the clone's own objects. If the copied button
// still held the original's Target, the call would find a destroyed object and nothing would be
// recorded.
TEST_F(UIEventTest, ClonesCallIntoTheirOwnTree) {
    GameObject* screen = Instantiate(Template::Parse(kScreen, "screen"));
    GameObject* copy = Instantiate(screen);
    copy->transform()->Find("Target")->gameObject()->set_name("CopyTarget");
    // The original goes before the tap because both screens have a button at the same point; only
    // the copy is left to answer.
    DestroyImmediate(screen);
    Frames(1);
    Tap(Vector2(640, 360));
    ASSERT_FALSE(Calls().empty());
    EXPECT_EQ(Calls().front(), "CopyTarget.Hit");
}

// The first three entries and the last one lose their target, yet the SetActive entry between them
// still has to run: a dead target skips its own call and does not end the loop. Invoke is called
// directly, so no tap or frame is involved.
TEST_F(UIEventTest, ATargetThatIsGoneIsSkipped) {
    GameObject* screen = Instantiate(Template::Parse(kScreen, "screen"));
    auto* button = screen->transform()->Find("Ok")->gameObject()->GetComponent<Button>();
    DestroyImmediate(screen->transform()->Find("Target")->gameObject());
    button->onClick().Invoke();
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(screen->transform()->Find("Box")->gameObject()->activeSelf());
}

TEST_F(UIEventTest, AListenerWhoseOwnerWasDestroyedNeverRuns) {
    UIEvent<int> event;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    std::vector<std::string> ran;
    event.AddListener(a, [&](int v) { ran.push_back("a" + std::to_string(v)); });
    event.AddListener(b, [&](int v) { ran.push_back("b" + std::to_string(v)); });
    event.AddListener(c, [&](int v) { ran.push_back("c" + std::to_string(v)); });
    // DestroyImmediate takes effect at once, so this listener is already silent for the first
    // Invoke, while the one owned by b hears value 1 and is gone only after the next frame.
    DestroyImmediate(a);
    Destroy(b);           // still alive until the end of the frame, like the object itself
    c->SetActive(false);  // inactive owners still hear
    event.Invoke(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"b1", "c1"}));
    Frames(1);
    ran.clear();
    event.Invoke(2);
    EXPECT_EQ(ran, (std::vector<std::string>{"c2"}));
    // Of three listeners added, the two with destroyed owners no longer count.
    EXPECT_EQ(event.listenerCount(), 1);
    // Without an owner nothing is added.
    EXPECT_EQ(event.AddListener(nullptr, [](int) {}), 0);
    EXPECT_EQ(log.Count("UIEvent.AddListener: a listener needs an owner object"), 1);
}

// A listener added during an Invoke waits for the next one, and a listener removed before its turn
// does not run in the current one.
TEST_F(UIEventTest, ListenersChangedWhileTheEventRunsWaitOrStop) {
    UIEvent<> event;
    GameObject* owner = GameObject::Create("owner");
    std::vector<std::string> ran;
    // Captured by reference, because the first listener is created before the second one's id
    // exists; the id is filled in before Invoke reads it.
    int second = 0;
    event.AddListener(owner, [&] {
        ran.push_back("first");
        event.AddListener(owner, [&] { ran.push_back("added"); });
        event.RemoveListener(second);
    });
    second = event.AddListener(owner, [&] { ran.push_back("second"); });
    event.Invoke();
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    ran.clear();
    event.Invoke();
    // The first listener adds another "added" on this run too, but that one waits again, so the
    // word appears once. Removing the already removed id a second time must do no harm.
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "added"}));
}

// The first listener destroys the object holding the button, and with it the event being run. The
// second belongs to a separate witness object, so it must still be called after that; Invoke
// therefore can't depend on the button staying alive.
TEST_F(UIEventTest, AnEventSurvivesItsOwnerDestroyedDuringIt) {
    Canvas* canvas = MakeCanvas();
    Image* img = MakeImage("B", canvas->transform(), {0, 0}, {100, 100});
    auto* button = img->gameObject()->AddComponent<Button>();
    GameObject* witness = GameObject::Create("witness");
    int after = 0;
    button->onClick().AddListener(button, [button] { DestroyImmediate(button->gameObject()); });
    button->onClick().AddListener(witness, [&] { ++after; });
    Frames(1);
    Tap(Vector2(640, 360));
    EXPECT_EQ(after, 1);
}

TEST_F(UIEventTest, AScrollViewPassesItsPositionAsAPayload) {
    UIEvent<Vector2> event;
    GameObject* go = GameObject::Create("R");
    auto* r = go->AddComponent<Receiver>();
    event.AddPersistentCall(r, "Moved");
    // A fixed argument replaces the event's value, so this int method can sit on a Vector2 event
    // and receives 7.
    event.AddPersistentCall(r, "HitWith", Variant(7));
    event.Invoke(Vector2(0, 0.25f));
    EXPECT_EQ(Calls(), (std::vector<std::string>{"R.Moved 25", "R.HitWith 7"}));
}

// The four entries are broken in different ways: no target, a target path that finds nothing, no
// method, and a number in place of an object. Each gives its own message, and the button itself is
// still created.
TEST_F(UIEventTest, BrokenCallEntriesAreReportedAndSkipped) {
    auto t = Template::Parse(R"({"name": "S", "components": [{"type": "RectTransform"},
        {"type": "Button", "fields": {"onClick": [{"method": "Hit"}, {"target": {"ref": "S/Missing"}, "method": "Hit"},
                                                  {"target": {"ref": "S"}}, 42]}}]})",
                             "broken");
    GameObject* go = Instantiate(t);
    ASSERT_TRUE(go);
    EXPECT_TRUE(log.HasContaining("a persistent call needs a \"target\" reference"));
    EXPECT_TRUE(log.HasContaining("persistent call target not found"));
    EXPECT_TRUE(log.HasContaining("a persistent call needs a \"method\" name"));
    EXPECT_TRUE(log.HasContaining("a persistent call must be an object"));
    auto* b = go->GetComponent<Button>();
    // Two of the four entries stay in the list despite being reported, so the count alone does not
    // tell how many calls can run.
    EXPECT_EQ(b->onClick().GetPersistentEventCount(), 2);
    b->onClick().Invoke();  // targets missing: nothing runs, nothing breaks
    EXPECT_TRUE(Calls().empty());
}
