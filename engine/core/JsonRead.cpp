/*
 * Reads members out of parsed JSON with a type check, and turns text into JSON without throwing. A
 * JsonSpot carries the file name and the path to a value, and each step down makes a new spot, so
 * a warning can name the exact place. The typed readers all go through JsonMember, which does the
 * check and the warning. ParseContentJson tests nesting depth on the raw text before the parser
 * sees it.
 */
#include "engine/core/JsonRead.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {
using nlohmann::json;

// Builds the path step by step: Member("objects"), Index(3), Member("name") gives
// "objects[3].name". The dot is left out at the top level.
JsonSpot JsonSpot::Member(std::string_view key) const {
    return JsonSpot(file_, path_.empty() ? std::string(key) : path_ + "." + std::string(key));
}

JsonSpot JsonSpot::Index(size_t index) const { return JsonSpot(file_, fmt::format("{}[{}]", path_, index)); }

std::string JsonSpot::Where() const {
    if (path_.empty()) return file_;
    return file_.empty() ? path_ : file_ + ": " + path_;
}

std::string JsonSpot::Describe(std::string_view problem) const {
    std::string where = Where();
    return where.empty() ? std::string(problem) : where + ": " + std::string(problem);
}

void JsonSpot::Warn(std::string_view problem) const { Log::Warning(Describe(problem)); }

const char* JsonTypeName(const json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "object";
        case json::value_t::array: return "list";
        case json::value_t::string: return "text";
        case json::value_t::boolean: return "true or false";
        // The number forms share one name, so 2.5 found where an integer is wanted reads "expected
        // whole number, found number".
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
        case json::value_t::number_float: return "number";
        default: return "other value";
    }
}

const char* JsonKindName(JsonKind kind) {
    switch (kind) {
        case JsonKind::Text: return "text";
        case JsonKind::Number: return "number";
        case JsonKind::Integer: return "whole number";
        case JsonKind::Boolean: return "true or false";
        case JsonKind::Object: return "object";
        case JsonKind::List: return "list";
    }
    return "value";
}

bool JsonIsKind(const json& value, JsonKind kind) {
    switch (kind) {
        case JsonKind::Text: return value.is_string();
        case JsonKind::Number: return value.is_number();
        // Goes by how the number was parsed, not its value: 3 passes, 3.0 is stored as a float and
        // does not.
        case JsonKind::Integer: return value.is_number_integer();
        case JsonKind::Boolean: return value.is_boolean();
        case JsonKind::Object: return value.is_object();
        case JsonKind::List: return value.is_array();
    }
    return false;
}

// The returned pointer refers into `object`, so it must not outlive it or be kept across changes
// to it.
const json* JsonMember(const json& object, std::string_view key, JsonKind kind, const JsonSpot& at) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    if (it == object.end()) return nullptr;
    if (JsonIsKind(*it, kind)) return &*it;
    at.Member(key).Warn(fmt::format("expected {}, found {}", JsonKindName(kind), JsonTypeName(*it)));
    return nullptr;
}

std::optional<std::string> JsonText(const json& object, std::string_view key, const JsonSpot& at) {
    if (const json* v = JsonMember(object, key, JsonKind::Text, at)) return v->get<std::string>();
    return std::nullopt;
}

std::optional<bool> JsonBool(const json& object, std::string_view key, const JsonSpot& at) {
    if (const json* v = JsonMember(object, key, JsonKind::Boolean, at)) return v->get<bool>();
    return std::nullopt;
}

// Whole numbers are accepted as well and converted, so 3 is read as 3.0.
std::optional<double> JsonNumber(const json& object, std::string_view key, const JsonSpot& at) {
    if (const json* v = JsonMember(object, key, JsonKind::Number, at)) return v->get<double>();
    return std::nullopt;
}

// A single pass with a counter, so deep input costs no stack. With limit 2, "[[[" returns true at
// the third bracket. Bracket kinds are not matched; malformed text is left to the parser.
bool JsonNestedTooDeep(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so \" does not end the string and
            // brackets after it still count as text.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') --depth;
    }
    return false;
}

bool ContentTooDeep(std::string_view text, const std::string& file) {
    if (!JsonNestedTooDeep(text, kMaxContentDepth)) return false;
    Log::Warning(fmt::format("{}: nested deeper than {} levels; not loaded", file, kMaxContentDepth));
    return true;
}

bool ParseContentJson(std::string_view text, const std::string& file, json& out) {
    if (ContentTooDeep(text, file)) return false;
    // The last argument turns exceptions off; bad text then comes back as a discarded value.
    out = json::parse(text.begin(), text.end(), nullptr, false);
    if (out.is_discarded()) {
        Log::Warning(file + ": not valid JSON");
        // Replaces the discarded value with plain null. When the depth check refuses the text,
        // `out` is left untouched instead.
        out = nullptr;
        return false;
    }
    return true;
}

}  // namespace engine
