#pragma once
// JSON of the promotion records. Each record lists its fields once, in order, through
// `Fields(visitor)`; writing follows that order and reading looks each field's key up in the
// answer. Reading is lenient where the server is loose: texts for switches, numbers and int
// lists, numbers or names for the resource type (see the rules below). Any other kind
// mismatch fails the whole read. A JSON null, like an absent key, leaves a field fresh.
// Bodies are written ASCII-only (\u escapes), so the signed text and the sent bytes agree.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "promotion/protocol/PromotResourceType.h"

namespace PromotSystem {

// A record of this library: it names itself and lists its fields.
template <class T>
concept JsonRecord = requires { T::kTypeName; };

struct JsonReadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class JsonCustom {
public:
    template <JsonRecord T>
    static std::string ToJson(const T& obj);
    // Reads `json` into a fresh T. On failure logs "Json To {type} Error. json: {json} ->
    // Exception:{message}", clears `successFlag` and gives nothing.
    template <JsonRecord T>
    static std::optional<T> ToObject(const std::string& json, bool& successFlag);
    template <JsonRecord T>
    static std::optional<T> ToObject(const std::string& json) {
        bool ok = false;
        return ToObject<T>(json, ok);
    }
    // A JSON array of records, one object each (the stored record lists).
    template <JsonRecord T>
    static std::string ToJson(const std::vector<T>& list);
    // Reads a JSON array of records by the same rules. On failure logs "Json To List<{type}>
    // Error. ...", clears `successFlag` and gives nothing.
    template <JsonRecord T>
    static std::optional<std::vector<T>> ToObjectList(const std::string& json, bool& successFlag);

    // Writes the record and reads it back: a developer round-trip check.
    template <JsonRecord T>
    static std::optional<T> TestJson(const T& obj);

    // Yes/no rule: empty gives `emptyStrValue`; else true for "on", "1", "true" after trimming
    // and lower-casing.
    static bool StringForceToBool(const std::string& input, bool emptyStrValue = false);
    // Number rule: empty gives 0; an unreadable text logs and gives 0 (reals retry with the
    // device's decimal separator).
    static int StringForceToInt(const std::string& input);
    static float StringForceToFloat(const std::string& input);
    static double StringForceToDouble(const std::string& input);
    // Int-list rule: surrounding quotes or brackets dropped, split at every separator character
    // keeping empty pieces (each read as 0).
    static std::vector<int> StringForceToListInt(const std::string& input, const std::string& seperator = ",");
    // Enumeration rule: a member's name, else a defined value by the number rule, else Icon with
    // an error line.
    static PromotResourceType StringForceToEnum(const std::string& input);
    static std::vector<std::string> EnumIntToString(const std::vector<PromotResourceType>& types);

    // The device's decimal separator; the desktop's is ".". Tests inject others.
    static void SetDecimalSeparator(char separator) { decimalSeparator_ = separator; }
    static char DecimalSeparator() { return decimalSeparator_; }

    // The reader's failure line, shared by the templates.
    static void LogReadFailure(const char* typeName, const std::string& json, const std::string& message);
    static void LogTestJsonWriteFailure(const char* typeName, const std::string& message);
    static void LogTestJsonReadFailure(const char* typeName, const std::string& json, const std::string& message);

private:
    static inline char decimalSeparator_ = '.';
};

// ---- reading and writing of one value; the records' templates build on these ----
namespace json_detail {
using Json = nlohmann::json;
using OJson = nlohmann::ordered_json;

std::string KindName(const Json& j);

void ReadValue(const Json& j, std::string& out);
void ReadValue(const Json& j, bool& out);
void ReadValue(const Json& j, int& out);
void ReadValue(const Json& j, float& out);
void ReadValue(const Json& j, std::vector<int>& out);
void ReadValue(const Json& j, std::vector<std::string>& out);
void ReadValue(const Json& j, PromotResourceType& out);
template <JsonRecord T>
void ReadValue(const Json& j, T& out);
template <JsonRecord T>
void ReadValue(const Json& j, std::vector<T>& out);
template <JsonRecord T>
void ReadValue(const Json& j, std::optional<T>& out);

template <JsonRecord T>
void ReadRecord(const Json& j, T& record) {
    record.Fields([&](const char* name, auto& member) {
        auto it = j.find(name);
        if (it == j.end() || it->is_null()) return;
        try {
            ReadValue(*it, member);
        } catch (const JsonReadError& e) {
            throw JsonReadError(std::string(name) + ": " + e.what());
        }
    });
}

template <JsonRecord T>
void ReadValue(const Json& j, T& out) {
    if (!j.is_object()) throw JsonReadError(std::string("expected an object ") + T::kTypeName + ", got " + KindName(j));
    ReadRecord(j, out);
}

template <JsonRecord T>
void ReadValue(const Json& j, std::vector<T>& out) {
    if (!j.is_array()) throw JsonReadError("expected an array, got " + KindName(j));
    out.clear();
    out.reserve(j.size());
    for (const Json& e : j) {
        out.emplace_back();
        if (!e.is_null()) ReadValue(e, out.back());
    }
}

template <JsonRecord T>
void ReadValue(const Json& j, std::optional<T>& out) {
    out.emplace();
    ReadValue(j, *out);
}

OJson WriteValue(const std::string& v);
OJson WriteValue(bool v);
OJson WriteValue(int v);
OJson WriteValue(float v);
OJson WriteValue(const std::vector<int>& v);
OJson WriteValue(const std::vector<std::string>& v);
OJson WriteValue(PromotResourceType v);
template <JsonRecord T>
OJson WriteValue(const T& record);
template <JsonRecord T>
OJson WriteValue(const std::vector<T>& list);
template <JsonRecord T>
OJson WriteValue(const std::optional<T>& v);

template <JsonRecord T>
OJson WriteValue(const T& record) {
    OJson o = OJson::object();
    // Fields() is shared with reading; the writer only reads the members.
    const_cast<T&>(record).Fields([&](const char* name, const auto& member) { o[name] = WriteValue(member); });
    return o;
}

template <JsonRecord T>
OJson WriteValue(const std::vector<T>& list) {
    OJson a = OJson::array();
    for (const T& e : list) a.push_back(WriteValue(e));
    return a;
}

template <JsonRecord T>
OJson WriteValue(const std::optional<T>& v) {
    return v ? WriteValue(*v) : OJson(nullptr);
}

std::string Dump(const OJson& j);

template <JsonRecord T>
T ReadText(const std::string& json) {
    Json j = Json::parse(json);
    if (!j.is_object()) throw JsonReadError("expected an object, got " + KindName(j));
    T record;
    ReadRecord(j, record);
    return record;
}
}  // namespace json_detail

template <JsonRecord T>
std::string JsonCustom::ToJson(const T& obj) {
    return json_detail::Dump(json_detail::WriteValue(obj));
}

template <JsonRecord T>
std::optional<T> JsonCustom::ToObject(const std::string& json, bool& successFlag) {
    successFlag = true;
    try {
        return json_detail::ReadText<T>(json);
    } catch (const std::exception& e) {
        LogReadFailure(T::kTypeName, json, e.what());
        successFlag = false;
        return std::nullopt;
    }
}

template <JsonRecord T>
std::string JsonCustom::ToJson(const std::vector<T>& list) {
    return json_detail::Dump(json_detail::WriteValue(list));
}

template <JsonRecord T>
std::optional<std::vector<T>> JsonCustom::ToObjectList(const std::string& json, bool& successFlag) {
    successFlag = true;
    try {
        json_detail::Json j = json_detail::Json::parse(json);
        std::vector<T> list;
        json_detail::ReadValue(j, list);
        return list;
    } catch (const std::exception& e) {
        LogReadFailure((std::string("List<") + T::kTypeName + ">").c_str(), json, e.what());
        successFlag = false;
        return std::nullopt;
    }
}

template <JsonRecord T>
std::optional<T> JsonCustom::TestJson(const T& obj) {
    std::string text;
    try {
        text = ToJson(obj);
    } catch (const std::exception& e) {
        LogTestJsonWriteFailure(T::kTypeName, e.what());
        return obj;
    }
    try {
        return json_detail::ReadText<T>(text);
    } catch (const std::exception& e) {
        LogTestJsonReadFailure(T::kTypeName, text, e.what());
        return std::nullopt;
    }
}

}  // namespace PromotSystem
