#include "framework/widget/WidgetName.h"

namespace Orvix::Widget {

std::string ToString(WidgetName id) { return enummembers::NameOf(id); }

std::optional<WidgetName> ParseWidgetName(const std::string& text) {
    if (auto named = enummembers::Parse<WidgetName>(text)) return named;
    // A number only when the whole text is one and names a member.
    if (text.empty()) return std::nullopt;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return std::nullopt;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
    if (text.size() > 10) return std::nullopt;
    long long n = std::stoll(text);
    for (const auto& [member, name] : EnumMemberNames<WidgetName>::Members())
        if (static_cast<long long>(member) == n) return member;
    return std::nullopt;
}

std::optional<WidgetName> WidgetNameFromJson(const nlohmann::json& j) {
    if (j.is_string()) return ParseWidgetName(j.get<std::string>());
    if (j.is_number_integer()) {
        long long n = j.get<long long>();
        for (const auto& [member, name] : EnumMemberNames<WidgetName>::Members())
            if (static_cast<long long>(member) == n) return member;
    }
    return std::nullopt;
}

}  // namespace Orvix::Widget

void engine::FieldCodec<Orvix::Widget::WidgetName, void>::Read(const nlohmann::json& j, Orvix::Widget::WidgetName& out,
                                                               FieldReadContext& ctx) {
    if (auto id = Orvix::Widget::WidgetNameFromJson(j)) out = *id;
    else ctx.Warn("expected a WidgetName member, got " + j.dump());
}
