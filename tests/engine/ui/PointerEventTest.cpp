// Pointer events: presses, clicks and drags reach the right element (top of the draw order,
// respecting masks, canvas groups, raycast targets, disabled widgets and inactive objects).
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask2D.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

namespace {

// Feeds made-up pointer input into the UI and checks who reacts, through click counters on buttons
// or through the names collected in this log. Tests build overlapping elements, run a frame and
// then tap, drag, hover or scroll at points given by At. The input goes through Tap, Drag or
// ui::PointerInput and is handled as frames run. The log is a single static vector shared by the
// tests and both probe classes, so SetUp empties it, and tests clear it again between steps when
// they compare counts or whole sequences.
std::vector<std::string>& Events() {
    static std::vector<std::string> e;
    return e;
}

// Records every pointer event it gets as "<object>.<event>".
class PointerProbe : public MonoBehaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
    PR_TYPE(PointerProbe, MonoBehaviour)
public:
    int clickCount = 0;
    // lastDelta is written by both drags and scrolls, so a test has to read it before sending the
    // other kind.
    Vector2 lastDelta, pressPosition, lastPosition;
    void Log(const char* what) { Events().push_back(gameObject()->name() + "." + what); }
    void OnPointerDown(PointerEventData&) override { Log("down"); }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
    void OnPointerClick(PointerEventData& e) override {
        Log("click");
        // Copied out because the event data is passed by reference for the call, while the tests
        // look at it later.
        clickCount = e.clickCount();
    }
    void OnPointerEnter(PointerEventData&) override { Log("enter"); }
    void OnPointerExit(PointerEventData&) override { Log("exit"); }
    void OnBeginDrag(PointerEventData& e) override {
        Log("begindrag");
        // Taken when the drag begins, so a test can compare the point of the press with the later
        // positions.
        pressPosition = e.pressPosition();
    }
    void OnDrag(PointerEventData& e) override {
        Log("drag");
        lastDelta = e.delta();
        lastPosition = e.position();
    }
    void OnEndDrag(PointerEventData&) override { Log("enddrag"); }
    void OnScroll(PointerEventData& e) override {
        Log("scroll");
        lastDelta = e.scrollDelta();
    }
};

// Only clicks: drags go to whatever is above it.
class ClickProbe : public MonoBehaviour, public IPointerClickHandler {
    PR_TYPE(ClickProbe, MonoBehaviour)
public:
    void OnPointerClick(PointerEventData&) override { Events().push_back(gameObject()->name() + ".click"); }
};

}  // namespace

PR_REGISTER(PointerProbe) {}
PR_REGISTER(ClickProbe) {}

class PointerEventTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The log outlives a single test and would still hold the events of the one before.
        Events().clear();
        canvas = MakeCanvas();
    }
    // A clickable image that records its events.
    PointerProbe* Probe(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
        Image* img = MakeImage(name, parent, pos, size);
        // The image gives the object an area to hit, and the probe on the same object receives the
        // events.
        return img->gameObject()->AddComponent<PointerProbe>();
    }
    Button* MakeButton(const std::string& name, Transform* parent, Vector2 pos, Vector2 size, int* clicks) {
        Image* img = MakeImage(name, parent, pos, size);
        auto* b = img->gameObject()->AddComponent<Button>();
        // The listener keeps the address of the caller's counter, so that variable has to outlive
        // the button's last click.
        b->onClick().AddListener(b, [clicks] { ++*clicks; });
        return b;
    }
    // The screen point at the canvas's local position p (the canvas centre is (640, 360)).
    static Vector2 At(float x, float y) { return Vector2(640 + x, 360 + y); }
    Canvas* canvas = nullptr;
};

TEST_F(PointerEventTest, TheLaterSiblingOnTopGetsTheClick) {
    int a = 0, b = 0;
    MakeButton("A", canvas->transform(), {0, 0}, {200, 100}, &a);
    MakeButton("B", canvas->transform(), {100, 0}, {200, 100}, &b);
    Frames(1);
    // A covers x from -100 to 100 and B from 0 to 200, so 50 lies on both.
    Tap(At(50, 0));  // both
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    Tap(At(-80, 0));  // A only
    EXPECT_EQ(a, 1);
    Tap(At(300, 0));  // neither
    EXPECT_EQ(a + b, 2);
    // Moving A to the end of the list puts it on top.
    canvas->transform()->Find("A")->SetAsLastSibling();
    // Gives the new sibling order a frame to take effect before the next tap.
    Frames(1);
    Tap(At(50, 0));
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST_F(PointerEventTest, CanvasSortingOrderComesBeforeHierarchyOrder) {
    int low = 0, high = 0, nested = 0;
    Canvas* front = MakeCanvas("Front", 5);  // made first, drawn last
    Canvas* back = MakeCanvas("Back", 0);
    MakeButton("High", front->transform(), {0, 0}, {100, 100}, &high);
    MakeButton("Low", back->transform(), {0, 0}, {300, 300}, &low);
    Frames(1);
    Tap(At(0, 0));
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
    // 120 is past the edge of High at 50 but within Low, which reaches to 150. The front canvas
    // stops pointers just where it has a graphic.
    Tap(At(120, 0));
    EXPECT_EQ(low, 1);
    // A nested canvas that overrides sorting lifts its part above the front canvas.
    RectTransform* popup = MakeRect("Popup", back->transform(), {0, 0}, {50, 50});
    auto* popupCanvas = popup->gameObject()->AddComponent<Canvas>();
    // Without this the nested canvas would be sorted along with its parent, and its 10 would not
    // lift it over the front canvas with its 5.
    popupCanvas->set_overrideSorting(true);
    popupCanvas->set_sortingOrder(10);
    MakeButton("Nested", popup, {0, 0}, {50, 50}, &nested);
    Frames(1);
    Tap(At(0, 0));
    EXPECT_EQ(nested, 1);
    // High is still under the tap but no longer on top, so its count stays.
    EXPECT_EQ(high, 1);
    EXPECT_GT(popupCanvas->renderOrder(), front->renderOrder());
}

TEST_F(PointerEventTest, GraphicsThatDoNotTakePointersLetThemThrough) {
    int under = 0;
    MakeButton("Under", canvas->transform(), {0, 0}, {200, 200}, &under);
    // The glass has no handler of its own. It still keeps presses from the button, because the
    // topmost graphic is chosen first and handlers are looked for afterwards.
    Image* glass = MakeImage("Glass", canvas->transform(), {0, 0}, {200, 200});
    Frames(1);
    Tap(At(0, 0));
    EXPECT_EQ(under, 0);  // an image on top catches it, even fully transparent
    glass->set_color(Color(1, 1, 1, 0));
    Tap(At(0, 0));
    EXPECT_EQ(under, 0);
    glass->set_raycastTarget(false);
    Tap(At(0, 0));
    EXPECT_EQ(under, 1);
    // Each switch is turned back before the next is tried, so every tap tests one reason for being
    // let through.
    glass->set_raycastTarget(true);
    glass->gameObject()->SetActive(false);
    Tap(At(0, 0));
    EXPECT_EQ(under, 2);
    glass->gameObject()->SetActive(true);
    glass->set_enabled(false);
    Tap(At(0, 0));
    EXPECT_EQ(under, 3);
}

TEST_F(PointerEventTest, CanvasGroupsBlockOrPassPointers) {
    int under = 0, inside = 0;
    MakeButton("Under", canvas->transform(), {0, 0}, {300, 300}, &under);
    RectTransform* panel = MakeRect("Panel", canvas->transform(), {0, 0}, {200, 200});
    // The panel has no graphic and catches nothing itself; the group acts through the button
    // inside it.
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Button* button = MakeButton("Inside", panel, {0, 0}, {100, 100}, &inside);
    Frames(1);
    Tap(At(0, 0));
    EXPECT_EQ(inside, 1);
    // Not interactable: the button is disabled, and still shields what is under it.
    group->set_interactable(false);
    Tap(At(0, 0));
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(under, 0);
    // The button's own flag is untouched, so the answer includes the groups above it.
    EXPECT_FALSE(button->IsInteractable());
    // Not blocking: pointers pass through the whole group.
    group->set_interactable(true);
    group->set_blocksRaycasts(false);
    Tap(At(0, 0));
    EXPECT_EQ(inside, 1);
    // The press falls through Inside to the button below it.
    EXPECT_EQ(under, 1);
    // A group below that ignores its parents takes pointers again.
    auto* inner = button->gameObject()->AddComponent<CanvasGroup>();
    // The outer group still passes pointers through. The button now follows its own group alone,
    // which blocks them.
    inner->set_ignoreParentGroups(true);
    Tap(At(0, 0));
    EXPECT_EQ(inside, 2);
}

TEST_F(PointerEventTest, ADisabledButtonTakesThePressButDoesNotClick) {
    int under = 0, top = 0;
    MakeButton("Under", canvas->transform(), {0, 0}, {300, 300}, &under);
    Button* b = MakeButton("Top", canvas->transform(), {0, 0}, {100, 100}, &top);
    b->set_interactable(false);
    Frames(1);
    Tap(At(0, 0));
    EXPECT_EQ(top, 0);
    // The disabled button's image still takes the hit, so the press does not fall through to the
    // one below.
    EXPECT_EQ(under, 0);
    b->set_interactable(true);
    Tap(At(0, 0));
    EXPECT_EQ(top, 1);
}

TEST_F(PointerEventTest, MasksClipHitsToTheirRectangle) {
    int clicks = 0;
    RectTransform* viewport = MakeRect("Viewport", canvas->transform(), {0, 0}, {100, 100});
    viewport->gameObject()->AddComponent<RectMask2D>();
    MakeButton("Big", viewport, {0, 0}, {400, 400}, &clicks);
    Frames(1);
    // The button reaches 200 units from the centre, the mask just 50. At 150 the tap hits the
    // button's rectangle but not the part the mask leaves over.
    Tap(At(150, 0));  // on the button, outside the mask
    EXPECT_EQ(clicks, 0);
    Tap(At(40, -40));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventTest, PressEnterClickAndExitComeInOrder) {
    PointerProbe* p = Probe("P", canvas->transform(), {0, 0}, {100, 100});
    Frames(1);
    Tap(At(0, 0));
    // The exit belongs to the tap as well: once the finger is lifted, nothing points at the
    // element any more.
    EXPECT_EQ(Events(), (std::vector<std::string>{"P.enter", "P.down", "P.up", "P.click", "P.exit"}));
    EXPECT_EQ(p->clickCount, 1);
    // A second tap soon after counts as a double click.
    Frames(3);
    Tap(At(0, 0));
    EXPECT_EQ(p->clickCount, 2);
    // Released elsewhere: no click.
    Events().clear();
    ui::PointerInput::Down(0, At(0, 0));
    Frames(1);
    // P still gets the "up" because it took the press, but the pointer is no longer over it, so
    // the click is missing.
    ui::PointerInput::Up(0, At(300, 0));
    Frames(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"P.enter", "P.down", "P.up", "P.exit"}));
    // A cancelled touch does not click either.
    Events().clear();
    ui::PointerInput::Down(0, At(0, 0));
    // The press and its cancellation arrive in the same frame. Just the absence of a click is
    // checked, not the other events.
    ui::PointerInput::Cancel(0, At(0, 0));
    Frames(1);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "P.click"), 0);
}

TEST_F(PointerEventTest, ClicksBubbleUpToTheNearestHandler) {
    // The parent has no graphic and cannot be hit itself. The tap lands on the icon, which has no
    // handler, and the search goes up from there.
    RectTransform* parent = MakeRect("Parent", canvas->transform(), {0, 0}, {200, 200});
    parent->gameObject()->AddComponent<ClickProbe>();
    MakeImage("Icon", parent, {0, 0}, {50, 50});
    Frames(1);
    Tap(At(0, 0));
    EXPECT_EQ(Events(), (std::vector<std::string>{"Parent.click"}));
}

TEST_F(PointerEventTest, DragsStartPastTheThresholdAndCancelTheClick) {
    PointerProbe* p = Probe("P", canvas->transform(), {0, 0}, {400, 400});
    Frames(1);
    Drag(At(0, 0), At(6, 0), 3);  // under the 10 pixel threshold
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "P.begindrag"), 0);
    // The pointer moved 6 pixels in all, so this still counts as a tap.
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "P.click"), 1);
    Events().clear();
    Drag(At(0, 0), At(100, 50), 5);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "P.begindrag"), 1);
    // A lower bound for the five steps, so the test does not depend on whether the step that
    // starts the drag also sends a drag event.
    EXPECT_GE(std::count(Events().begin(), Events().end(), "P.drag"), 4);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "P.enddrag"), 1);
    // The original press is reported, not the point where the threshold was passed.
    EXPECT_EQ(p->pressPosition, At(0, 0));
    // The way of (100, 50) in five steps gives (20, 10) for each.
    EXPECT_EQ(p->lastDelta, Vector2(20, 10));
    EXPECT_EQ(p->lastPosition, At(100, 50));
    // The drag handler is the same object, so the click is still eligible.
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "P.click"), 1);

    // A button inside a draggable area loses its click once the area starts dragging.
    int clicks = 0;
    // The button is a child of the probe and has the press, while the drag goes to the probe above
    // it. Unlike before, the two are different objects, and that costs the button its click.
    MakeButton("B", p->transform(), {0, 0}, {100, 100}, &clicks);
    Frames(1);
    Events().clear();
    Drag(At(0, 0), At(0, 60), 4);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "P.begindrag"), 1);
    EventSystem* es = EventSystem::current();
    ASSERT_TRUE(es);
    EXPECT_EQ(es->pixelDragThreshold, 10);
}

TEST_F(PointerEventTest, HoverAndScrollGoToWhatIsUnderTheMouse) {
    PointerProbe* p = Probe("P", canvas->transform(), {0, 0}, {100, 100});
    Frames(1);
    // Starts beside the element, so that moving onto it is a real change and gives exactly one
    // enter.
    ui::PointerInput::Hover(At(300, 0));
    Frames(1);
    ui::PointerInput::Hover(At(0, 0));
    Frames(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"P.enter"}));
    EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject());
    ui::PointerInput::Scroll(At(0, 0), Vector2(0, 2));
    Frames(1);
    EXPECT_EQ(Events().back(), "P.scroll");
    EXPECT_EQ(p->lastDelta, Vector2(0, 2));
    // The object moving away from a still mouse is an exit too.
    static_cast<RectTransform*>(p->transform())->set_anchoredPosition(Vector2(400, 0));
    // No input is sent here; the frame alone has to compare the still mouse with the new layout.
    // The element now covers x from 350 to 450.
    Frames(1);
    EXPECT_EQ(Events().back(), "P.exit");
    EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject());
}

TEST_F(PointerEventTest, AHandlerMayDestroyWhatItWasCalledOn) {
    int clicks = 0;
    Button* b = MakeButton("Gone", canvas->transform(), {0, 0}, {100, 100}, &clicks);
    // Added after the counting listener from MakeButton, so the click is counted before the object
    // goes. The button and its listeners disappear while the button is still calling them.
    b->onClick().AddListener(b, [b] { DestroyImmediate(b->gameObject()); });
    Frames(1);
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);
    // DestroyImmediate does not wait for the end of the frame, so the object cannot be found any
    // more.
    EXPECT_EQ(GameObject::Find("Gone"), nullptr);
    // Input has to cope with the former target being gone, and the counter must not move again.
    Tap(At(0, 0));
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEventTest, TheEventSystemIsMadeOnDemandAndSurvivesNothing) {
    // Asking for the current event system does not create one.
    EXPECT_EQ(EventSystem::current(), nullptr);
    Frames(2);
    EXPECT_EQ(EventSystem::current(), nullptr);  // no input yet: nothing made
    Tap(At(0, 0));
    ASSERT_NE(EventSystem::current(), nullptr);
    EXPECT_EQ(EventSystem::current()->gameObject()->name(), "EventSystem");
    Tap(At(0, 0));
    // The second tap uses the event system made by the first.
    EXPECT_EQ(FindObjectsOfType<EventSystem>().size(), 1u);
}
