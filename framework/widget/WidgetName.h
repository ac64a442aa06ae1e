#pragma once
// The ids of the screens on the widget stack. `None` means no widget and is the default of every
// id field. Log lines print an id by its member name; data files may give either the name or the
// number.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "framework/uikit/EnumMemberNames.h"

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

template <>
struct EnumMemberNames<Orvix::Widget::WidgetName> {
    static constexpr const char* typeName = "WidgetName";
    static std::vector<std::pair<Orvix::Widget::WidgetName, std::string>> Members() {
        using W = Orvix::Widget::WidgetName;
        return {{W::TopBar, "TopBar"},
                {W::ShopPanel, "ShopPanel"},
                {W::SettingPanel, "SettingPanel"},
                {W::DailyPanel, "DailyPanel"},
                {W::LevelSelectPanel, "LevelSelectPanel"},
                {W::None, "None"},
                {W::ModesSelectPanel, "ModesSelectPanel"}};
    }
};

// Template fields of this type take the member name ("ShopPanel") or its number.
template <>
struct engine::FieldCodec<Orvix::Widget::WidgetName, void> {
    static void Read(const nlohmann::json& j, Orvix::Widget::WidgetName& out, FieldReadContext& ctx);
    static nlohmann::json Write(const Orvix::Widget::WidgetName& v, FieldWriteContext&) {
        return static_cast<int>(v);
    }
};
