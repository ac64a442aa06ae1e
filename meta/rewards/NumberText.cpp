/*
 * Reads and writes whole numbers in text labels and counts a label from one value to another.
 * Count is a coroutine that writes through Show each frame and calls done only after running to
 * its end.
 */
#include "meta/rewards/NumberText.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "framework/ports/TimeManager.h"

using namespace engine;

namespace NumberText {

std::optional<int> Parse(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first == '+') ++first;  // from_chars takes only '-'
    int value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    // The whole text must be a number that fits an int: "+12" gives 12, while "12a", "1,500" and a
    // lone "+" give nothing.
    if (ec != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

std::optional<int> Read(const Text* text, const char* who) {
    if (!text) return std::nullopt;
    std::optional<int> v = Parse(text->text());
    if (!v) Log::ErrorF("{}: the text \"{}\" is not a number", who, text->text());
    return v;
}

void Show(Text* text, int value) {
    if (text) text->set_text(std::to_string(value));
}

Routine Count(Handle<Text> text, int from, int to, float time, std::function<void()> done) {
    double elapsed = 0;
    while (elapsed <= time) {
        // Scaled time stands still at time scale 0, so unscaled time keeps the count going in a
        // pause.
        elapsed += TimeManager::scale() == 0 ? Time::unscaledDeltaTime() : Time::deltaTime();
        const double share = time > 0 ? std::min(1.0, elapsed / time) : 1.0;
        // Working in double keeps the difference from overflowing int. Halfway from 100 to 150
        // gives 125; fractions are cut off.
        Show(text.get(), static_cast<int>(from + (static_cast<double>(to) - from) * share));
        if (elapsed > time) break;
        co_await NextFrame();
    }
    // Ends on the exact target, also when time is negative and the loop never ran.
    Show(text.get(), to);
    if (done) done();
}

}  // namespace NumberText
