#pragma once
// The ids of the screens on the widget stack. `None` means no widget and is the default of every
// id field. Log lines print an id by its member name; data files may give either the name or the
// number.
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/EnumNames.h"

namespace Orvix::Widget {

enum class WidgetName : int32_t {
    TopBar = 0,
    ShopPanel = 1,
    SettingPanel = 2,
    DailyPanel = 3,
    LevelSelectPanel = 4,
    None = 9,
    ModesSelectPanel = 10,
};

// The member name; a value outside the enumeration as its number.
std::string ToString(WidgetName id);
// The member of that exact name, or of that number.
std::optional<WidgetName> ParseWidgetName(const std::string& text);
// Reads a member name or number from data; nullopt for anything else.
std::optional<WidgetName> WidgetNameFromJson(const nlohmann::json& j);

}  // namespace Orvix::Widget

PR_ENUM_NAMES(Orvix::Widget::WidgetName, "TopBar", "ShopPanel", "SettingPanel", "DailyPanel", "LevelSelectPanel",
              {9, "None"}, "ModesSelectPanel")
