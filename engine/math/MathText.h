#pragma once
// Text for math values as the engine prints them, and fmt support for the math types.
// Numbers keep the float's seven significant digits, halves round away from zero and a value that
// rounds to zero never shows as "-0.0". "{}" gives the type's usual decimals, "{:F2}" asks for two
// (a "{0:F2}" placeholder in the game's texts maps onto it).
#include <algorithm>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace engine {

class MathText {
public:
    // value with a fixed number of decimals: Fixed(0.45f, 1) == "0.5", Fixed(-0.04f, 1) == "0.0".
    static std::string Fixed(float value, int decimals);
    // "F2" or "f2" gives 2, a plain "F" gives 2; an empty or other format gives fallback.
    static int DecimalsFromFormat(std::string_view format, int fallback);
};

// Base of the fmt::formatter specialisations: an empty format or "F<n>".
template <class T>
struct MathValueFormatter {
    int decimals = -1;

    constexpr auto parse(fmt::format_parse_context& ctx) -> decltype(ctx.begin()) {
        auto it = ctx.begin();
        auto end = ctx.end();
        if (it != end && (*it == 'F' || *it == 'f')) {
            ++it;
            int n = 0;
            bool any = false;
            while (it != end && *it >= '0' && *it <= '9') {
                n = std::min(n * 10 + (*it - '0'), 99);
                any = true;
                ++it;
            }
            decimals = any ? n : 2;
        }
        if (it != end && *it != '}') throw fmt::format_error("math values take an empty format or F<digits>");
        return it;
    }

    template <class FormatContext>
    auto format(const T& value, FormatContext& ctx) const -> decltype(ctx.out()) {
        std::string text = decimals < 0 ? value.ToString() : value.ToString(decimals);
        return std::copy(text.begin(), text.end(), ctx.out());
    }
};

}  // namespace engine
