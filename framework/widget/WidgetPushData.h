#pragma once
// One push of the widget stack as a plain record, for buttons and for the stack cache:
//
//   WidgetPushData data(WidgetName::ShopPanel, {.lastActive = true});
//   data.Push();   // the scene's WidgetManager pushes it; returns the widget shown
//
// In templates: {"id": "ShopPanel", "lastActive": true, ...}; missing keys keep the defaults.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldContext.h"
#include "framework/widget/PushOptions.h"
#include "framework/widget/WidgetName.h"

namespace Orvix::Widget {

class Widget;

class WidgetPushData {
public:
    WidgetName compositieId = WidgetName::None;  // a composite that may host `id` as a tab
    WidgetName id = WidgetName::None;
    bool isPlayHideTween = true;  // hide a replaced top with its tweens
    bool lastActive = false;      // keep the current top on the stack, visible
    bool lastInteractive = false; // the interactable flag given to the current top
    bool firstChild = false;      // place the new widget first among its siblings
    bool isPlayShowTween = true;  // show the new widget with its tweens

    WidgetPushData() = default;
    explicit WidgetPushData(WidgetName id, PushOptions options = {})
        : id(id),
          isPlayHideTween(options.isPlayHideTween),
          lastActive(options.lastActive),
          lastInteractive(options.lastInteractive),
          firstChild(options.firstChild),
          isPlayShowTween(options.isPlayShowTween) {}

    // The five flags as one push's options.
    PushOptions options() const { return {isPlayHideTween, lastActive, lastInteractive, firstChild, isPlayShowTween}; }

    // Hands all seven values to the scene's manager; the widget pushed, nullptr without a
    // manager (logged) or when the push fails.
    Widget* Push() const;

    // "None, ShopPanel, True, False, False, False": compositieId, id, isPlayHideTween,
    // lastActive, lastInteractive, firstChild.
    std::string ToString() const;

    bool operator==(const WidgetPushData&) const = default;
};

}  // namespace Orvix::Widget

template <>
struct engine::FieldCodec<Orvix::Widget::WidgetPushData> {
    static void Read(const nlohmann::json& j, Orvix::Widget::WidgetPushData& out, FieldReadContext& ctx);
    static nlohmann::json Write(const Orvix::Widget::WidgetPushData& v, FieldWriteContext& ctx);
};
