/*
 * Converts a colour to and from its saved text. For finite values FromText reads back exactly what
 * ToText wrote, since fmt prints the shortest digits that restore the same float.
 */
#include "framework/data/GDEColor.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

std::string GDEColor::ToText() const { return fmt::format("{},{},{},{}", r, g, b, a); }

std::optional<GDEColor> GDEColor::FromText(std::string_view text) {
    float parts[4];
    const char* p = text.data();
    const char* end = text.data() + text.size();
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (p == end || *p != ',') return std::nullopt;
            ++p;
        }
        // from_chars skips no spaces, so "1, 0,0,1" fails at the second number.
        auto [next, ec] = std::from_chars(p, end, parts[i]);
        if (ec != std::errc() || !std::isfinite(parts[i])) return std::nullopt;
        p = next;
    }
    if (p != end) return std::nullopt;
    return GDEColor{parts[0], parts[1], parts[2], parts[3]};
}
