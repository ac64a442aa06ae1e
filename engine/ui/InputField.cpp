/*
 * Keeps an editable UTF-8 string and a caret counted in code points, so edits decode the text,
 * change whole code points and encode it again. ProcessEvent takes input for the focused field:
 * typed text goes through Insert and Filter, while editing keys change the text or caret directly.
 * Changes are stored first, then UpdateLabel refreshes the visible components, and listeners are
 * called after that in most paths. One shared handle names the focused field, and starting an edit
 * ends the one running elsewhere.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cctype>

#include "engine/core/FieldCodec.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIProperty.h"

namespace engine {

namespace {
// A single handle for all fields, created on first use.
Handle<InputField>& Focused() {
    static Handle<InputField> f;
    return f;
}

// Encodes the half-open range from begin to end; an end beyond the array is cut off there.
std::string Join(const std::vector<uint32_t>& cps, size_t begin, size_t end) {
    std::string out;
    for (size_t i = begin; i < end && i < cps.size(); ++i) ui::AppendUtf8(out, cps[i]);
    return out;
}
}  // namespace

PR_REGISTER(InputField) {
    type.Field("textComponent", InputField::textComponentField());
    type.Field("placeholder", InputField::placeholderField());
    // The text is registered as a plain member, so a write by this route runs no setter; OnEnable
    // filters the text for that reason. The character limit below does go through its setter.
    type.Field("text", InputField::textField());
    ui::Property<int>(
        type, "characterLimit", [](const InputField& f) { return f.characterLimit(); },
        [](InputField& f, int v) { f.set_characterLimit(v); });
    type.Field("contentType", &InputField::contentType);
    type.Field("lineType", &InputField::lineType);
    type.Field("readOnly", &InputField::readOnly);
    type.Field("caretColor", &InputField::caretColor);
    type.Field("caretWidth", &InputField::caretWidth);
    type.Field("onValueChanged", InputField::onValueChangedField());
    type.Field("onEndEdit", InputField::onEndEditField());
    type.Method("ActivateInputField", &InputField::ActivateInputField);
    type.Method("DeactivateInputField", &InputField::DeactivateInputField);
}

InputField* InputField::focused() { return Focused().get(); }

void InputField::set_textComponent(Text* t) {
    textComponent_ = t;
    UpdateLabel();
}

void InputField::set_placeholder(Graphic* g) {
    placeholder_ = g;
    UpdateLabel();
}

// A negative limit becomes 0, meaning none. Running the text through SetText again trims what is
// already there and notifies listeners if it got shorter.
void InputField::set_characterLimit(int v) {
    characterLimit_ = std::max(0, v);
    SetText(text_, true);
}

// Callers may pass a value out of range: the arrow keys ask for one step beyond either end and are
// held here.
void InputField::set_caretPosition(int v) {
    int n = static_cast<int>(ui::DecodeUtf8(text_).size());
    caret_ = std::clamp(v, 0, n);
    UpdateLabel();
}

void InputField::SetText(const std::string& value, bool sendCallback) {
    // Through the same filter as typing, so a limit or a content type always holds.
    std::string filtered = Filter("", 0, value);
    // Compares the filtered text, so a value that filters down to the current one raises no event.
    if (filtered == text_) {
        UpdateLabel();
        return;
    }
    text_ = filtered;
    // The caret must not stay past the end of a shorter text; during an edit it jumps to the end.
    caret_ = std::min<int>(caret_, static_cast<int>(ui::DecodeUtf8(text_).size()));
    if (focused_) caret_ = static_cast<int>(ui::DecodeUtf8(text_).size());
    UpdateLabel();
    if (sendCallback) onValueChanged_.Invoke(text_);
}

// Splits the current text at the caret, appends each accepted character to the first half and then
// puts the tail back. For a decimal number "12.5" with the caret at 1, typing "3.4" keeps 3 and 4
// but refuses the point, because the tail has one: "1342.5".
std::string InputField::Filter(const std::string& current, int caret, const std::string& typed) const {
    std::vector<uint32_t> cur = ui::DecodeUtf8(current);
    std::vector<uint32_t> add = ui::DecodeUtf8(typed);
    std::vector<uint32_t> out(cur.begin(), cur.begin() + std::clamp<int>(caret, 0, static_cast<int>(cur.size())));
    // Must be taken before the loop, while the size of out still marks the split.
    std::vector<uint32_t> tail(cur.begin() + out.size(), cur.end());
    auto hasChar = [&](uint32_t c) {
        return std::find(out.begin(), out.end(), c) != out.end() ||
               std::find(tail.begin(), tail.end(), c) != tail.end();
    };
    for (uint32_t c : add) {
        if (characterLimit_ > 0 && static_cast<int>(out.size() + tail.size()) >= characterLimit_) break;
        // Dropping the carriage return turns a pasted "\r\n" into a single line break.
        if (c == '\r') continue;
        if (c == '\n' && lineType != LineType::MultiLineNewline) continue;
        if (c < 0x20 && c != '\n' && c != '\t') continue;
        bool ok = true;
        bool ascii = c < 0x80;
        switch (contentType) {
            case ContentType::IntegerNumber:
                ok = (c >= '0' && c <= '9') || (c == '-' && out.empty() && !hasChar('-'));
                break;
            case ContentType::DecimalNumber:
                ok =
                    (c >= '0' && c <= '9') || (c == '-' && out.empty() && !hasChar('-')) || (c == '.' && !hasChar('.'));
                break;
            case ContentType::Pin:
                ok = c >= '0' && c <= '9';
                break;
            case ContentType::Alphanumeric:
                // The ASCII test comes first because isalnum is defined only for values that fit
                // an unsigned char. Name below uses the same guard but lets non-ASCII characters
                // through.
                ok = ascii && std::isalnum(static_cast<int>(c));
                break;
            case ContentType::Name:
                ok = !ascii || std::isalpha(static_cast<int>(c)) || c == ' ' || c == '\'';
                break;
            case ContentType::EmailAddress:
                ok = ascii && (std::isalnum(static_cast<int>(c)) ||
                               std::string("!#$%&'*+-/=?^_`{|}~@.").find(static_cast<char>(c)) != std::string::npos);
                break;
            // The remaining types accept whatever passed the limit and control character checks.
            default:
                break;
        }
        if (ok) out.push_back(c);
    }
    out.insert(out.end(), tail.begin(), tail.end());
    // The loop only stops adding; a current text already over the limit is cut here, from its end.
    if (characterLimit_ > 0 && static_cast<int>(out.size()) > characterLimit_) out.resize(characterLimit_);
    return Join(out, 0, out.size());
}

void InputField::Insert(const std::string& typed) {
    if (readOnly) return;
    int before = static_cast<int>(ui::DecodeUtf8(text_).size());
    std::string next = Filter(text_, caret_, typed);
    if (next == text_) return;
    int after = static_cast<int>(ui::DecodeUtf8(next).size());
    text_ = next;
    // Moves by what was really added, not by what was typed: "a1b" in an integer field advances
    // the caret by one.
    caret_ += after - before;
    UpdateLabel();
    onValueChanged_.Invoke(text_);
}

void InputField::ProcessEvent(const ui::TextInput::Event& e) {
    if (!focused_) return;
    if (!e.isKey) {
        Insert(e.text);
        return;
    }
    std::vector<uint32_t> cps = ui::DecodeUtf8(text_);
    int n = static_cast<int>(cps.size());
    switch (e.key) {
        case ui::TextEditKey::Backspace:
            if (!readOnly && caret_ > 0) {
                // Removes the whole code point before the caret, however many bytes it has: "aéb"
                // with the caret at 2 becomes "ab" with the caret at 1.
                text_ = Join(cps, 0, caret_ - 1) + Join(cps, caret_, n);
                --caret_;
                UpdateLabel();
                onValueChanged_.Invoke(text_);
            }
            break;
        case ui::TextEditKey::Delete:
            if (!readOnly && caret_ < n) {
                // The caret stays, since the following text moves up to it.
                text_ = Join(cps, 0, caret_) + Join(cps, caret_ + 1, n);
                UpdateLabel();
                onValueChanged_.Invoke(text_);
            }
            break;
        case ui::TextEditKey::Left:
            set_caretPosition(caret_ - 1);
            break;
        case ui::TextEditKey::Right:
            set_caretPosition(caret_ + 1);
            break;
        case ui::TextEditKey::Home:
            set_caretPosition(0);
            break;
        case ui::TextEditKey::End:
            set_caretPosition(n);
            break;
        case ui::TextEditKey::Return:
            // The line break goes through Insert, so readOnly and the limit apply to it too.
            if (lineType == LineType::MultiLineNewline) Insert("\n");
            else EndEdit(false);
            break;
        case ui::TextEditKey::Escape:
            EndEdit(true);
            break;
        case ui::TextEditKey::Tab:
            break;
    }
}

void InputField::ActivateInputField() {
    // The focused_ test lets a click and a selection both call this: a second start would
    // overwrite textAtFocus_, which Escape has to restore.
    if (!IsActive() || !IsInteractable() || focused_) return;
    // The other field finishes and raises its onEndEdit before this one takes the shared handle.
    if (InputField* other = focused(); other && other != this) other->DeactivateInputField();
    focused_ = true;
    Focused() = this;
    textAtFocus_ = text_;
    caret_ = static_cast<int>(ui::DecodeUtf8(text_).size());
    UpdateLabel();
}

void InputField::DeactivateInputField() { EndEdit(false); }

void InputField::EndEdit(bool cancelled) {
    if (!focused_) return;
    // Cleared before any listener runs, so a listener that deactivates the field again returns at
    // the check above and onEndEdit is not raised twice.
    focused_ = false;
    // The handle is released only if it still names this field, so another field's focus is left
    // alone.
    if (Focused().get() == this) Focused() = nullptr;
    // A cancel that changes nothing raises only onEndEdit.
    if (cancelled && text_ != textAtFocus_) {
        text_ = textAtFocus_;
        onValueChanged_.Invoke(text_);
    }
    UpdateLabel();
    onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button() != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    if (Text* t = textComponent_.get()) t->set_supportRichText(false);
    text_ = Filter("", 0, text_);
    UpdateLabel();
}

void InputField::OnDisable() {
    // Ends a running edit so that a disabled field does not keep the focus.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::UpdateLabel() {
    Text* t = textComponent_.get();
    if (t) {
        std::string shown = text_;
        if (contentType == ContentType::Password || contentType == ContentType::Pin) {
            shown.clear();
            size_t n = ui::DecodeUtf8(text_).size();
            // One mask string per code point, so with the one-character default the caret index
            // fits the masked text as well.
            for (size_t i = 0; i < n; ++i) shown += asteriskChar;
        }
        // Tags typed by the user must appear as written; parsed markup would also put the caret
        // out of step with the text.
        t->set_supportRichText(false);
        t->set_text(shown);
        // -1 stands for no caret while the field is not being edited.
        t->SetCaret(focused_ ? caret_ : -1, caretColor, caretWidth);
    }
    // Depends on the text alone, so the placeholder stays visible in a focused field until
    // something is entered.
    if (Graphic* p = placeholder_.get()) p->set_enabled(text_.empty());
}

}  // namespace engine
