#pragma once
// A preference value as the store keeps it in memory, and the raw column shapes it is
// decoded from (the normal loader and the salvager of damaged files share the decoding).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine::prefs {

using PrefsValue = std::variant<int, float, std::string>;
using PrefsTable = std::unordered_map<std::string, PrefsValue>;

// The names kept in the `type` column.
inline constexpr std::string_view kIntType = "int";
inline constexpr std::string_view kFloatType = "float";
inline constexpr std::string_view kStringType = "string";

std::string_view TypeName(const PrefsValue& value);

// One column exactly as it sits in the file.
struct StoredBlob {
    std::string bytes;
};
using StoredValue = std::variant<std::monostate, int64_t, double, std::string, StoredBlob>;

// The value a row (`type`, `value`) stands for, or nothing when the row is not one of ours.
// A float row holding NULL is a NaN (SQLite stores a bound NaN as NULL).
std::optional<PrefsValue> DecodeStored(std::string_view type, const StoredValue& value);

}  // namespace engine::prefs
