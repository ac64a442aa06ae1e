#pragma once
// Checked reading of parsed content files (templates, scenes, levels, cars, UI screens, materials).
// A member of the wrong type is logged once, naming the file, the object path and the member
// ("Level/Level1: objects[3].name: expected text, found number"), and read as absent. A content
// file nested deeper than kMaxContentDepth is refused whole with one line naming it. Nothing here
// throws. Include this from .cpp files only.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Deeper than any content file we ship by far; deep enough nesting would otherwise cost the stack
// of every recursive walk (copies, dumps, builders).
inline constexpr int kMaxContentDepth = 256;

enum class JsonKind { Text, Number, Integer, Boolean, Object, List };

// Where a value sits in a content file, for messages.
class JsonSpot {
public:
    explicit JsonSpot(std::string file, std::string path = {}) : file_(std::move(file)), path_(std::move(path)) {}
    JsonSpot Member(std::string_view key) const;
    JsonSpot Index(size_t index) const;
    const std::string& file() const { return file_; }
    const std::string& path() const { return path_; }
    // "file: path" (the path left out when empty).
    std::string Where() const;
    // "file: path: problem".
    std::string Describe(std::string_view problem) const;
    void Warn(std::string_view problem) const;

private:
    std::string file_;
    std::string path_;
};

// "text", "number", "list", ... as a message names a JSON value's type.
const char* JsonTypeName(const nlohmann::json& value);
const char* JsonKindName(JsonKind kind);
bool JsonIsKind(const nlohmann::json& value, JsonKind kind);

// The member `key` of `object` when present and of `kind`; nullptr when absent, when `object` is
// not an object, or (with one warning at `at`) when present with another type, null included.
const nlohmann::json* JsonMember(const nlohmann::json& object, std::string_view key, JsonKind kind,
                                 const JsonSpot& at);
std::optional<std::string> JsonText(const nlohmann::json& object, std::string_view key, const JsonSpot& at);
std::optional<bool> JsonBool(const nlohmann::json& object, std::string_view key, const JsonSpot& at);
std::optional<double> JsonNumber(const nlohmann::json& object, std::string_view key, const JsonSpot& at);

// A JSON number as T, held to T's range (a float member of 1e300 read into an int gives INT_MAX,
// never undefined behaviour). Non-numbers give `fallback`.
template <class T>
T JsonNumberAs(const nlohmann::json& value, T fallback = T{}) {
    static_assert(std::is_arithmetic_v<T>);
    if (value.is_boolean()) return value.get<bool>() ? T(1) : T(0);
    if (!value.is_number()) return fallback;
    if constexpr (std::is_floating_point_v<T>) {
        const double d = value.get<double>();
        constexpr double hi = static_cast<double>(std::numeric_limits<T>::max());
        if (d > hi) return std::numeric_limits<T>::max();
        if (d < -hi) return std::numeric_limits<T>::lowest();
        return static_cast<T>(d);
    } else {
        constexpr T lo = std::numeric_limits<T>::lowest(), hi = std::numeric_limits<T>::max();
        if (value.is_number_unsigned()) {
            const auto u = value.get<uint64_t>();
            return u > static_cast<uint64_t>(hi) ? hi : static_cast<T>(u);
        }
        if (value.is_number_integer()) {
            const auto i = value.get<int64_t>();
            if (i < 0 && !std::is_signed_v<T>) return lo;
            if (std::is_signed_v<T> && i < static_cast<int64_t>(lo)) return lo;
            if (i > 0 && static_cast<uint64_t>(i) > static_cast<uint64_t>(hi)) return hi;
            return static_cast<T>(i);
        }
        const double d = value.get<double>();
        if (std::isnan(d)) return fallback;
        if (d <= static_cast<double>(lo)) return lo;
        if (d >= static_cast<double>(hi)) return hi;
        return static_cast<T>(d);
    }
}

// True when brackets (outside strings) nest deeper than `limit`.
bool JsonNestedTooDeep(std::string_view text, int limit);

// True, with one warning naming `file`, when `text` nests deeper than kMaxContentDepth.
bool ContentTooDeep(std::string_view text, const std::string& file);

// Parses a content file. On text that is not JSON, or nests deeper than kMaxContentDepth, logs one
// warning naming `file` and returns false.
bool ParseContentJson(std::string_view text, const std::string& file, nlohmann::json& out);

}  // namespace engine
