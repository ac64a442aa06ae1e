#include "engine/ui/TextInput.h"

#include "engine/ui/InputField.h"

namespace engine::ui {

namespace {
std::vector<TextInput::Event>& Queue() {
    static std::vector<TextInput::Event> q;
    return q;
}
}  // namespace

void TextInput::TypeText(const std::string& utf8) {
    if (utf8.empty()) return;
    Event e;
    e.text = utf8;
    Queue().push_back(std::move(e));
}

void TextInput::PressKey(TextEditKey key) {
    Event e;
    e.isKey = true;
    e.key = key;
    Queue().push_back(std::move(e));
}

bool TextInput::wantsText() { return InputField::focused() != nullptr; }

std::vector<TextInput::Event> TextInput::TakeEvents() {
    std::vector<Event> out;
    out.swap(Queue());
    return out;
}

void TextInput::Clear() { Queue().clear(); }

}  // namespace engine::ui
