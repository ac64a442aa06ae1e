/*
 * Reads colours written as names or as # followed by hex digits, and writes them back as
 * upper-case hex. Parsing works in bytes and assigns the result only on success, so a failed call
 * leaves the caller's colour as it was. The written form has no leading #, which must be added
 * before TryParseHtmlString can read it as hex.
 */
#include "engine/math/ColorUtility.h"

#include <array>
#include <cctype>
#include <cstdint>

#include <fmt/format.h>

#include "engine/math/Color.h"

namespace engine {

namespace {

struct NamedColor {
    std::string_view name;
    uint32_t rgb;
};

// These values differ from Color's named colours: "green" here is 0x008000, while Color::green()
// equals "lime".
constexpr std::array<NamedColor, 23> kNamedColors{{
    {"red", 0xFF0000},     {"cyan", 0x00FFFF},    {"blue", 0x0000FF},   {"darkblue", 0x0000A0},
    {"lightblue", 0xADD8E6}, {"purple", 0x800080}, {"yellow", 0xFFFF00}, {"lime", 0x00FF00},
    {"fuchsia", 0xFF00FF}, {"white", 0xFFFFFF},   {"silver", 0xC0C0C0}, {"grey", 0x808080},
    {"gray", 0x808080},    {"black", 0x000000},   {"orange", 0xFFA500}, {"brown", 0xA52A2A},
    {"maroon", 0x800000},  {"green", 0x008000},   {"olive", 0x808000},  {"navy", 0x000080},
    {"teal", 0x008080},    {"aqua", 0x00FFFF},    {"magenta", 0xFF00FF},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because tolower is undefined for negative char values other than EOF.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

bool ColorUtility::TryParseHtmlString(std::string_view text, Color& color) {
    if (text.empty()) return false;
    if (text[0] != '#') {
        for (const NamedColor& named : kNamedColors) {
            if (EqualsIgnoringCase(text, named.name)) {
                // Each cast keeps the low eight bits: for orange, 0xFFA500 >> 8 is 0xFFA5, which
                // leaves 0xA5 for green.
                color = Color32(uint8_t(named.rgb >> 16), uint8_t(named.rgb >> 8), uint8_t(named.rgb), 255);
                return true;
            }
        }
        return false;
    }
    std::string_view hex = text.substr(1);
    int digits[8];
    // This check also bounds the loop below to the eight slots of `digits`.
    if (hex.size() != 3 && hex.size() != 4 && hex.size() != 6 && hex.size() != 8) return false;
    for (size_t i = 0; i < hex.size(); ++i)
        if ((digits[i] = HexDigit(hex[i])) < 0) return false;
    // Alpha stays 255 for the three- and six-digit forms, which do not set it.
    uint8_t channel[4] = {0, 0, 0, 255};
    bool shortForm = hex.size() <= 4;
    size_t channels = shortForm ? hex.size() : hex.size() / 2;
    // Multiplying by 17 doubles a digit, so "#F80" gives 255, 136, 0, the same as "#FF8800".
    for (size_t i = 0; i < channels; ++i)
        channel[i] = shortForm ? uint8_t(digits[i] * 17) : uint8_t(digits[2 * i] * 16 + digits[2 * i + 1]);
    color = Color32(channel[0], channel[1], channel[2], channel[3]);
    return true;
}

std::string ColorUtility::ToHtmlStringRGB(const Color& color) {
    // Going through Color32 clamps and rounds, so an HDR channel of 2 is written as FF and each
    // channel takes exactly two digits.
    Color32 c = color;
    return fmt::format("{:02X}{:02X}{:02X}", c.r, c.g, c.b);
}

std::string ColorUtility::ToHtmlStringRGBA(const Color& color) {
    Color32 c = color;
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", c.r, c.g, c.b, c.a);
}

}  // namespace engine
