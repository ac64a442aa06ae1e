#pragma once
// Member names of an enumeration. One declaration per enumeration, at global scope beside it:
//
//   PR_ENUM_NAMES(TextAnchor, "UpperLeft", "UpperCenter", "UpperRight")
//   PR_ENUM_NAMES(Orvix::Widget::WidgetName, "TopBar", "ShopPanel", {9, "None"}, "ModesSelectPanel")
//
// Names count from 0 in order; `{n, "Name"}` gives a member its number and the next ones count on
// from it, as in the enumeration's own declaration. A named enumeration field is read from its
// member name or its number (a number naming no member is refused) and written as its name; log
// lines and drop-downs show the names.
#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// One entry of the list: a name, or a number and a name.
struct EnumEntry {
    constexpr EnumEntry(const char* n) : name(n) {}
    constexpr EnumEntry(long long v, const char* n) : name(n), value(v), numbered(true) {}
    const char* name;
    long long value = 0;
    bool numbered = false;
};

struct EnumMember {
    long long value;
    std::string name;
};

// Specialised by PR_ENUM_NAMES.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumNames<E>::Members() } -> std::same_as<const std::vector<EnumMember>&>;
};

namespace detail {
std::vector<EnumMember> NumberEnumEntries(std::initializer_list<EnumEntry> entries);
// "Orvix::Widget::WidgetName" -> "WidgetName".
std::string_view LastNamePart(std::string_view qualified);
// A whole decimal number, optional minus sign; nothing else.
std::optional<long long> ParseWholeNumber(const std::string& text);
}  // namespace detail

// The enumeration's short name ("WidgetName").
template <NamedEnum E>
std::string EnumTypeName() {
    return std::string(detail::LastNamePart(EnumNames<E>::kQualifiedName));
}

// The members in declaration order.
template <NamedEnum E>
std::vector<std::pair<E, std::string>> EnumMembers() {
    std::vector<std::pair<E, std::string>> out;
    for (const EnumMember& m : EnumNames<E>::Members()) out.emplace_back(static_cast<E>(m.value), m.name);
    return out;
}

// The member with this number, if any.
template <NamedEnum E>
std::optional<E> EnumFromNumber(long long n) {
    for (const EnumMember& m : EnumNames<E>::Members())
        if (m.value == n) return static_cast<E>(m.value);
    return std::nullopt;
}

// The member named exactly `name`.
template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    for (const EnumMember& m : EnumNames<E>::Members())
        if (m.name == name) return static_cast<E>(m.value);
    return std::nullopt;
}

// The member of that exact name, or of that number written as text.
template <NamedEnum E>
std::optional<E> EnumFromText(const std::string& text) {
    if (auto named = EnumFromName<E>(text)) return named;
    if (auto n = detail::ParseWholeNumber(text)) return EnumFromNumber<E>(*n);
    return std::nullopt;
}

// The member's name; a value outside the list as its number.
template <NamedEnum E>
std::string EnumName(E value) {
    const long long n = static_cast<long long>(static_cast<std::underlying_type_t<E>>(value));
    for (const EnumMember& m : EnumNames<E>::Members())
        if (m.value == n) return m.name;
    return std::to_string(n);
}

}  // namespace engine

// At global scope, after the enumeration. See the top of this file.
#define PR_ENUM_NAMES(Enum, ...)                                                                   \
    template <>                                                                                    \
    struct engine::EnumNames<Enum> {                                                               \
        static constexpr const char* kQualifiedName = #Enum;                                       \
        static const std::vector<::engine::EnumMember>& Members() {                               \
            static const std::vector<::engine::EnumMember> members = ::engine::detail::NumberEnumEntries({__VA_ARGS__}); \
            return members;                                                                        \
        }                                                                                          \
    };
