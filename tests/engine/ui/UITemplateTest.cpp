// A whole screen from a template: named enumerations, paddings, colour blocks, fonts and
// sprites by catalogue path, references between widgets; and what bad values do.
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

// Loads a complete menu from a template and checks it through the running engine: parsed field
// values, layout on the screen, button press and click, slider handle position and the title's
// outline mesh. A second template holds values of the wrong kind and shows that each affected
// field keeps its default while the object is still built. Layout and input results are read only
// after a frame has run, since that is when they are applied.
class UITemplateTest : public uitest::UITest {};

// The reference resolution equals the test screen, so the scale is 1 and template units can be
// read as screen pixels. The rows need 20 + 60 + 8 + 80 + 8 + 30 + 20 = 226 of the list's 400
// height; with childForceExpandHeight off and UpperCenter, the spare 174 stays below them instead
// of stretching or shifting the rows. References are written as full paths from the root,
// "Menu/...".
static const char* kMenu = R"({
  "name": "Menu", "components": [{"type": "RectTransform"}, {"type": "Canvas", "fields": {"sortingOrder": 4}},
      {"type": "CanvasScaler", "fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720]}}],
  "children": [
    {"name": "List", "components": [
      {"type": "RectTransform", "fields": {"sizeDelta": [300, 400]}},
      {"type": "VerticalLayoutGroup", "fields": {"padding": [10, 10, 20, 20], "spacing": 8,
          "childAlignment": "UpperCenter", "childForceExpandHeight": false}}],
     "children": [
      {"name": "Title", "components": [{"type": "RectTransform"},
          {"type": "LayoutElement", "fields": {"preferredHeight": 60}},
          {"type": "Text", "fields": {"text": "Menu", "font": "Fonts/DejaVuSans-Bold", "fontSize": 32,
              "alignment": "MiddleCenter", "color": "#FFCC00"}},
          {"type": "Outline", "fields": {"effectDistance": [2, -2]}}]},
      {"name": "Play", "components": [{"type": "RectTransform"},
          {"type": "LayoutElement", "fields": {"preferredHeight": 80}},
          {"type": "Image", "fields": {"sprite": "UI/NoSuchButton", "type": "Sliced"}},
          {"type": "Button", "fields": {"colors": {"pressedColor": [1, 0, 0, 1], "fadeDuration": 0},
                                       "targetGraphic": {"ref": "Menu/List/Play", "component": "Image"}}}]},
      {"name": "Volume", "components": [{"type": "RectTransform"},
          {"type": "LayoutElement", "fields": {"preferredHeight": 30}},
          {"type": "Image"},
          {"type": "Slider", "fields": {"direction": "BottomToTop", "maxValue": 10, "value": 4,
                                       "wholeNumbers": true, "handleRect": {"ref": "Menu/List/Volume/Handle"}}}],
       "children": [{"name": "Handle", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]}]}]})";

TEST_F(UITemplateTest, AScreenTemplateBuildsLaysOutAndAnswers) {
    GameObject* menu = Instantiate(Template::Parse(kMenu, "menu"));
    ASSERT_TRUE(menu);
    Frames(1);
    auto* canvas = menu->GetComponent<Canvas>();
    EXPECT_EQ(canvas->sortingOrder(), 4);
    auto* list = menu->transform()->Find("List")->gameObject()->GetComponent<VerticalLayoutGroup>();
    EXPECT_EQ(list->padding(), RectOffset(10, 10, 20, 20));
    EXPECT_EQ(list->childAlignment(), TextAnchor::UpperCenter);
    auto* title = menu->transform()->Find("List/Title")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(title->alignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(title->font()->path(), "Fonts/DejaVuSans-Bold");
    // "#FFCC00" has no alpha digits and is read as opaque: FF, CC and 00 give 255, 204 and 0, with
    // alpha 255.
    EXPECT_EQ(static_cast<Color32>(title->color()), Color32(255, 204, 0, 255));
    // Laid out: 20 padding, a 60 title, 8 spacing, then the 80 button, inside 300 x 400 in the middle.
    auto* play = static_cast<RectTransform*>(menu->transform()->Find("List/Play"));
    // The centred 300 x 400 list spans x 490 to 790 and y 160 to 560. Side padding of 10 gives x
    // 500 and width 280; counting down from the top at 560 gives a bottom edge of 392, so the
    // button covers y 392 to 472.
    EXPECT_EQ(ScreenRect(play), Rect(500, 560 - 20 - 60 - 8 - 80, 280, 80));
    // The missing sprite is reported once; the button still draws (a placeholder) and clicks.
    EXPECT_EQ(log.CountContaining("UI/NoSuchButton"), 1);
    auto* button = play->gameObject()->GetComponent<Button>();
    // The template's reference must resolve to the Image on this very instance, as the pressed
    // tint checked below is read through it.
    EXPECT_EQ(button->targetGraphic(), play->gameObject()->GetComponent<Image>());
    int clicks = 0;
    button->onClick().AddListener(button, [&] { ++clicks; });
    // Down and Up are sent in separate frames instead of using Tap, so the pressed state can be
    // seen in between. The point (640, 430) lies inside the button's 392 to 472 span.
    ui::PointerInput::Down(0, Vector2(640, 430));
    Frames(1);
    // With fadeDuration 0 the pressed colour is reached within the one frame; a longer fade would
    // still be part way. The tint is read from the canvas renderer, not from the image's own
    // colour.
    EXPECT_EQ(button->targetGraphic()->canvasRenderer().GetColor(), Color(1, 0, 0, 1));
    ui::PointerInput::Up(0, Vector2(640, 430));
    Frames(1);
    EXPECT_EQ(clicks, 1);
    auto* slider = menu->transform()->Find("List/Volume")->gameObject()->GetComponent<Slider>();
    EXPECT_EQ(slider->direction(), Slider::Direction::BottomToTop);
    EXPECT_FLOAT_EQ(slider->value(), 4);
    // A value of 4 on a range of 0 to 10 is 0.4 of the way, and BottomToTop places the handle
    // along y, so its anchor shows the fraction directly.
    EXPECT_FLOAT_EQ(slider->handleRect()->anchorMin().y, 0.4f);
    // The outline draws four copies behind the title's glyphs.
    UIMesh mesh;
    title->BuildMesh(mesh);
    // "Menu" has four glyphs, one quad each, and every glyph is drawn once plus four outline
    // copies: 5 * 4 = 20.
    EXPECT_EQ(mesh.size(), 5u * 4);
    // The first quad has half alpha although the title is opaque, so it belongs to an outline
    // copy; copies have to come first in the mesh to be drawn behind the text.
    EXPECT_EQ(mesh.quads()[0].color[0].a, 128);
}

// The bad values cover an unknown enumeration name, a string for a number, an enumeration number
// outside its range and a string for a padding. None of them stops the other fields or components
// from loading.
TEST_F(UITemplateTest, BadValuesAreReportedAndLeaveDefaults) {
    GameObject* go = Instantiate(Template::Parse(R"({"name": "T", "components": [{"type": "RectTransform"},
        {"type": "Text", "fields": {"alignment": "Sideways", "fontSize": "big", "horizontalOverflow": 7}},
        {"type": "VerticalLayoutGroup", "fields": {"padding": "wide"}}]})",
                                                 "bad"));
    ASSERT_TRUE(go);
    auto* text = go->GetComponent<Text>();
    // UpperLeft, 14 and Wrap are the values a Text has when the template sets nothing.
    EXPECT_EQ(text->alignment(), TextAnchor::UpperLeft);
    EXPECT_EQ(text->fontSize(), 14);
    EXPECT_EQ(text->horizontalOverflow(), HorizontalWrapMode::Wrap);
    EXPECT_TRUE(log.HasContaining("unknown enumeration member 'Sideways'"));
    EXPECT_TRUE(log.HasContaining("enumeration value 7 is out of range"));
    EXPECT_TRUE(log.HasContaining("expected a padding"));
    Frames(1);  // and the frame runs
}
