/*
 * Converts widget ids to text and back through the engine's enum name table, and picks the text or
 * the number route by the type of the JSON value.
 */
#include "framework/widget/WidgetName.h"

#include <nlohmann/json.hpp>

namespace Orvix::Widget {

std::string ToString(WidgetName id) { return engine::EnumName(id); }

std::optional<WidgetName> ParseWidgetName(const std::string& text) { return engine::EnumFromText<WidgetName>(text); }

std::optional<WidgetName> WidgetNameFromJson(const nlohmann::json& j) {
    if (j.is_string()) return ParseWidgetName(j.get<std::string>());
    if (j.is_number_integer()) return engine::EnumFromNumber<WidgetName>(j.get<long long>());
    return std::nullopt;
}

}  // namespace Orvix::Widget
