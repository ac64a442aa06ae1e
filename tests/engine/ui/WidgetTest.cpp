// Widgets: slider values from presses and drags, toggle groups, colour states, input fields.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace engine;

// Builds sliders, toggles, a button and input fields in code under a fresh canvas, then plays
// pointer and text input into them and checks the result. Input calls such as Down or TypeText
// come first and the frames that follow let the widgets react, so assertions on pointer or typed
// input come after Frames, RunFor or a helper such as Tap. Positions are screen pixels with the
// canvas centre at (640, 360), so a widget placed at (-100, 0) is pressed at x 540. Colour and
// check mark changes fade, which is why those checks wait 0.2 s.
class WidgetTest : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
    }
    // Anchors at the parent's (0, 0) and (1, 1) corners with zero for the other values make the
    // child cover its parent, so the slider's areas are 200 wide like its background.
    static RectTransform* Stretch(const std::string& name, Transform* parent) {
        RectTransform* rt = RectTransform::Create(name, parent);
        rt->SetLayoutValues(Vector2::zero(), Vector2::one(), Vector2::zero(), Vector2::zero());
        return rt;
    }
    // A 200 x 20 slider in the middle of the screen: x from 540 to 740.
    Slider* MakeSlider() {
        Image* bg = MakeImage("Slider", canvas->transform(), {0, 0}, {200, 20});
        RectTransform* fill = Stretch("Fill", Stretch("Fill Area", bg->transform()));
        fill->gameObject()->AddComponent<Image>();
        RectTransform* handle = RectTransform::Create("Handle", Stretch("Handle Area", bg->transform()));
        // The width of 20 puts the handle 10 pixels to either side of the value's position; the
        // off-centre grab in the drag test depends on that.
        handle->set_sizeDelta(Vector2(20, 0));
        handle->gameObject()->AddComponent<Image>();
        auto* s = bg->gameObject()->AddComponent<Slider>();
        s->set_fillRect(fill);
        s->set_handleRect(handle);
        return s;
    }
    Toggle* MakeToggle(const std::string& name, Vector2 pos, ToggleGroup* group, bool on) {
        Image* bg = MakeImage(name, canvas->transform(), pos, {40, 40});
        Image* check = MakeImage(name + "Check", bg->transform(), {0, 0}, {30, 30});
        // The check lies over the middle of the toggle. Left as a raycast target, it would be hit
        // in place of the background that carries the Toggle.
        check->set_raycastTarget(false);
        auto* t = bg->gameObject()->AddComponent<Toggle>();
        t->graphic = check;
        // The starting state is in place before the toggle joins its group, and setting it
        // notifies no listener.
        t->SetIsOnWithoutNotify(on);
        t->set_group(group);
        return t;
    }
    Canvas* canvas = nullptr;
};

TEST_F(WidgetTest, SliderValueFollowsPressesAndDrags) {
    Slider* s = MakeSlider();
    std::vector<float> values;
    s->onValueChanged().AddListener(s, [&](float v) { values.push_back(v); });
    Frames(1);
    // Pressing beside the handle jumps there; dragging follows at once (no drag threshold).
    ui::PointerInput::Down(0, Vector2(590, 360));
    Frames(1);
    // The press is 50 pixels into the 200-wide track: (590 - 540) / 200 = 0.25.
    EXPECT_NEAR(s->value(), 0.25f, 1e-4f);
    ui::PointerInput::Move(0, Vector2(595, 360));
    Frames(1);
    // A move of just 5 pixels must count: (595 - 540) / 200 = 0.275.
    EXPECT_NEAR(s->value(), 0.275f, 1e-4f);
    ui::PointerInput::Move(0, Vector2(690, 360));
    // Move and release arrive within one frame, and the slider must still take in the move: (690 -
    // 540) / 200 = 0.75.
    ui::PointerInput::Up(0, Vector2(690, 360));
    Frames(1);
    EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
    EXPECT_NEAR(values.back(), 0.75f, 1e-4f);
    // The fill reaches the value, the handle sits on it.
    Rect fill = ScreenRect(static_cast<RectTransform*>(s->fillRect()));
    EXPECT_NEAR(fill.xMax(), 690, 1e-3f);
    EXPECT_NEAR(ScreenRect(s->handleRect()).center().x, 690, 1e-3f);
    // Grabbing the handle off centre keeps the grab point under the finger.
    Drag(Vector2(695, 360), Vector2(715, 360), 2);
    // The grab at 695 is 5 right of the handle's centre at 690, so letting go at 715 leaves the
    // centre at 710: 170 / 200 = 0.85. Without the kept offset it would be 0.875.
    EXPECT_NEAR(s->value(), 0.85f, 1e-4f);
    // Whole numbers and a reversed direction.
    s->set_maxValue(10);
    s->set_wholeNumbers(true);
    s->set_direction(Slider::Direction::RightToLeft);
    Tap(Vector2(606, 360));
    // Measured from the right edge, (740 - 606) / 200 = 0.67, which is 6.7 on the 0 to 10 range
    // and rounds to 7.
    EXPECT_FLOAT_EQ(s->value(), 7);
    // The handle snaps to the rounded value and not to the finger: 7 of 10 from the right is x
    // 600.
    EXPECT_NEAR(ScreenRect(s->handleRect()).center().x, 540 + 200 * 0.3f, 1e-3f);
}

TEST_F(WidgetTest, SliderValuesStayInRange) {
    Slider* s = MakeSlider();
    // With both ends at 5 the range has no width, so 9 is clamped to 5.
    s->set_minValue(5);
    s->set_maxValue(5);
    s->set_value(9);
    EXPECT_FLOAT_EQ(s->value(), 5);
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0);  // min equals max: no division by zero
    // Widening the range makes the lower bound testable by itself: -3 is clamped up to 5.
    s->set_maxValue(10);
    s->set_value(-3);
    EXPECT_FLOAT_EQ(s->value(), 5);
}

TEST_F(WidgetTest, ToggleGroupsKeepOneToggleOn) {
    auto* group =
        MakeRect("Group", canvas->transform(), {0, -200}, {10, 10})->gameObject()->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", {-100, 0}, group, true);
    Toggle* b = MakeToggle("B", {0, 0}, group, false);
    Toggle* c = MakeToggle("C", {100, 0}, group, false);
    std::vector<std::string> changes;
    // Each listener copies t, because the loop variable changes, but shares changes by reference.
    // One list for the three toggles shows the order between them.
    for (Toggle* t : {a, b, c})
        t->onValueChanged.AddListener(
            t, [&changes, t](bool on) { changes.push_back(t->gameObject()->name() + (on ? "+" : "-")); });
    Frames(1);
    Tap(Vector2(640, 360));
    // The old toggle reports going off before the new one reports going on.
    EXPECT_EQ(changes, (std::vector<std::string>{"A-", "B+"}));
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    // The one on stays on (and reports nothing) when switching off is not allowed.
    changes.clear();
    Tap(Vector2(640, 360));
    EXPECT_TRUE(b->isOn());
    EXPECT_TRUE(changes.empty());
    // Once switching off is allowed, the same tap that was refused above leaves the group with
    // nothing on.
    group->set_allowSwitchOff(true);
    Tap(Vector2(640, 360));
    EXPECT_FALSE(b->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());
    // The check mark fades with the state.
    RunFor(0.2);
    // The fade changes the alpha on the canvas renderer, and after 0.2 s it has reached exactly 0.
    EXPECT_FLOAT_EQ(b->graphic->canvasRenderer().GetAlpha(), 0);
    Tap(Vector2(740, 360));
    RunFor(0.2);
    EXPECT_FLOAT_EQ(c->graphic->canvasRenderer().GetAlpha(), 1);
}

TEST_F(WidgetTest, AGroupWithNothingOnTurnsItsFirstToggleOnAtStart) {
    auto* group =
        MakeRect("Group", canvas->transform(), {0, -200}, {10, 10})->gameObject()->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", {-100, 0}, group, false);
    Toggle* b = MakeToggle("B", {0, 0}, group, false);
    // Neither toggle was switched on by joining the group; the first frame does it, and picks the
    // one made first.
    Frames(1);
    EXPECT_TRUE(a->isOn());
    EXPECT_FALSE(b->isOn());
}

TEST_F(WidgetTest, ButtonColoursShowItsState) {
    Image* img = MakeImage("B", canvas->transform(), {0, 0}, {100, 50});
    auto* b = img->gameObject()->AddComponent<Button>();
    // Five different colours, so that a wrong state cannot pass for the right one.
    ColorBlock colors;
    colors.normalColor = Color(1, 1, 1, 1);
    colors.highlightedColor = Color(1, 1, 0, 1);
    colors.pressedColor = Color(1, 0, 0, 1);
    colors.selectedColor = Color(0, 1, 0, 1);
    colors.disabledColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
    b->set_colors(colors);
    Frames(1);
    auto tint = [&] { return img->canvasRenderer().GetColor(); };
    EXPECT_EQ(tint(), colors.normalColor);
    ui::PointerInput::Hover(Vector2(640, 360));
    RunFor(0.2);
    EXPECT_EQ(tint(), colors.highlightedColor);
    ui::PointerInput::Down(0, Vector2(640, 360));
    Frames(1);
    EXPECT_NE(tint(), colors.pressedColor);  // fading over 0.1 s
    RunFor(0.2);
    EXPECT_EQ(tint(), colors.pressedColor);
    ui::PointerInput::Up(0, Vector2(640, 360));
    // With the pointer released and gone, neither press nor hover is left, so the selection shows.
    ui::PointerInput::EndHover();
    RunFor(0.2);
    EXPECT_EQ(tint(), colors.selectedColor);  // pressing selects it
    // The button is still selected here, so this also shows that disabled wins over selected.
    b->set_interactable(false);
    RunFor(0.2);
    EXPECT_EQ(tint(), colors.disabledColor);
}

TEST_F(WidgetTest, InputFieldsTakeTypedTextWhileFocused) {
    Image* box = MakeImage("Field", canvas->transform(), {0, 0}, {300, 40});
    RectTransform* textRect = Stretch("Text", box->transform());
    auto* label = textRect->gameObject()->AddComponent<Text>();
    auto* placeholder = Stretch("Placeholder", box->transform())->gameObject()->AddComponent<Text>();
    placeholder->set_text("Enter a name");
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->set_textComponent(label);
    field->set_placeholder(placeholder);
    field->set_characterLimit(8);
    std::vector<std::string> changes, ends;
    field->onValueChanged().AddListener(field, [&](std::string s) { changes.push_back(s); });
    field->onEndEdit().AddListener(field, [&](std::string s) { ends.push_back(s); });
    Frames(1);
    // Text typed without focus is dropped, not saved up: it does not turn up in the field after
    // the tap below.
    ui::TextInput::TypeText("ignored");  // not focused yet
    Frames(1);
    EXPECT_EQ(field->text(), "");
    Tap(Vector2(640, 360));
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(ui::TextInput::wantsText());
    ui::TextInput::TypeText("hello");
    ui::TextInput::TypeText(" w\xC3\xB6rld");
    Frames(1);
    // The two pieces join in order to 11 code points. The limit keeps 8 of them, which are 9 bytes
    // because the last letter takes two; a limit in bytes would split that letter.
    EXPECT_EQ(field->text(), "hello w\xC3\xB6");  // cut at 8 code points
    EXPECT_EQ(label->text(), field->text());
    EXPECT_FALSE(placeholder->enabled());
    // Backspace removes the whole two-byte letter, and Return in the same frame ends the edit with
    // that shorter text.
    ui::TextInput::PressKey(ui::TextEditKey::Backspace);
    ui::TextInput::PressKey(ui::TextEditKey::Return);
    Frames(1);
    EXPECT_EQ(field->text(), "hello w");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"hello w"}));
    EXPECT_EQ(changes.back(), "hello w");
    // Escape takes the edit back.
    Tap(Vector2(640, 360));
    ui::TextInput::TypeText("!");
    ui::TextInput::PressKey(ui::TextEditKey::Escape);
    Frames(1);
    EXPECT_EQ(field->text(), "hello w");
    // A cancelled edit also reports its end.
    EXPECT_EQ(ends.size(), 2u);
    // Pressing elsewhere ends the edit too.
    Tap(Vector2(640, 360));
    // The field covers x 490 to 790 and y 340 to 380, so (100, 100) is well outside it.
    Tap(Vector2(100, 100));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends.size(), 3u);
}

TEST_F(WidgetTest, InputFieldContentTypesFilterWhatIsTyped) {
    Image* box = MakeImage("Field", canvas->transform(), {0, 0}, {300, 40});
    auto* label = Stretch("Text", box->transform())->gameObject()->AddComponent<Text>();
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->set_textComponent(label);
    // A minus is kept just at the front and a decimal point just once: "-a1-2.3" becomes "-123",
    // and "1.2.3x" becomes "1.23".
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* kept;
    } cases[] = {
        {InputField::ContentType::IntegerNumber, "-a1-2.3", "-123"},
        {InputField::ContentType::DecimalNumber, "1.2.3x", "1.23"},
        {InputField::ContentType::Alphanumeric, "ab_1 2", "ab12"},
        {InputField::ContentType::Pin, "12a34", "1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The type is set before the text is cleared and the field activated, so each case starts
        // empty under its own filter.
        field->contentType = c.type;
        field->set_text("");
        field->ActivateInputField();
        ui::TextInput::TypeText(c.typed);
        Frames(1);
        EXPECT_EQ(field->text(), c.kept);
        field->DeactivateInputField();
    }
    // This reads what the last case left behind, so the Pin case has to stay at the end of the
    // table.
    EXPECT_EQ(label->text(), "****");  // a pin is shown masked
    // set_text goes through the same filter.
    field->contentType = InputField::ContentType::IntegerNumber;
    field->set_text("12ab34");
    EXPECT_EQ(field->text(), "1234");
}
