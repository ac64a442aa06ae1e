/*
 * Text and key events share one function-local static queue, so their order of arrival is kept
 * until TakeEvents moves them out or Clear drops them.
 */
#include "engine/ui/TextInput.h"

#include "engine/ui/InputField.h"

namespace engine::ui {

namespace {
std::vector<TextInput::Event>& TextEventQueue() {
    static std::vector<TextInput::Event> q;
    return q;
}
}  // namespace

void TextInput::TypeText(const std::string& utf8) {
    if (utf8.empty()) return;
    Event e;
    e.text = utf8;
    TextEventQueue().push_back(std::move(e));
}

void TextInput::PressKey(TextEditKey key) {
    Event e;
    e.isKey = true;
    e.key = key;
    TextEventQueue().push_back(std::move(e));
}

bool TextInput::wantsText() { return InputField::focused() != nullptr; }

// Swapping with a fresh vector empties the queue, so each event is handed out once.
std::vector<TextInput::Event> TextInput::TakeEvents() {
    std::vector<Event> out;
    out.swap(TextEventQueue());
    return out;
}

void TextInput::Clear() { TextEventQueue().clear(); }

}  // namespace engine::ui
