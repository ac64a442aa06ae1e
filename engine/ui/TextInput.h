#pragma once
// Typed text and editing keys for the focused input field. The input layer reports SDL text
// input (UTF-8) and the editing keys here; the UI pass of the next frame hands them to the
// input field that has the focus (and drops them when none has).
#include <string>
#include <vector>

namespace engine::ui {

enum class TextEditKey { Backspace, Delete, Left, Right, Home, End, Return, Escape, Tab };

class TextInput {
public:
    struct Event {
        bool isKey = false;
        TextEditKey key = TextEditKey::Return;
        std::string text;
    };

    static void TypeText(const std::string& utf8);
    static void PressKey(TextEditKey key);
    // True while an input field has the focus (the input layer may start text input then).
    static bool wantsText();

    static std::vector<Event> TakeEvents();
    static void Clear();
};

}  // namespace engine::ui
