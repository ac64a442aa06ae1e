#pragma once
// A colour value of a record field (RGBA, 0..1). Zero is transparent black, like a fresh record.
#include <optional>
#include <string>
#include <string_view>

struct GDEColor {
    float r = 0, g = 0, b = 0, a = 0;

    bool operator==(const GDEColor&) const = default;

    // Persisted form: "r,g,b,a" with round-trip precision.
    std::string ToText() const;
    // nullopt unless the text is exactly four comma-separated finite numbers.
    static std::optional<GDEColor> FromText(std::string_view text);
};
