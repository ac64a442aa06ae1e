// The drop-down list built from a template: filling (reuse, create, destroy), values and their
// change event, enumerations, layout per direction, folding with its lift to the top and its
// animation times, taps on the display, the elements and the mask, and the guarded cases.
#include <algorithm>
#include <cmath>

#include "engine/core/Template.h"
#include "engine/tween/DOTween.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ports/InterstitialAdPosition.h"
#include "framework/uikit/DropDownItem.h"
#include "tests/framework/uikit/UikitTest.h"

using namespace engine;
using ui::PointerInput;
using PromotSystem::InterstitialAdPosition;

// Listed out of order on purpose: the list comes out by value.
PR_ENUM_NAMES(PromotSystem::InterstitialAdPosition, {4, "GameComplete"}, {1, "SplashScreen"}, "GamePlay", "GamePause",
              {6, "ExitDialog"}, {5, "GameFail"})

namespace {

// A screen with a drop-down 200x40 centred at (640, 560): a display element, an arrow, a mask and
// a menu holding the list and its 150x30 element template.
const char* kScreen = R"({
  "name": "Screen", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
  "children": [
    {"name": "Before", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [10, 10]}}]},
    {"name": "DropDown", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [200, 40], "anchoredPosition": [0, 200]}},
      {"type": "DropDownItem", "fields": {
        "selectValue": {"ref": "Screen/DropDown/Display", "component": "DropDownItemElement"},
        "itemPrefab": {"ref": "Screen/DropDown/Menu/List/Template", "component": "DropDownItemElement"},
        "itemButtonRoot": {"ref": "Screen/DropDown/Menu/List", "component": "RectTransform"},
        "menuBgMask": {"ref": "Screen/DropDown/Mask", "component": "RectTransform"},
        "_menuRoot": {"ref": "Screen/DropDown/Menu", "component": "RectTransform"},
        "foldArrowFlag": {"ref": "Screen/DropDown/Arrow", "component": "RectTransform"},
        "direction": "Down"}}],
      "children": [
        {"name": "Mask", "active": false, "components": [
          {"type": "RectTransform"}, {"type": "Image", "fields": {"color": [0, 0, 0, 0.3]}},
          {"type": "Button", "fields": {"onClick": [
            {"target": {"ref": "Screen/DropDown", "component": "DropDownItem"}, "method": "ToggleFold"}]}}]},
        {"name": "Display", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [200, 40]}}, {"type": "Image"},
          {"type": "DropDownItemElement", "fields": {
            "elementText": {"ref": "Screen/DropDown/Display/Label", "component": "Text"},
            "toggleEvent": [{"target": {"ref": "Screen/DropDown", "component": "DropDownItem"},
                             "method": "ToggleFold"}]}}],
          "children": [{"name": "Label", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {"type": "Text", "fields": {"raycastTarget": false}}]}]},
        {"name": "Arrow", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [20, 20], "anchoredPosition": [80, 0]}}]},
        {"name": "Menu", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [200, 40]}}],
          "children": [{"name": "List", "components": [{"type": "RectTransform"}, {"type": "CanvasGroup"}],
            "children": [{"name": "Template", "components": [
              {"type": "RectTransform", "fields": {"sizeDelta": [150, 30]}}, {"type": "Image"},
              {"type": "DropDownItemElement", "fields": {
                "checkImage": {"ref": "Screen/DropDown/Menu/List/Template/Check", "component": "Image"},
                "elementText": {"ref": "Screen/DropDown/Menu/List/Template/Label", "component": "Text"}}}],
              "children": [
                {"name": "Check", "components": [
                  {"type": "RectTransform", "fields": {"sizeDelta": [10, 10]}},
                  {"type": "Image", "fields": {"raycastTarget": false}}]},
                {"name": "Label", "components": [
                  {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                  {"type": "Text", "fields": {"raycastTarget": false}}]}]}]}]}]},
    {"name": "After", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [10, 10]}}]}]
})";

// The order matters to the tests: the first entry is the fallback selection, "Garage" is index 2
// and "ingame" is index 3, which the flag checks and the tap coordinates rely on.
const std::vector<std::string> kScenes = {"Spalsh_ZRV", "Cover", "Garage", "ingame", "Loading"};

}  // namespace

// Fixture that builds a new screen from the template text for each test and finds the drop-down in
// it. The listener is attached before any fill, so the recorded changes show both which values
// were announced and which fills stayed silent. The helpers read the live state of the list on
// every call, so they can be used again after a refill.
class DropDownItemTest : public uikittest::UikitTest {
protected:
    void SetUp() override {
        UikitTest::SetUp();
        screen = Instantiate(Template::Parse(kScreen, "dropdown screen"));
        ASSERT_NE(screen, nullptr);
        dropDown = screen->transform()->Find("DropDown")->gameObject()->GetComponent<DropDownItem>();
        ASSERT_NE(dropDown, nullptr);
        // Value() is read inside the callback, so a recorded entry also shows that the new value
        // was already in place when the event was raised.
        dropDown->ValueChangeEvent.AddListener(dropDown, [this](DropDownItem* d) {
            changes.push_back(d->Value());
            EXPECT_EQ(d, dropDown);
        });
    }
    // A destroyed element shows up as "<dead>" instead of being dereferenced, so a comparison with
    // the expected labels fails readably.
    std::vector<std::string> Labels() const {
        std::vector<std::string> out;
        for (auto& h : dropDown->itemButtons) out.push_back(h ? h->text() : "<dead>");
        return out;
    }
    // A destroyed element counts as off, which keeps the result the same length as the list of
    // elements.
    std::vector<bool> OnFlags() const {
        std::vector<bool> out;
        for (auto& h : dropDown->itemButtons) out.push_back(h && h->isOn());
        return out;
    }
    RectTransform* List() const { return dropDown->itemButtonRoot.get(); }
    Transform* Child(const std::string& path) const { return screen->transform()->Find(path); }
    // Length of the fold or unfold scaling now running on the list, or -1 if there is none, which
    // no expected duration can match. The fade targets the CanvasGroup instead, so it is not found
    // here.
    float ScaleTweenDuration() const {
        auto tweens = DOTween::TweensByTarget(List());
        return tweens.empty() ? -1.0f : tweens.front()->Duration(false);
    }

    GameObject* screen = nullptr;
    DropDownItem* dropDown = nullptr;
    std::vector<std::string> changes;
};

// The display element takes the selected text and object name, as the list elements do with
// theirs. The list itself begins folded, at the fold scale.
TEST_F(DropDownItemTest, FillMakesOneNamedElementPerItemAndSelectsQuietly) {
    dropDown->Init(kScenes, "Garage");
    EXPECT_EQ(Labels(), kScenes);
    for (auto& h : dropDown->itemButtons) {
        EXPECT_EQ(h->gameObject()->name(), h->text());
        EXPECT_EQ(h->transform()->parent(), List());
        EXPECT_TRUE(h->gameObject()->activeSelf());
    }
    // The template is a child of the same list, so it has to be hidden or it would appear as an
    // extra entry.
    EXPECT_FALSE(dropDown->itemPrefab->gameObject()->activeSelf());
    EXPECT_EQ(dropDown->Value(), "Garage");
    EXPECT_EQ(dropDown->value(), "Garage");
    EXPECT_TRUE(changes.empty());  // a listed selection raises nothing
    EXPECT_EQ(OnFlags(), (std::vector<bool>{false, false, true, false, false}));
    // The check image follows the on flag: hidden on an element that is off, shown on the selected
    // one.
    EXPECT_FALSE(dropDown->itemButtons[0]->checkImage->gameObject()->activeSelf());
    EXPECT_TRUE(dropDown->itemButtons[2]->checkImage->gameObject()->activeSelf());
    EXPECT_EQ(dropDown->selectValue->text(), "Garage");
    EXPECT_EQ(dropDown->selectValue->gameObject()->name(), "Garage");
    EXPECT_TRUE(dropDown->foldFlag);
    EXPECT_EQ(List()->localScale(), dropDown->foldScale);
}

TEST_F(DropDownItemTest, RefillReusesExistingElementsAndDestroysTheSurplus) {
    dropDown->Init(std::vector<std::string>{"a", "b", "c", "d", "e"}, "a");
    // Handles are copied rather than raw pointers because they turn false once their object is
    // destroyed, which is how the surplus is checked below.
    std::vector<Handle<DropDownItemElement>> first = dropDown->itemButtons;
    dropDown->Init(std::vector<std::string>{"x", "y", "z"}, "y");
    // Destroy takes effect at the end of the frame, so the surplus elements and the child count
    // are checked after one has passed.
    Frames(1);
    ASSERT_EQ(dropDown->itemButtons.size(), 3u);
    // The same objects must come back in the same slots, with just their labels rewritten from a,
    // b, c to x, y, z.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(dropDown->itemButtons[i].get(), first[i].get());
    EXPECT_FALSE(first[3]);
    EXPECT_FALSE(first[4]);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(List()->transform()->childCount(), 4);  // the template and three elements
    // Growing from three to four keeps the three elements already there and makes one new one at
    // the end.
    dropDown->Init(std::vector<std::string>{"x", "y", "z", "w"}, "w");
    EXPECT_EQ(dropDown->itemButtons[2].get(), first[2].get());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"x", "y", "z", "w"}));
}

TEST_F(DropDownItemTest, ElementsDestroyedElsewhereAreReplacedInOrder) {
    dropDown->Init(std::vector<std::string>{"a", "b", "c"}, "a");
    // Destroyed at once and behind the drop-down's back, leaving a dead handle in the middle of
    // its list. The refill has to put a new element into that slot; appending it would give the
    // order a, c, b.
    DestroyImmediate(dropDown->itemButtons[1]->gameObject());
    dropDown->Init(std::vector<std::string>{"a", "b", "c"}, "b");
    EXPECT_EQ(Labels(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(OnFlags(), (std::vector<bool>{false, true, false}));
}

TEST_F(DropDownItemTest, EmptyFillRemovesEverythingAndFallsBackToTheEmptyValue) {
    dropDown->Init(kScenes, "Garage");
    dropDown->Init(std::vector<std::string>{}, "Garage");
    Frames(1);
    EXPECT_TRUE(dropDown->itemButtons.empty());
    // The one child left is the template, which has to survive so that later fills can still copy
    // it.
    EXPECT_EQ(List()->transform()->childCount(), 1);
    EXPECT_TRUE(log.Has("DropDown didn't have a selection of Value(Garage)"));
    EXPECT_EQ(dropDown->Value(), "");
    // The value really went from "Garage" to empty, so this fill does raise the event, once,
    // unlike a fill whose selection is listed.
    EXPECT_EQ(changes, (std::vector<std::string>{""}));
    EXPECT_EQ(List()->rect().height, 40.0f);  // only the display element's length

    // Asking for nothing: logged all the same, but the value does not change, so no event.
    changes.clear();
    dropDown->Init(std::vector<std::string>{}, "");
    EXPECT_TRUE(log.Has("DropDown didn't have a selection of Value()"));
    EXPECT_TRUE(changes.empty());
}

TEST_F(DropDownItemTest, ValueWritesRaiseTheEventOnlyOnRealChanges) {
    dropDown->Init(kScenes, "Cover");
    // Writing the value it already has is not a change and raises nothing.
    dropDown->set_Value("Cover");
    EXPECT_TRUE(changes.empty());
    dropDown->set_Value("ingame");
    EXPECT_EQ(changes, (std::vector<std::string>{"ingame"}));
    EXPECT_EQ(dropDown->selectValue->text(), "ingame");
    EXPECT_EQ(OnFlags(), (std::vector<bool>{false, false, false, true, false}));
    // A value outside the list is not stored. It is logged and replaced by the empty value, so
    // listeners receive "" rather than "Nowhere", and the element that was on is switched off.
    dropDown->set_Value("Nowhere");
    EXPECT_TRUE(log.Has("DropDown didn't have a selection of Value(Nowhere)"));
    EXPECT_EQ(changes, (std::vector<std::string>{"ingame", ""}));
    EXPECT_EQ(OnFlags(), (std::vector<bool>(5, false)));
}

// Without a requested value, the fill keeps the current one if the new list contains it and
// otherwise takes the first item.
TEST_F(DropDownItemTest, ListOnlyFormsKeepOrPickTheFirstItem) {
    dropDown->Init(kScenes);  // the empty value is not listed: the first item
    EXPECT_EQ(dropDown->Value(), "Spalsh_ZRV");
    dropDown->set_Value("Loading");
    // Drops the event of the write above, so the final check covers just the three fills that
    // follow.
    changes.clear();
    // "Loading" moves from index 4 to index 1 and is still kept: the current value is looked up by
    // its text, not by its position.
    dropDown->Init(std::vector<std::string>{"Cover", "Loading"});
    EXPECT_EQ(dropDown->Value(), "Loading");
    dropDown->Init();  // the list it has
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Cover", "Loading"}));
    // The single-string form selects within the list it already has, also without raising the
    // event.
    dropDown->Init(std::string("Cover"));
    EXPECT_EQ(dropDown->Value(), "Cover");
    EXPECT_TRUE(changes.empty());
}

// The names are declared as 4, 1, 2, 3, 6, 5, where an entry without a number continues from the
// one before it. The list must come out sorted from 1 to 6, which puts GameFail at index 4.
TEST_F(DropDownItemTest, EnumerationFillListsMembersByValueAndReadsTheChoiceBack) {
    dropDown->Init(InterstitialAdPosition::SplashScreen);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"SplashScreen", "GamePlay", "GamePause", "GameComplete", "GameFail",
                                                  "ExitDialog"}));
    EXPECT_EQ(dropDown->selectValue->text(), "SplashScreen");
    EXPECT_EQ(dropDown->GetEnumValue<InterstitialAdPosition>(), InterstitialAdPosition::SplashScreen);

    // Calls the pick handler directly, as if the element had been tapped, so no layout or pointer
    // input is involved.
    dropDown->OnElementToggle(dropDown->itemButtons[4].get());
    InterstitialAdPosition picked = InterstitialAdPosition::GamePlay;
    EXPECT_TRUE(dropDown->TryGetEnumValue(picked));
    EXPECT_EQ(picked, InterstitialAdPosition::GameFail);

    // An unlisted name leaves the value empty, and the empty text matches no member. One form then
    // returns no value, while the other returns false and leaves the caller's variable as it was.
    dropDown->set_Value("Nope");  // becomes empty
    EXPECT_FALSE(dropDown->GetEnumValue<InterstitialAdPosition>().has_value());
    EXPECT_FALSE(dropDown->TryGetEnumValue(picked));
    EXPECT_EQ(picked, InterstitialAdPosition::GameFail);
    EXPECT_TRUE(
        log.Has("Parse Value() to  EnumType(InterstitialAdPosition) Exception :Requested value '' was not found."));
}

// The list is as long as the display plus its elements along the axis: 40 + 3 x 30 = 130
// vertically and 200 + 3 x 150 = 650 horizontally. Elements start one display length away from the
// pivot, so going down they sit at -40, -70 and -100. Pivot and anchors share the edge the list
// grows from, and the fold scale is zero along the axis alone.
TEST_F(DropDownItemTest, LayoutPerDirection) {
    struct Case {
        DropDownItem::DropDownDirction direction;
        Vector2 point;
        float containerSize;  // along the axis
        Vector3 firstPosition, step;
        Vector3 foldScale;
    };
    // Display 200x40, elements 150x30 (their cross size becomes the display's), three elements.
    const Case cases[] = {
        {DropDownItem::DropDownDirction::Down, {0.5f, 1}, 40 + 90, {0, -40, 0}, {0, -30, 0}, {1, 0, 1}},
        {DropDownItem::DropDownDirction::Up, {0.5f, 0}, 40 + 90, {0, 40, 0}, {0, 30, 0}, {1, 0, 1}},
        {DropDownItem::DropDownDirction::Right, {0, 0.5f}, 650, {200, 0, 0}, {150, 0, 0}, {0, 1, 1}},
        {DropDownItem::DropDownDirction::Left, {1, 0.5f}, 650, {-200, 0, 0}, {-150, 0, 0}, {0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        // A new screen for each case, so that no sizes, anchors or elements carry over from the
        // previous direction.
        GameObject* fresh = Instantiate(Template::Parse(kScreen, "layout screen"));
        auto* d = fresh->transform()->Find("DropDown")->gameObject()->GetComponent<DropDownItem>();
        // Set before Init, because the fill is what lays the elements out.
        d->direction = c.direction;
        d->Init(std::vector<std::string>{"a", "b", "c"}, "a");
        RectTransform* list = d->itemButtonRoot.get();
        // The vertical cases are the ones whose pivot is centred in x. This decides whether height
        // or width is the length along the axis.
        const bool vertical = c.point.x == 0.5f;
        EXPECT_FLOAT_EQ(vertical ? list->rect().height : list->rect().width, c.containerSize);
        EXPECT_FLOAT_EQ(vertical ? list->rect().width : list->rect().height, vertical ? 200 : 40);
        EXPECT_EQ(list->pivot(), c.point);
        EXPECT_EQ(list->anchorMin(), c.point);
        EXPECT_EQ(list->anchorMax(), c.point);
        EXPECT_EQ(d->foldScale, c.foldScale);
        EXPECT_EQ(list->localScale(), c.foldScale);
        for (int i = 0; i < 3; ++i) {
            RectTransform* rt = d->itemButtons[i]->elementRect();
            const Vector3 expected = c.firstPosition + c.step * static_cast<float>(i);
            EXPECT_FLOAT_EQ(rt->anchoredPosition().x, expected.x);
            EXPECT_FLOAT_EQ(rt->anchoredPosition().y, expected.y);
            EXPECT_EQ(rt->pivot(), c.point);
            EXPECT_FLOAT_EQ(vertical ? rt->rect().width : rt->rect().height, vertical ? 200 : 40);
        }
        Destroy(fresh);
        // Lets the destruction take effect before the next case builds its screen.
        Frames(1);
    }
}

// A full fold or unfold takes 0.5 seconds, and a partial one takes the share of the distance still
// to go. A list at half scale therefore folds in 0.5 x 0.5 = 0.25 seconds.
TEST_F(DropDownItemTest, FoldTimesFollowTheRemainingDistance) {
    // Puts the arrow at its folded rotation first, so that the unfold below has the full angle to
    // turn and needs the full 0.5 seconds.
    Child("DropDown/Arrow")->set_localEulerAngles(dropDown->foldArrowRotation);
    dropDown->Init(kScenes, "Cover");
    Seconds(1);  // the fill's fold has faded the list out
    EXPECT_FLOAT_EQ(List()->GetComponent<CanvasGroup>()->alpha(), 0);
    dropDown->ToggleFold(false);
    EXPECT_FLOAT_EQ(ScaleTweenDuration(), 0.5f);
    auto arrowTweens = DOTween::TweensByTarget(dropDown->foldArrowFlag.get());
    ASSERT_EQ(arrowTweens.size(), 1u);
    EXPECT_FLOAT_EQ(arrowTweens.front()->Duration(false), 0.5f);
    auto fades = DOTween::TweensByTarget(List()->GetComponent<CanvasGroup>());
    // Exactly one fade may run: a second one left over from the fill would fight over the same
    // alpha.
    ASSERT_EQ(fades.size(), 1u);
    EXPECT_FLOAT_EQ(fades.front()->Duration(false), 0.5f);
    Seconds(1);
    EXPECT_EQ(List()->localScale(), dropDown->unfoldScale);
    EXPECT_FLOAT_EQ(List()->GetComponent<CanvasGroup>()->alpha(), 1);
    // Compared as an angle difference, since a rotation read back as just under 360 degrees is as
    // good as 0.
    EXPECT_NEAR(Mathf::DeltaAngle(dropDown->foldArrowFlag->localEulerAngles().z, 0), 0, 1e-3f);

    List()->set_localScale(Vector3(1, 0.5f, 1));  // half-way
    dropDown->ToggleFold(true);
    EXPECT_FLOAT_EQ(ScaleTweenDuration(), 0.25f);
    Seconds(1);
    EXPECT_EQ(List()->localScale(), dropDown->foldScale);
    EXPECT_FALSE(std::isnan(List()->localScale().y));
}

// With equal rotations the full angle is zero, and a share of the distance would be 0 / 0. The
// turn must come out with a duration of exactly 0, and the arrow's angle must stay a number.
TEST_F(DropDownItemTest, EqualFoldAndUnfoldRotationsTurnNothing) {
    dropDown->unfoldArrowRotation = dropDown->foldArrowRotation;
    dropDown->Init(kScenes, "Cover");
    dropDown->ToggleFold(false);
    auto arrowTweens = DOTween::TweensByTarget(dropDown->foldArrowFlag.get());
    ASSERT_EQ(arrowTweens.size(), 1u);
    EXPECT_EQ(arrowTweens.front()->Duration(false), 0.0f);
    Seconds(1);
    EXPECT_FALSE(std::isnan(dropDown->foldArrowFlag->localEulerAngles().z));
}

TEST_F(DropDownItemTest, OpeningLiftsMaskAndMenuToTheTopAndFoldingPutsThemBack) {
    dropDown->Init(kScenes, "Cover");
    Transform* menu = Child("DropDown/Menu");
    Transform* mask = dropDown->menuBgMask.get();
    Transform* self = dropDown->transform();
    const int menuIndex = menu->GetSiblingIndex();
    // Opening moves both objects directly under the screen, where they are drawn above everything
    // else on it.
    dropDown->ToggleFold(false);
    Transform* top = screen->transform();
    ASSERT_EQ(menu->parent(), top);
    ASSERT_EQ(mask->parent(), top);
    EXPECT_EQ(menu->GetSiblingIndex(), top->childCount() - 1);
    // The mask sits just below the menu: it covers the rest of the screen, yet the list stays in
    // front of it and still receives taps.
    EXPECT_EQ(mask->GetSiblingIndex(), top->childCount() - 2);
    EXPECT_TRUE(mask->gameObject()->activeSelf());
    EXPECT_EQ(dropDown->menuBgMask->anchorMin(), Vector2(0, 0));
    EXPECT_EQ(dropDown->menuBgMask->anchorMax(), Vector2(1, 1));
    // Stretched anchors make the mask fill the whole canvas, so a tap anywhere beside the list
    // reaches it.
    EXPECT_EQ(dropDown->menuBgMask->rect().size(), Vector2(1280, 720));
    EXPECT_EQ(dropDown->oldSiblingIndex, 1);

    dropDown->ToggleFold(true);
    EXPECT_EQ(mask->parent(), self);
    // The mask returns as the first child of the drop-down, behind its other children, and is
    // inactive again so that it takes no taps while folded.
    EXPECT_EQ(mask->GetSiblingIndex(), 0);
    EXPECT_FALSE(mask->gameObject()->activeSelf());
    EXPECT_EQ(menu->parent(), self);
    EXPECT_EQ(menu->GetSiblingIndex(), 1);
    EXPECT_NE(menuIndex, -1);
    EXPECT_FALSE(log.HasContaining("SetParent"));
}

TEST_F(DropDownItemTest, TapsOpenPickAndFold) {
    dropDown->Init(kScenes, "Cover");
    Frames(1);
    // The drop-down is anchored 200 above the middle of a 1280x720 screen: 720 / 2 + 200 = 560.
    // The display's toggle event is wired to ToggleFold, so this tap opens the list.
    PointerInput::Tap({640, 560});  // the display element
    Frames(1);
    EXPECT_FALSE(dropDown->foldFlag);
    // Waits out the 0.5 second unfold, so the elements are at full size and in their final places
    // before one is tapped.
    Seconds(1);
    // Elements hang below the display: element i is centred at y = 580 - 40 - 15 - 30 i.
    PointerInput::Tap({640, 525 - 30 * 3});
    Frames(2);
    // Index 3 is centred at y = 525 - 90 = 435, which is "ingame". The pick moves the on flag away
    // from "Cover" and raises one event.
    EXPECT_EQ(dropDown->Value(), "ingame");
    EXPECT_EQ(changes, (std::vector<std::string>{"ingame"}));
    EXPECT_EQ(OnFlags(), (std::vector<bool>{false, false, false, true, false}));
    EXPECT_FALSE(dropDown->foldFlag);  // a pick keeps the list open
    // Tapping the picked element again keeps it picked.
    PointerInput::Tap({640, 525 - 30 * 3});
    Frames(2);
    EXPECT_EQ(dropDown->Value(), "ingame");
    // The tap flips the element off, the pick switches it on again, and since the value is the
    // same no second event is raised.
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_TRUE(dropDown->itemButtons[3]->isOn());
    // Anywhere else on the screen is the mask: it folds.
    PointerInput::Tap({100, 100});
    Frames(2);
    EXPECT_TRUE(dropDown->foldFlag);
    EXPECT_EQ(Child("DropDown/Menu")->parent(), dropDown->transform());
}

TEST_F(DropDownItemTest, AMenuRootThatIsTheDropDownItselfGoesBackWhereItWas) {
    // Cleared before the fill, so the drop-down itself serves as the object to lift.
    dropDown->_menuRoot = nullptr;  // lifts the whole drop-down
    dropDown->Init(kScenes, "Cover");
    Transform* self = dropDown->transform();
    Transform* top = screen->transform();
    dropDown->ToggleFold(false);
    // The drop-down is already a child of the screen, so opening changes just its place among its
    // siblings, from 1 to last.
    EXPECT_EQ(self->parent(), top);
    EXPECT_EQ(self->GetSiblingIndex(), top->childCount() - 1);
    dropDown->ToggleFold(true);
    EXPECT_EQ(self->parent(), top);
    EXPECT_EQ(self->GetSiblingIndex(), 1);  // between "Before" and "After" again
    // The mask was lifted on its own, so it has to return inside the drop-down, not stay beside it
    // under the screen.
    EXPECT_EQ(dropDown->menuBgMask->parent(), self);
    EXPECT_FALSE(log.HasContaining("SetParent"));
    // Called without an argument, ToggleFold flips the current state. This pair opens and folds
    // once more, and the remembered place must not drift over repeated use.
    dropDown->ToggleFold();
    dropDown->ToggleFold();
    EXPECT_EQ(self->GetSiblingIndex(), 1);
}

TEST_F(DropDownItemTest, ArrayFormsSkipAndLogMissingEntries) {
    GameObject* second = Instantiate(Template::Parse(kScreen, "second screen"));
    auto* other = second->transform()->Find("DropDown")->gameObject()->GetComponent<DropDownItem>();
    // The empty entry is logged with its index and skipped. The drop-down after it is still
    // filled, so one gap does not stop the rest.
    DropDownItem::Init(kScenes, "Garage", {dropDown, nullptr, other});
    EXPECT_TRUE(log.HasContaining("Init items Null Element Item At Index 1 -> "));
    EXPECT_EQ(dropDown->Value(), "Garage");
    EXPECT_EQ(other->Value(), "Garage");

    int calls = 0;
    DropDownItem::AddListener([&calls](DropDownItem*) { ++calls; }, {nullptr, dropDown, other});
    EXPECT_TRUE(log.HasContaining("AddListener items Null Element Item At Index 0 -> "));
    dropDown->set_Value("Cover");
    other->set_Value("Cover");
    // One call from each of the two drop-downs. The empty entry at index 0 did not prevent the
    // later ones from being registered.
    EXPECT_EQ(calls, 2);

    DropDownItem::Init(InterstitialAdPosition::GamePause, {other});
    EXPECT_EQ(other->Value(), "GamePause");
    // A chosen subset of members becomes the item list in the order given, holding the member
    // names as text.
    DropDownItem::Init(std::vector<InterstitialAdPosition>{InterstitialAdPosition::GameFail,
                                                           InterstitialAdPosition::ExitDialog},
                       InterstitialAdPosition::ExitDialog, {other});
    EXPECT_EQ(other->itemList, (std::vector<std::string>{"GameFail", "ExitDialog"}));
    EXPECT_EQ(other->Value(), "ExitDialog");
}

// The fields are set before the first frame runs, so the component sees them when it starts.
TEST_F(DropDownItemTest, AutoInitFillsAfterItsDelayOfUnscaledTime) {
    GameObject* second = Instantiate(Template::Parse(kScreen, "auto screen"));
    auto* autoDrop = second->transform()->Find("DropDown")->gameObject()->GetComponent<DropDownItem>();
    autoDrop->AutoInit = true;
    autoDrop->autoInitDelayTime = 0.5f;
    autoDrop->itemList = {"one", "two"};
    // Game time stands still from here on, so a delay measured in scaled time would never run out.
    Freeze();
    Frames(2);
    // Two frames are 0.25 seconds, still short of the 0.5 second delay. The half second below
    // takes it past that point.
    EXPECT_TRUE(autoDrop->itemButtons.empty());
    Seconds(0.5);
    EXPECT_EQ(autoDrop->itemButtons.size(), 2u);
    // No value was requested, so the automatic fill selects the first item, as the list-only form
    // does.
    EXPECT_EQ(autoDrop->Value(), "one");
}

TEST_F(DropDownItemTest, ElementFlagsAndEvents) {
    dropDown->Init(std::vector<std::string>{"a", "b"}, "a");
    DropDownItemElement* e = dropDown->itemButtons[1].get();
    // The drop-down listens to its elements and treats a flip as a pick, which would switch the
    // element back on and hide what is tested here.
    e->toggleEvent.RemoveListeners(dropDown);  // flips here are not picks
    int events = 0;
    e->toggleEvent.AddListener(e, [&events] { ++events; });
    e->Toggle(false);  // already off: nothing
    EXPECT_EQ(events, 0);
    // The silent form skips the event but still updates the check image. The plain setter below
    // does both.
    e->SetToggleWithoutEvent(true);
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(e->checkImage->gameObject()->activeSelf());
    e->set_isOn(false);
    EXPECT_EQ(events, 1);
    EXPECT_FALSE(e->checkImage->gameObject()->activeSelf());
    EXPECT_TRUE(e->Equals("b"));
    // Elements are compared by text or by identity, and a null element equals none of them.
    EXPECT_TRUE(e->Equals(dropDown->itemButtons[1].get()));
    EXPECT_FALSE(e->Equals(dropDown->itemButtons[0].get()));
    EXPECT_FALSE(e->Equals(static_cast<const DropDownItemElement*>(nullptr)));
    // The template is 150x30. In a downward list its width is stretched to the display's 200,
    // while its height along the axis stays 30.
    EXPECT_EQ(e->size(), Vector2(200, 30));
    // Any flip of a listened element is a pick of it.
    dropDown->itemButtons[0]->Toggle();
    // "a" was already on, so the flip turned it off. Its listener took that as a pick and switched
    // it on again, leaving the value unchanged.
    EXPECT_EQ(dropDown->Value(), "a");
    EXPECT_TRUE(dropDown->itemButtons[0]->isOn());
    // Picking something that is not one of its elements: nothing is on, the value empties.
    dropDown->OnElementToggle(dropDown->selectValue.get());
    EXPECT_EQ(dropDown->Value(), "");
    EXPECT_EQ(OnFlags(), (std::vector<bool>{false, false}));
}
