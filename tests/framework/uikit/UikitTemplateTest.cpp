// The kit as scenes use it: every component built from a template with its fields set there,
// and the handlers buttons and events bind to reachable by name.
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "framework/uikit/ColorAnimation.h"
#include "framework/uikit/ContentScrollAnimation.h"
#include "framework/uikit/DropDownItem.h"
#include "framework/uikit/ScaleAnimation.h"
#include "framework/uikit/ScrollRectAdjust.h"
#include "framework/uikit/UiAnimation.h"
#include "tests/framework/uikit/UikitTest.h"

using namespace engine;
using ui::PointerInput;

// Checks two things scene data relies on: component types and their handlers can be found by
// string, and field values written in JSON arrive in live components. The first test walks a table
// of type and method names through TypeInfo. The second parses one screen, instantiates it, reads
// the fields back and runs frames so that components can derive their own state. It ends by
// tapping a button whose stored call plays and then removes the badge, which has to come last
// because the badge's components are gone afterwards.
class UikitTemplateTest : public uikittest::UikitTest {};

TEST_F(UikitTemplateTest, HandlersAreRegisteredByName) {
    struct Entry {
        const char* type;
        std::vector<const char*> methods;
    };
    // Lookup is by exact string, so each spelling here must equal the registered one, odd
    // spellings included. If a registered name changes, FindMethod returns null for the old one,
    // and a template that still holds it no longer finds its handler.
    const Entry entries[] = {
        {"UiAnimation", {"StartPlay", "PlayOnce", "Play", "StopPlay", "Puase", "SortSprite"}},
        {"AnchorPositionAnimation", {"StartTween", "EndTween"}},
        {"RotationAnimation", {"StartTween", "EndTween"}},
        {"ScaleAnimation", {"StartTween", "EndTween"}},
        {"ColorAnimation", {"StartTween", "EndTween", "FreshColor"}},
        {"TextAnimation", {"StartTween", "EndTween", "FreshText"}},
        {"ContentScrollAnimation", {"UpdateMoveConfig"}},
        {"ChangeText", {"Change"}},
        {"ChangeImage", {"SetImage", "AddToGroupChangeImage"}},
        {"ScrollRectAdjust", {"GetItems", "Reset", "InvokeRequestMoreContensEvent", "ResetAutoHideTimeLeft"}},
        {"ScrollbarAdjust", {"Reset", "CloneHandle", "SetExpandArea", "SetAnchor", "ClampHandle", "UpDateScrollRect"}},
        {"DropDownItem", {"Init", "ToggleFold", "OnElementToggle", "UpdateSizeInfo", "CheckAlignElementSize",
                          "SetSortOrder"}},
        {"DropDownItemElement", {"Toggle", "ToggleEvent", "UpdateState", "SetToggleWithoutEvent"}},
    };
    for (const Entry& e : entries) {
        const TypeInfo* type = TypeInfo::Find(e.type);
        // A missing type ends the test, because the next lines dereference the pointer. A missing
        // method is only recorded and the loop goes on, so one run reports several of them.
        ASSERT_NE(type, nullptr) << e.type;
        EXPECT_TRUE(type->CanCreate()) << e.type;
        for (const char* m : e.methods) EXPECT_NE(type->FindMethod(m), nullptr) << e.type << "." << m;
    }
}

TEST_F(UikitTemplateTest, ComponentsTakeTheirFieldsFromTemplates) {
    // References are paths that begin with the root's name, plus a component type. That lets
    // Marquee point at Window and its Text, which are not its own children, and lets Badge point
    // at itself. Renaming an object means changing the paths that lead to it as well.
    auto t = Template::Parse(R"({
      "name": "Screen", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
      "children": [
        {"name": "Badge", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [40, 40]}}, {"type": "Image"},
          {"type": "UiAnimation", "fields": {"fSep": 0.2, "loop": 3, "aotoPlay": false, "hideWhenStop": false,
                                             "movieName": "badge",
                                             "_shower": {"ref": "Screen/Badge", "component": "Image"}}},
          {"type": "ScaleAnimation", "fields": {"item": {"ref": "Screen/Badge", "component": "RectTransform"},
                                                "startValue": [1, 1, 1], "endValue": [1.2, 1.2, 1.2],
                                                "duration": 0.5, "loopType": 1, "loopCount": 4, "easeType": 5}},
          {"type": "ColorAnimation", "fields": {"item": {"ref": "Screen/Badge", "component": "Image"},
                                                "endValue": 1,
                                                "colorGradient": {"colorKeys": [[1, 0, 0, 0], [0, 0, 1, 1]],
                                                                  "alphaKeys": [[1, 0]]}}}]},
        {"name": "Window", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [400, 50]}}],
          "children": [{"name": "Text", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [600, 40]}}]}]},
        {"name": "Marquee", "components": [{"type": "RectTransform"},
          {"type": "ContentScrollAnimation", "fields": {
            "showArea": {"ref": "Screen/Window", "component": "RectTransform"},
            "content": {"ref": "Screen/Window/Text", "component": "RectTransform"},
            "direction": "RightToLeft", "moveSpeed": 100, "addtionOffset": 10}}]},
        {"name": "Play", "components": [
          {"type": "RectTransform", "fields": {"sizeDelta": [100, 50], "anchoredPosition": [0, -200]}},
          {"type": "Image"},
          {"type": "Button", "fields": {"onClick": [
            {"target": {"ref": "Screen/Badge", "component": "UiAnimation"}, "method": "PlayOnce"}]}}]},
        {"name": "DropDown", "components": [{"type": "RectTransform"},
          {"type": "DropDownItem", "fields": {"direction": "Right", "itemList": ["a", "b"], "AutoInit": true,
                                              "foldArrowRotation": [0, 0, 45]}}]}]
    })",
                             "kit screen");
    ASSERT_TRUE(t);
    GameObject* screen = Instantiate(t);
    Transform* badge = screen->transform()->Find("Badge");
    auto* anim = badge->gameObject()->GetComponent<UiAnimation>();
    EXPECT_FLOAT_EQ(anim->fSep, 0.2f);
    EXPECT_EQ(anim->loop, 3);
    // The template sets loop but not _loop, and no frame has run yet, so this 3 shows that the
    // component took its working copy before Instantiate returned.
    EXPECT_EQ(anim->_loop, 3);
    EXPECT_FALSE(anim->aotoPlay);
    EXPECT_FALSE(anim->hideWhenStop);
    EXPECT_EQ(anim->movieName, "badge");
    EXPECT_EQ(anim->_shower.get(), badge->gameObject()->GetComponent<Image>());

    auto* pulse = badge->gameObject()->GetComponent<ScaleAnimation>();
    EXPECT_EQ(pulse->item.get(), badge);
    EXPECT_EQ(pulse->endValue, Vector3(1.2f, 1.2f, 1.2f));
    // Enum fields accept numbers as well as names: loopType 1 reads as Yoyo and easeType 5 as
    // InQuad, while the two direction fields are written as text. Reordering an enum would
    // silently change what the numeric form means.
    EXPECT_EQ(pulse->loopType, LoopType::Yoyo);
    EXPECT_EQ(pulse->loopCount, 4);
    EXPECT_EQ(pulse->easeType, Ease::InQuad);

    auto* glow = badge->gameObject()->GetComponent<ColorAnimation>();
    EXPECT_EQ(glow->colorGradient.colorKeys().size(), 2u);

    auto* marquee = screen->transform()->Find("Marquee")->gameObject()->GetComponent<ContentScrollAnimation>();
    EXPECT_EQ(marquee->direction, ContentScrollAnimation::ScrollDirection::RightToLeft);
    Frames(1);
    // The expected range is half the window, plus half the text, plus the offset: 400 / 2 + 600 /
    // 2 + 10 = 510.
    EXPECT_FLOAT_EQ(marquee->moveRange.y, 510);
    EXPECT_EQ(marquee->moveDirectonSign, -1);

    auto* drop = screen->transform()->Find("DropDown")->gameObject()->GetComponent<DropDownItem>();
    EXPECT_EQ(drop->direction, DropDownItem::DropDownDirction::Right);
    EXPECT_EQ(drop->foldArrowRotation, Vector3(0, 0, 45));
    Frames(1);  // AutoInit without a delay: filled at the next update (no template element: nothing to show)
    // The value is the first entry of itemList even though no visible item can be built; the
    // absent template element is logged and does not stop the fill.
    EXPECT_EQ(drop->Value(), "a");
    EXPECT_TRUE(log.HasContaining("a drop-down needs itemPrefab and itemButtonRoot"));

    // The button's persistent call plays once and, without an argument, destroys.
    Handle<GameObject> badgeObject(badge->gameObject());
    // The button sits 200 below the middle of the 1280x720 screen, so its centre is (640, 360 -
    // 200) = (640, 160), with y counted upwards. At 100x50 it covers 590 to 690 across and 135 to
    // 185 up.
    PointerInput::Tap({640, 160});
    Frames(1);
    // Reading anim is still valid here because the badge goes later. After the next two frames the
    // raw pointers dangle, so the last check asks the handle, which turns false once its object is
    // destroyed.
    EXPECT_FALSE(anim->doPlay);  // no sprites: it stops at once
    Frames(2);                   // and goes after fSep x 0 frames
    EXPECT_FALSE(badgeObject);
}
