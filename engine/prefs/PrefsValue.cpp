/*
 * Names the type of a value for the `type` column and turns a stored type and column back into a
 * value. Both directions use the same three names, and a pair that does not fit yields nothing.
 */
#include "engine/prefs/PrefsValue.h"

#include <cmath>
#include <limits>

namespace engine::prefs {

std::string_view TypeName(const PrefsValue& value) {
    switch (value.index()) {
        case 0: return kIntType;
        case 1: return kFloatType;
        default: return kStringType;
    }
}

std::optional<PrefsValue> DecodeStored(std::string_view type, const StoredValue& value) {
    if (type == kIntType) {
        if (const auto* i = std::get_if<int64_t>(&value)) {
            // Only this store writes the file, and it writes 32-bit ints; saturate anything wider.
            if (*i > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
            // Saturating keeps the sign: -3000000000 becomes -2147483648, where a plain cast could
            // wrap to a positive number.
            if (*i < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
            return static_cast<int>(*i);
        }
        return std::nullopt;
    }
    if (type == kFloatType) {
        if (const auto* d = std::get_if<double>(&value)) {
            // Beyond float's range the conversion is undefined; hold it at the largest float.
            constexpr double kMax = std::numeric_limits<float>::max();
            // Infinities skip both limits and stay infinite through the cast; only finite values
            // such as 1e300 are held back.
            if (std::isfinite(*d) && *d > kMax) return std::numeric_limits<float>::max();
            if (std::isfinite(*d) && *d < -kMax) return std::numeric_limits<float>::lowest();
            return static_cast<float>(*d);
        }
        // A whole number in a float row is accepted, so 3 loads as 3.0f.
        if (const auto* i = std::get_if<int64_t>(&value)) return static_cast<float>(*i);
        if (std::holds_alternative<std::monostate>(value)) return std::numeric_limits<float>::quiet_NaN();
        return std::nullopt;
    }
    if (type == kStringType) {
        if (const auto* s = std::get_if<std::string>(&value)) return *s;
        // A blob in a string row is taken byte for byte as the string.
        if (const auto* b = std::get_if<StoredBlob>(&value)) return b->bytes;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace engine::prefs
