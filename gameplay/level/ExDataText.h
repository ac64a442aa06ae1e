#pragma once
// How one extra-data value is written as text and read back: the type name that travels with it
// ("System.Int32", "System.Single", "System.Boolean", "System.String") and the text form
// (1, 0.5, True/False). An enumeration joins in by specialising ExDataEnum with its type name and
// member names; its value is the member's name.
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

template <class E>
struct ExDataEnum;  // static const char* TypeName(); static std::vector<std::pair<std::string, E>> Members();

template <class T, class = void>
struct ExDataText;

template <>
struct ExDataText<int> {
    static std::string TypeName() { return "System.Int32"; }
    static std::string ToText(int v) { return std::to_string(v); }
    // Decimal with an optional sign, surrounding blanks allowed; nothing else.
    static std::optional<int> Parse(const std::string& text);
};

template <>
struct ExDataText<float> {
    static std::string TypeName() { return "System.Single"; }
    static std::string ToText(float v);
    // Decimal or exponent notation, surrounding blanks allowed.
    static std::optional<float> Parse(const std::string& text);
};

template <>
struct ExDataText<bool> {
    static std::string TypeName() { return "System.Boolean"; }
    static std::string ToText(bool v) { return v ? "True" : "False"; }
    // "True" or "False" in any letter case, surrounding blanks allowed.
    static std::optional<bool> Parse(const std::string& text);
};

template <>
struct ExDataText<std::string> {
    static std::string TypeName() { return "System.String"; }
    static std::string ToText(const std::string& v) { return v; }
    static std::optional<std::string> Parse(const std::string& text) { return text; }
};

template <class E>
struct ExDataText<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string TypeName() { return ExDataEnum<E>::TypeName(); }
    static std::string ToText(E v) {
        for (const auto& [name, value] : ExDataEnum<E>::Members())
            if (value == v) return name;
        return std::to_string(static_cast<int>(v));
    }
    // The member whose name is exactly `text`.
    static std::optional<E> Parse(const std::string& text) {
        for (const auto& [name, value] : ExDataEnum<E>::Members())
            if (name == text) return value;
        return std::nullopt;
    }
};
