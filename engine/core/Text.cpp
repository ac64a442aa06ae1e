/*
 * Turns numbers into text and makes small string edits. Both number functions let fmt pick the
 * shortest digits for their own type, then share one pass that adjusts the spelling.
 */
#include "engine/core/Text.h"

#include <cctype>
#include <cmath>

#include <fmt/format.h>

namespace engine {
namespace {
std::string FromShortest(std::string t) {
    // fmt writes "1e-05"; the game's texts write exponents in capitals, "1E-05".
    for (auto& c : t)
        if (c == 'e') c = 'E';
    // These words contain no "e", so the capital pass above leaves them intact for the
    // comparisons.
    if (t == "inf") return "Infinity";
    if (t == "-inf") return "-Infinity";
    if (t == "nan") return "NaN";
    return t;
}
}  // namespace

std::string FloatToString(float v) { return FromShortest(fmt::format("{}", v)); }
std::string DoubleToString(double v) { return FromShortest(fmt::format("{}", v)); }

std::string ToUpper(std::string s) {
    // toupper is undefined for negative char values, so each byte goes through unsigned char
    // first.
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string ToLower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

// An empty part is found in every string.
bool Contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

}  // namespace engine
