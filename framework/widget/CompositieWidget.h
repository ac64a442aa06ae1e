#pragma once
// A widget holding tab widgets: one tab is shown at a time, each with its tab button.
//
//   composite->ChangeToWidget(WidgetName::SettingPanel, true, true);  // hide the current tab,
//                                                                     // show that one
//
// The tab rows are prepared once, on first use: each tab widget takes its row's id, is hidden
// at once, and its button is unchosen. The widgets of `autoUpdateWidgets` get UpdateWidget()
// every frame.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/FieldContext.h"
#include "framework/widget/ThreeStateButton.h"
#include "framework/widget/Widget.h"

namespace Orvix::Widget {

class CompositieWidget : public Widget {
    PR_TYPE(CompositieWidget, Widget)
public:
    struct TabWidgetElement {
        WidgetName id = WidgetName::None;
        engine::Handle<ThreeStateButton> tabButton;
        engine::Handle<Widget> tabWidget;
    };

    bool hasInited = false;
    TabWidgetElement currentElement;  // an empty row until a tab is shown
    std::vector<TabWidgetElement> tabWidgets;
    std::vector<engine::Handle<Widget>> autoUpdateWidgets;

    // Switches to the tab `id`; nothing when it is current already, an error (and the current
    // tab kept) when no row has it.
    void ChangeToWidget(WidgetName id, bool isPlayHideTween, bool isPlayShowTween);
    void ChangeToWidget(const TabWidgetElement& preElement, const TabWidgetElement& nextElement, bool isPlayHideTween,
                        bool isPlayShowTween);
    // Shows or hides the tab button of that widget's row; hiding the current tab moves to the
    // first tab whose button is still active.
    void ToggleTabWidget(Widget* tabWidget, bool flag);
    void ChangeToTopAavaiableWidget();
    void CheckInitTabWidgets();
    // The first row with that id, or nullptr.
    TabWidgetElement* GetTabWidget(WidgetName id);
    // Orders the rows by the sibling index of their buttons.
    void SortTabWidgets();

    void UpdateWidget() override;
    void Update() override;
};

}  // namespace Orvix::Widget

// Template form of a row: {"id": "ShopPanel", "tabButton": {"ref": ...}, "tabWidget": {"ref": ...}}.
template <>
struct engine::FieldCodec<Orvix::Widget::CompositieWidget::TabWidgetElement> {
    static void Read(const nlohmann::json& j, Orvix::Widget::CompositieWidget::TabWidgetElement& out,
                     FieldReadContext& ctx);
    static nlohmann::json Write(const Orvix::Widget::CompositieWidget::TabWidgetElement& v, FieldWriteContext& ctx);
};
