#pragma once
// How one extra-data value is written as text and read back: the type name that travels with it
// ("System.Int32", "System.Single", "System.Boolean", "System.String") and the text form
// (1, 0.5, True/False). An enumeration joins in with its member names (PR_ENUM_NAMES) and its type
// name (a specialisation of kExDataTypeName); its value is the member's name.
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/EnumNames.h"

// The type name an enumeration's values travel with ("DriveType", "MissionNode+JumpType").
template <class E>
inline constexpr const char* kExDataTypeName = nullptr;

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

template <engine::NamedEnum E>
struct ExDataText<E> {
    static_assert(kExDataTypeName<E> != nullptr, "give the enumeration its extra-data type name");
    static std::string TypeName() { return kExDataTypeName<E>; }
    static std::string ToText(E v) { return engine::EnumName(v); }
    // The member whose name is exactly `text`.
    static std::optional<E> Parse(const std::string& text) { return engine::EnumFromName<E>(text); }
};
