#pragma once
// One piece of typing in this frame, in the order it came: text (UTF-8), or a key press of the
// keyboard (key repeats of held editing keys included), for input fields.
#include <string>

#include "engine/input/KeyCode.h"

namespace engine {

struct TypedInput {
    std::string text;             // empty for a key
    KeyCode key = KeyCode::None;  // None for text
    bool repeat = false;          // a held key repeating
};

}  // namespace engine
