#pragma once
// One row of the widget database: which template a screen is built from, whether its instance
// is kept and reused after a pop, and whether it is a dialog (a dialog pushed over a dialog
// replaces it).
#include <string>

#include "framework/widget/WidgetName.h"

struct WidgetData {
    Orvix::Widget::WidgetName Id = Orvix::Widget::WidgetName::None;
    std::string perfabPath;  // catalogue path of the screen's template
    bool PoolOnLoad = false;
    bool dialogWidget = false;
};
