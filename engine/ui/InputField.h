#pragma once
// A text box. A click (or selecting it) gives it the focus; typed text (ui::TextInput) then goes
// in at the caret, filtered by the content type and cut at characterLimit (code points, 0: no
// limit), raising onValueChanged. Return ends a single-line edit, Escape cancels it (the text
// goes back to what it was), losing the selection ends it too; each raises onEndEdit. Its text
// component shows the text (asterisks for passwords); the placeholder shows while it is empty.
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class InputField : public Selectable, public IPointerClickHandler {
    PR_TYPE(InputField, Selectable)
public:
    enum class ContentType {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9
    };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
    using OnChangeEvent = UIEvent<std::string>;
    using SubmitEvent = UIEvent<std::string>;

    Text* textComponent() const { return textComponent_.get(); }
    void set_textComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void set_placeholder(Graphic* g);
    const std::string& text() const { return text_; }
    void set_text(const std::string& value) { SetText(value, true); }
    void SetTextWithoutNotify(const std::string& value) { SetText(value, false); }
    int characterLimit() const { return characterLimit_; }
    void set_characterLimit(int v);
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    bool readOnly = false;
    Color caretColor{50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1};
    float caretWidth = 2;
    std::string asteriskChar = "*";
    OnChangeEvent& onValueChanged() { return onValueChanged_; }
    SubmitEvent& onEndEdit() { return onEndEdit_; }

    bool isFocused() const { return focused_; }
    // Caret before code point n of the text.
    int caretPosition() const { return caret_; }
    void set_caretPosition(int v);
    void ActivateInputField();
    void DeactivateInputField();
    // The field with the focus, nullptr when none.
    static InputField* focused();
    // One typed text or editing key (the UI pass calls it for the focused field).
    void ProcessEvent(const ui::TextInput::Event& e);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnEnable() override;
    void OnDisable() override;

    static auto textComponentField() { return &InputField::textComponent_; }
    static auto placeholderField() { return &InputField::placeholder_; }
    static auto onValueChangedField() { return &InputField::onValueChanged_; }
    static auto onEndEditField() { return &InputField::onEndEdit_; }
    static auto textField() { return &InputField::text_; }

private:
    void SetText(const std::string& value, bool sendCallback);
    std::string Filter(const std::string& current, int caret, const std::string& typed) const;
    void Insert(const std::string& typed);
    void EndEdit(bool cancelled);
    void UpdateLabel();

    Handle<Text> textComponent_;
    Handle<Graphic> placeholder_;
    std::string text_;
    int characterLimit_ = 0;
    OnChangeEvent onValueChanged_;
    SubmitEvent onEndEdit_;
    bool focused_ = false;
    int caret_ = 0;
    std::string textAtFocus_;
};

}  // namespace engine

PR_ENUM_NAMES(engine::InputField::ContentType, "Standard", "Autocorrected", "IntegerNumber", "DecimalNumber", "Alphanumeric",
              "Name", "EmailAddress", "Password", "Pin", "Custom")
PR_ENUM_NAMES(engine::InputField::LineType, "SingleLine", "MultiLineSubmit", "MultiLineNewline")
