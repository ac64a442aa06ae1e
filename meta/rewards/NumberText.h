#pragma once
// Numbers read back from texts and the count routine the coin figures share.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

namespace NumberText {

// The text as one plain decimal integer (an optional sign, digits, nothing else); nothing
// otherwise.
std::optional<int> Parse(const std::string& text);
// Parse, logging "<who>: the text "<text>" is not a number" when it fails.
std::optional<int> Read(const engine::Text* text, const char* who);
void Show(engine::Text* text, int value);

// Counts `text` from `from` to `to` over `time` seconds and then calls `done`. Each frame adds
// the frame time (real time while TimeManager reads 0, so it counts while the game is frozen)
// and shows the truncated share, never beyond `to`; the end shows `to` exactly.
engine::Routine Count(engine::Handle<engine::Text> text, int from, int to, float time, std::function<void()> done);

}  // namespace NumberText
