/*
 * Turns text back into int, float and bool values, giving no value unless the whole text, apart
 * from blanks around it, is one. Numbers first pass through NumberBody, which trims them and
 * settles the sign; std::from_chars then does the conversion.
 */
#include "gameplay/level/ExDataText.h"

#include <charconv>
#include <climits>

#include "engine/core/Text.h"

namespace {
// The text without surrounding blanks and without one leading "+".
std::string NumberBody(const std::string& text, bool& ok) {
    std::string t = engine::Trim(text);
    ok = !t.empty();
    if (ok && t[0] == '+') {
        // std::from_chars accepts a leading "-" but no "+", so the plus goes here. The check below
        // refuses a second sign, so "+5" becomes "5" while "+", "+-5" and "++5" fail.
        t.erase(0, 1);
        ok = !t.empty() && t[0] != '-' && t[0] != '+';
    }
    return t;
}
}  // namespace

std::optional<int> ExDataText<int>::Parse(const std::string& text) {
    bool ok = false;
    std::string t = NumberBody(text, ok);
    if (!ok) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // "12abc" converts to 12 but stops at the "a", so the end check rejects it; a number too large
    // for int sets ec.
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

std::string ExDataText<float>::ToText(float v) { return engine::FloatToString(v); }

std::optional<float> ExDataText<float>::Parse(const std::string& text) {
    bool ok = false;
    std::string t = NumberBody(text, ok);
    if (!ok) return std::nullopt;
    float value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

std::optional<bool> ExDataText<bool>::Parse(const std::string& text) {
    std::string t = engine::ToLower(engine::Trim(text));
    if (t == "true") return true;
    if (t == "false") return false;
    return std::nullopt;
}
