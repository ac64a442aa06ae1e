/*
 * Turns loosely typed JSON values and texts into the records' field types, and those types back
 * into JSON. The ReadValue overloads choose by JSON kind: a string meant for another type goes
 * through the StringForceTo rules, which fall back to a default, while a kind without a rule
 * throws JsonReadError and so ends the whole read. ParseInt and ParseReal return their failure as
 * a text, empty on success, so that callers can place it in a log line.
 */
#include "promotion/protocol/JsonCustom.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Text.h"
#include "promotion/protocol/PromotDebug.h"

namespace PromotSystem {
namespace {

constexpr const char* kNotANumber = "the text is not a number in the device's format";
constexpr const char* kOutOfRange = "the number is out of the type's range";

// Whole-text integer parse: optional sign, digits. Returns an empty text or the failure.
std::string ParseInt(const std::string& text, int& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    // from_chars takes a minus sign but no plus, so one plus is skipped by hand; a second plus, or
    // nothing after the first, is not a number.
    if (b != e && *b == '+') ++b;
    if (b == e || *b == '+') return kNotANumber;
    auto [p, ec] = std::from_chars(b, e, out);
    if (ec == std::errc::result_out_of_range) return kOutOfRange;
    // p stops at the first unused character, so "12a" is refused even though out already holds 12;
    // after a failure callers must use their own default, not out.
    if (ec != std::errc() || p != e) return kNotANumber;
    return {};
}

// Whole-text real parse with `separator` as the decimal mark; a "." is then no decimal mark.
template <class R>
std::string ParseReal(std::string text, char separator, R& out) {
    // from_chars knows only the point, whatever the locale. With ',' as separator "4,5" is
    // rewritten to "4.5" and read, while a text that already has a point is refused before the
    // rewrite could make it look valid.
    if (separator != '.') {
        if (text.find('.') != std::string::npos) return kNotANumber;
        for (char& c : text)
            if (c == separator) c = '.';
    }
    const char* b = text.data();
    const char* e = b + text.size();
    if (b != e && *b == '+') ++b;
    if (b == e || *b == '+') return kNotANumber;
    auto [p, ec] = std::from_chars(b, e, out, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) return kOutOfRange;
    if (ec != std::errc() || p != e) return kNotANumber;
    return {};
}

template <class R>
R StringForceToReal(const std::string& input, const char* typeName) {
    // Only a truly empty text gives a silent 0; a text of blanks gets past this test, is trimmed
    // to nothing and is logged as not a number.
    if (input.empty()) return 0;
    std::string text = engine::Trim(input);
    R value = 0;
    char sep = JsonCustom::DecimalSeparator();
    std::string failure = ParseReal(text, sep, value);
    if (failure.empty()) return value;
    PromotDebug::LogError(fmt::format("StringTryToParse {} error. input:({}). exception:({})", typeName, text, failure));
    // 4.5 written with the device's separator: "4.5" means a "." did not help, so give up.
    if (sep == '.') return 0;
    // Second attempt, for a point in the text on a device that uses another mark: with ',' the
    // text "4.5" failed above, becomes "4,5" here, and ParseReal reads it as 4.5. The result is
    // kept, but a warning records the replacement.
    std::string replaced = text;
    for (char& c : replaced)
        if (c == '.') c = sep;
    failure = ParseReal(replaced, sep, value);
    if (failure.empty()) {
        PromotDebug::LogWarning(fmt::format(
            "StringTryToParse {} error. unknow reason, replace input:({}) to ({}), result:({})", typeName, text,
            replaced, engine::DoubleToString(static_cast<double>(value))));
        return value;
    }
    PromotDebug::LogError(
        fmt::format("StringTryToParse {} error. form temp input:({}). exception:({})", typeName, replaced, failure));
    return 0;
}

}  // namespace

bool JsonCustom::StringForceToBool(const std::string& input, bool emptyStrValue) {
    // emptyStrValue covers only the empty text; blanks alone, like unknown words such as "yes",
    // give false without a log line.
    if (input.empty()) return emptyStrValue;
    std::string t = engine::ToLower(engine::Trim(input));
    return t == "on" || t == "1" || t == "true";
}

int JsonCustom::StringForceToInt(const std::string& input) {
    if (input.empty()) return 0;
    std::string text = engine::Trim(input);
    int value = 0;
    std::string failure = ParseInt(text, value);
    if (failure.empty()) return value;
    PromotDebug::LogError(fmt::format("StringTryToParse {} error. input:({}). exception:({})", "int", text, failure));
    return 0;
}

float JsonCustom::StringForceToFloat(const std::string& input) { return StringForceToReal<float>(input, "float"); }
double JsonCustom::StringForceToDouble(const std::string& input) { return StringForceToReal<double>(input, "double"); }

std::vector<int> JsonCustom::StringForceToListInt(const std::string& input, const std::string& seperator) {
    std::vector<int> out;
    if (input.empty()) return out;
    std::string text = input;
    // The size test is needed because a lone quote is both the front and the back of its text. The
    // pair is removed before splitting, so it never ends up in the first and last pieces.
    if (text.size() >= 2 && ((text.front() == '"' && text.back() == '"') || (text.front() == '[' && text.back() == ']')))
        text = text.substr(1, text.size() - 2);
    size_t start = 0;
    // i runs one past the last character so that the final piece is closed as well. "1,,3" gives
    // 1, 0, 3, and "[]" leaves an empty text that still yields a single 0.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || seperator.find(text[i]) != std::string::npos) {
            out.push_back(StringForceToInt(engine::Trim(text.substr(start, i - start))));
            start = i + 1;
        }
    }
    return out;
}

PromotResourceType JsonCustom::StringForceToEnum(const std::string& input) {
    PromotResourceType type = PromotResourceType::Icon;
    if (PromotResourceTypeFromName(input, type)) return type;
    std::string trimmed = engine::Trim(input);
    int value = 0;
    // value is looked at only after a clean parse, and PromotResourceTypeFromValue must also
    // accept it. A number that is no member therefore gets just the enumeration error below, while
    // a text that is neither name nor number gets the number error first.
    if (!trimmed.empty() && ParseInt(trimmed, value).empty() && PromotResourceTypeFromValue(value, type)) return type;
    if (!trimmed.empty() && !ParseInt(trimmed, value).empty()) StringForceToInt(input);  // logs the number failure
    PromotDebug::LogError(fmt::format("StringForceToEnum {}. error. input:({}). return default value:({})",
                                      "PromotResourceType", input, "Icon"));
    return PromotResourceType::Icon;
}

std::vector<std::string> JsonCustom::EnumIntToString(const std::vector<PromotResourceType>& types) {
    std::vector<std::string> out;
    out.reserve(types.size());
    for (PromotResourceType t : types) out.push_back(std::to_string(static_cast<int>(t)));
    return out;
}

void JsonCustom::LogReadFailure(const char* typeName, const std::string& json, const std::string& message) {
    PromotDebug::LogError(std::string("Json To ") + typeName + " Error. json: " + json + " -> Exception:" + message);
}

void JsonCustom::LogTestJsonWriteFailure(const char* typeName, const std::string& message) {
    PromotDebug::LogError(fmt::format("TestJson. ({}) to json error. input:({}). exception:({})", typeName, typeName, message));
    PromotDebug::LogError(fmt::format("TestJson. ignore json to ({0}). because ({0}) to json is error", typeName));
}

void JsonCustom::LogTestJsonReadFailure(const char* typeName, const std::string& json, const std::string& message) {
    PromotDebug::LogError(fmt::format("TestJson. json to ({}) error. json:\n{}\nexception:({})", typeName, json, message));
}

namespace json_detail {

std::string KindName(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::string: return "a string";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "an integer";
    case Json::value_t::number_float: return "a real";
    default: return "an unsupported value";
    }
}

namespace {
// Never returns, so the ReadValue chains can end in it without giving out a value.
[[noreturn]] void Mismatch(const char* wanted, const Json& j) {
    throw JsonReadError(std::string("expected ") + wanted + ", got " + KindName(j));
}

// An integer value that fits in an int, else the read fails.
int IntegerOf(const Json& j) {
    // Unsigned values are tested on their own: 18446744073709551615 read as int64_t would become
    // -1 and slip through the signed range test.
    if (j.is_number_unsigned()) {
        auto v = j.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int>::max())) throw JsonReadError("integer out of range");
        return static_cast<int>(v);
    }
    auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        throw JsonReadError("integer out of range");
    return static_cast<int>(v);
}
}  // namespace

void ReadValue(const Json& j, std::string& out) {
    if (!j.is_string()) Mismatch("a string", j);
    out = j.get_ref<const std::string&>();
}

void ReadValue(const Json& j, bool& out) {
    if (j.is_boolean()) out = j.get<bool>();
    else if (j.is_number_integer()) out = j.is_number_unsigned() ? j.get<uint64_t>() == 1 : j.get<int64_t>() == 1;
    else if (j.is_string()) out = JsonCustom::StringForceToBool(j.get_ref<const std::string&>());
    else Mismatch("a boolean", j);
}

void ReadValue(const Json& j, int& out) {
    // Numbers are held to a stricter rule than texts: 3000000000 throws and fails the read, but
    // "3000000000" is logged and gives 0. A real such as 1.0 is a mismatch.
    if (j.is_number_integer()) out = IntegerOf(j);
    else if (j.is_string()) out = JsonCustom::StringForceToInt(j.get_ref<const std::string&>());
    else Mismatch("an integer", j);
}

void ReadValue(const Json& j, float& out) {
    if (j.is_number()) out = j.get<float>();
    else if (j.is_string()) out = JsonCustom::StringForceToFloat(j.get_ref<const std::string&>());
    else Mismatch("a number", j);
}

void ReadValue(const Json& j, std::vector<int>& out) {
    if (j.is_string()) {
        out = JsonCustom::StringForceToListInt(j.get_ref<const std::string&>());
        return;
    }
    if (!j.is_array()) Mismatch("an array of integers", j);
    out.clear();
    for (const Json& e : j) {
        int v = 0;
        // A null element stays in the list as 0, so the elements after it keep their positions;
        // texts inside the array follow the number rule.
        if (!e.is_null()) ReadValue(e, v);
        out.push_back(v);
    }
}

void ReadValue(const Json& j, std::vector<std::string>& out) {
    if (!j.is_array()) Mismatch("an array of strings", j);
    out.clear();
    for (const Json& e : j) {
        out.emplace_back();
        if (!e.is_null()) ReadValue(e, out.back());
    }
}

void ReadValue(const Json& j, PromotResourceType& out) {
    // An integer takes the same enumeration rule as its decimal text.
    if (j.is_number_integer()) {
        PromotResourceType t = PromotResourceType::Icon;
        // The cap comes before the cast because an unsigned value beyond the long long range would
        // turn negative and could then match a member by accident.
        if (j.is_number_unsigned() ? PromotResourceTypeFromValue(static_cast<long long>(std::min<uint64_t>(
                                                                      j.get<uint64_t>(), 1u << 30)),
                                                                  t)
                                   : PromotResourceTypeFromValue(j.get<int64_t>(), t)) {
            out = t;
            return;
        }
        // No member has this value, so its decimal text goes through the text rule, which logs the
        // error and falls back to Icon.
        out = JsonCustom::StringForceToEnum(j.dump());
    } else if (j.is_string()) {
        out = JsonCustom::StringForceToEnum(j.get_ref<const std::string&>());
    } else {
        Mismatch("a resource type", j);
    }
}

OJson WriteValue(const std::string& v) { return v; }
OJson WriteValue(bool v) { return v; }
OJson WriteValue(int v) { return v; }
// JSON has no NaN or infinity, and the library would write them as null, so 0 is written to keep
// the field a number.
OJson WriteValue(float v) { return std::isfinite(v) ? OJson(v) : OJson(0); }
OJson WriteValue(const std::vector<int>& v) { return OJson(v); }
OJson WriteValue(const std::vector<std::string>& v) {
    OJson a = OJson::array();
    for (const auto& s : v) a.push_back(s);
    return a;
}
OJson WriteValue(PromotResourceType v) { return static_cast<int>(v); }

// The -1 keeps the text on one line and true asks for ASCII only. With the replace handler,
// invalid UTF-8 becomes the replacement character; the default handler would throw instead.
std::string Dump(const OJson& j) { return j.dump(-1, ' ', true, OJson::error_handler_t::replace); }

}  // namespace json_detail
}  // namespace PromotSystem
