#pragma once
// Member names of an enumeration, for code that lists or parses enumerations by name (C++
// enumerations carry no names). Specialise it once per enumeration that needs it:
//
//   template <>
//   struct EnumMemberNames<BannerPosition> {
//       static constexpr const char* typeName = "BannerPosition";
//       static std::vector<std::pair<BannerPosition, std::string>> Members() {
//           return {{BannerPosition::Top, "Top"}, {BannerPosition::Bottom, "Bottom"}};
//       }
//   };
#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

template <class T>
struct EnumMemberNames;

namespace enummembers {

// The members ordered by value.
template <class T>
std::vector<std::pair<T, std::string>> Sorted() {
    auto members = EnumMemberNames<T>::Members();
    using U = std::underlying_type_t<T>;
    std::stable_sort(members.begin(), members.end(),
                     [](const auto& a, const auto& b) { return static_cast<U>(a.first) < static_cast<U>(b.first); });
    return members;
}

// The member's name; a value outside the list as its number, as the runtime printed those.
template <class T>
std::string NameOf(T value) {
    for (const auto& [member, name] : EnumMemberNames<T>::Members())
        if (member == value) return name;
    return std::to_string(static_cast<long long>(static_cast<std::underlying_type_t<T>>(value)));
}

// The member with exactly this name.
template <class T>
std::optional<T> Parse(const std::string& name) {
    for (const auto& [member, memberName] : EnumMemberNames<T>::Members())
        if (memberName == name) return member;
    return std::nullopt;
}

}  // namespace enummembers
