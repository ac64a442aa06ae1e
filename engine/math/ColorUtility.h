#pragma once
// Colours from and to HTML-style text.
#include <string>
#include <string_view>

namespace engine {

struct Color;

class ColorUtility {
public:
    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hex digits in either case; alpha defaults to FF),
    // or one of the names red, cyan, blue, darkblue, lightblue, purple, yellow, lime, fuchsia, white,
    // silver, grey, gray, black, orange, brown, maroon, green, olive, navy, teal, aqua, magenta
    // (any case). On failure returns false and leaves color as it was.
    static bool TryParseHtmlString(std::string_view htmlString, Color& color);
    // "FF0000" (no '#'), channels rounded to bytes.
    static std::string ToHtmlStringRGB(const Color& color);
    // "FF0000FF"
    static std::string ToHtmlStringRGBA(const Color& color);
};

}  // namespace engine
