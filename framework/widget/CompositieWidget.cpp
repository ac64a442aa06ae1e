/*
 * Switches between tabs, each a row that pairs a button with a widget under an id, and passes
 * updates on to a list of widgets. A change by id first prepares the rows once, then finds the
 * row, hides the old tab, shows the new one and records it as current. Hiding the current tab's
 * button leads to the same path through the first tab still available. Hide, Show and button
 * handlers can run other code in the middle of a change, so the methods work on copies and
 * handles.
 */
#include "framework/widget/CompositieWidget.h"

#include <algorithm>
#include <climits>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

PR_REGISTER(Orvix::Widget::CompositieWidget) {
    using T = Orvix::Widget::CompositieWidget;
    type.Field("hasInited", &T::hasInited);
    type.Field("currentElement", &T::currentElement);
    type.Field("tabWidgets", &T::tabWidgets);
    type.Field("autoUpdateWidgets", &T::autoUpdateWidgets);
    type.Method("ChangeToTopAavaiableWidget", &T::ChangeToTopAavaiableWidget);
    type.Method("CheckInitTabWidgets", &T::CheckInitTabWidgets);
    type.Method("SortTabWidgets", &T::SortTabWidgets);
}

namespace Orvix::Widget {

void CompositieWidget::Update() { UpdateWidget(); }

void CompositieWidget::UpdateWidget() {
    // A widget may leave or join the list from its own update; walk a copy.
    auto widgets = autoUpdateWidgets;
    for (auto& h : widgets)
        if (Widget* w = h.get(); w && w != this) w->UpdateWidget();
}

// Has to run before ids are compared, because it gives each widget the m_id of its row. The flag
// is set before the loop so that a handler which asks for a tab during Hide does not start the
// setup again.
void CompositieWidget::CheckInitTabWidgets() {
    if (hasInited) return;
    hasInited = true;
    auto rows = tabWidgets;
    for (auto& row : rows) {
        if (Widget* w = row.tabWidget.get()) {
            w->m_id = row.id;
            w->Hide(false);
        }
        if (ThreeStateButton* b = row.tabButton.get()) b->SetChoosed(false);
    }
}

// Returns the first row with the id, or null. The pointer leads into tabWidgets, so it is valid
// only until the list is sorted or resized.
CompositieWidget::TabWidgetElement* CompositieWidget::GetTabWidget(WidgetName id) {
    for (auto& row : tabWidgets)
        if (row.id == id) return &row;
    return nullptr;
}

void CompositieWidget::ChangeToWidget(WidgetName id, bool isPlayHideTween, bool isPlayShowTween) {
    CheckInitTabWidgets();
    // Asking for the tab already shown does nothing, so its show tween is not replayed. Before the
    // first change there is no current widget and the request goes through.
    if (Widget* current = currentElement.tabWidget.get(); current && current->m_id == id) return;
    TabWidgetElement* next = GetTabWidget(id);
    if (!next) {
        engine::Log::Error(gameObject()->name() + " -> Didn't contain target widget :" + ToString(id) + " -> " +
                               engine::FloatToString(engine::Time::time()),
                           this);
        return;
    }
    TabWidgetElement nextRow = *next;  // the rows may be reordered by the tabs' own handlers
    ChangeToWidget(currentElement, nextRow, isPlayHideTween, isPlayShowTween);
}

void CompositieWidget::ChangeToWidget(const TabWidgetElement& preElement, const TabWidgetElement& nextElement,
                                      bool isPlayHideTween, bool isPlayShowTween) {
    // preElement may be currentElement itself, which a handler can change during Hide; the copies
    // keep both rows steady until the end.
    TabWidgetElement pre = preElement, next = nextElement;
    engine::Handle<CompositieWidget> self(this);
    if (Widget* w = pre.tabWidget.get()) {
        w->Hide(isPlayHideTween);
        if (ThreeStateButton* b = pre.tabButton.get()) b->SetChoosed(false);
    }
    // Hiding the old tab may destroy this widget, and then the new tab must not be shown.
    if (!self) return;
    if (ThreeStateButton* b = next.tabButton.get()) b->SetChoosed(true);
    if (Widget* w = next.tabWidget.get()) {
        // Later siblings are drawn over earlier ones, so the new tab covers an old one that is
        // still playing its hide tween.
        w->transform()->SetAsLastSibling();
        w->Show(isPlayShowTween);
    }
    // Recorded last: handlers that run during Hide and Show still see the old tab as current.
    if (self) currentElement = next;
}

// Shows or hides a tab's button; turning one on does not switch to it. A widget whose id has no
// row is ignored.
void CompositieWidget::ToggleTabWidget(Widget* tabWidget, bool flag) {
    CheckInitTabWidgets();
    if (!tabWidget) return;
    TabWidgetElement* row = GetTabWidget(tabWidget->m_id);
    if (!row) return;
    if (ThreeStateButton* b = row->tabButton.get())
        if (b->gameObject()->activeSelf() != flag) b->gameObject()->SetActive(flag);
    // The button is already inactive here, so the search below passes over this tab. If no other
    // button is active, the current tab stays.
    if (!flag && currentElement.tabWidget.get() == tabWidget) ChangeToTopAavaiableWidget();
}

void CompositieWidget::ChangeToTopAavaiableWidget() {
    // Takes the first row in list order with an active button. It returns straight after the
    // change, because handlers may have reordered the rows being walked.
    for (const auto& row : tabWidgets) {
        ThreeStateButton* b = row.tabButton.get();
        if (b && b->gameObject()->activeSelf()) {
            ChangeToWidget(row.id, true, true);
            return;
        }
    }
}

// Puts the rows in the order of their buttons under the parent, with rows lacking a button last.
// Sibling indices 2, none and 0 become 0, 2 and none.
void CompositieWidget::SortTabWidgets() {
    auto index = [](const TabWidgetElement& row) {
        ThreeStateButton* b = row.tabButton.get();
        return b ? b->transform()->GetSiblingIndex() : INT_MAX;
    };
    std::stable_sort(tabWidgets.begin(), tabWidgets.end(),
                     [&](const TabWidgetElement& a, const TabWidgetElement& b) { return index(a) < index(b); });
}

}  // namespace Orvix::Widget

using TabRow = Orvix::Widget::CompositieWidget::TabWidgetElement;

// A key that is absent leaves the value already in `out`, and anything but an object is reported
// and changes nothing.
void engine::FieldCodec<TabRow>::Read(const nlohmann::json& j, TabRow& out, FieldReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Warn("expected a tab row, got " + j.dump());
        return;
    }
    if (auto it = j.find("id"); it != j.end()) FieldCodec<Orvix::Widget::WidgetName>::Read(*it, out.id, ctx);
    if (auto it = j.find("tabButton"); it != j.end()) FieldCodec<Handle<ThreeStateButton>>::Read(*it, out.tabButton, ctx);
    if (auto it = j.find("tabWidget"); it != j.end())
        FieldCodec<Handle<Orvix::Widget::Widget>>::Read(*it, out.tabWidget, ctx);
}

nlohmann::json engine::FieldCodec<TabRow>::Write(const TabRow& v, FieldWriteContext& ctx) {
    // The id is written as a number, and the keys must match those looked up in Read.
    return {{"id", static_cast<int>(v.id)},
            {"tabButton", FieldCodec<Handle<ThreeStateButton>>::Write(v.tabButton, ctx)},
            {"tabWidget", FieldCodec<Handle<Orvix::Widget::Widget>>::Write(v.tabWidget, ctx)}};
}
