#pragma once
// The scene's screen stack. Index 0 is the top. Screens are addressed by WidgetName and built
// from the templates the "WidgetDatabase" resource lists; every instance made is kept in
// m_pooledWidgets so pooled screens are reused rather than built again.
//
//   auto* m = WidgetManager::Instance();
//   m->Push(WidgetName::ShopPanel);                               // replace the top
//   m->Push(WidgetName::ModesSelectPanel, {.lastActive = true});  // keep it below, not interactable
//   m->Pop(true);                                                 // back to the one below
//
// A push resolves everything that can fail (the database row, the template, its Widget) before
// it touches the stack, so a bad id leaves the current screen as it was; each failure is one
// error line naming the id or the template. Screens go under the canvas tagged "Parent", or
// under the last shown widget that brings its own canvas scaler. The manager belongs to its
// scene: one per scene, found on first use, gone with the scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "framework/widget/WidgetData.h"
#include "framework/widget/WidgetDatabase.h"
#include "framework/widget/PushOptions.h"
#include "framework/widget/WidgetName.h"
#include "framework/widget/WidgetPushData.h"
#include "framework/widget/wSingleton.h"

namespace engine {
class CanvasScaler;
class Transform;
}  // namespace engine

namespace Orvix::Widget {

class Widget;

class WidgetManager : public wSingleton<WidgetManager> {
    PR_TYPE(WidgetManager, wSingleton<WidgetManager>)
public:
    bool debugLog = false;
    engine::Handle<engine::Transform> m_parent;
    std::vector<engine::Handle<engine::CanvasScaler>> additionParent;
    std::vector<engine::Handle<Widget>> m_stack;
    std::vector<engine::Handle<Widget>> m_pooledWidgets;
    std::shared_ptr<WidgetDatabase> m_database;

    // ---- Pushes ----
    // Returns the widget now on top, nullptr when the push failed.
    Widget* Push(WidgetName id, PushOptions options = {});
    // With a composite: pushes `id`, or the composite when `id` has no row and then switches the
    // composite to the tab `id`.
    Widget* Push(WidgetName compositieId, WidgetName id, PushOptions options = {});
    Widget* Push(const WidgetPushData& data);
    Widget* SetPushOver(WidgetName id, bool lastActive, bool lastInteractive, bool firstChild);
    // Pushes each id in order, every one kept under the next; replaced tops are hidden without
    // tweens, and the last one (which ends on top) is shown at once. Returns the last widget.
    // `options.isPlayHideTween` is not used; without options every one is kept visible below.
    Widget* PushWidgets(const std::vector<WidgetName>& ids);
    Widget* PushWidgets(const std::vector<WidgetName>& ids, PushOptions options);
    void PushWidgets(const std::vector<WidgetPushData>& datas);

    // ---- Pops ----
    void Pop(bool isPlayShowTween);
    void Pop(WidgetName id, bool isPlayShowTween);
    void PopAllWidgets();
    // Removes the first widget with that id from the stack at once, without re-showing anything.
    void SetPopOver(WidgetName id);
    // Destroys every instance made (shown or pooled) and empties the stack; no hides, no events.
    void UnWindStack();

    // ---- Queries ----
    void UpdateWidget(WidgetName name);
    Widget* GetWidget(WidgetName name);
    Widget* GetWidget(int index);
    Widget* GetTopWidget() { return GetWidget(0); }
    // The top has the id, or the top is a composite whose current tab has it.
    bool CheckTopWidget(WidgetName id);
    bool CheckWidget(WidgetName id);
    int nowStackSize() const { return static_cast<int>(m_stack.size()); }
    engine::Transform* TopAvailableParent();
    void ClearNullItems();
    // The database row, nullptr when there is none.
    const WidgetData* GetWidgetData(WidgetName id);
    Widget* GetPooledWidget(WidgetName name);
    // Loads the row's template into memory without building it.
    void ResourceLoad(WidgetName id);
    WidgetDatabase* Database();

    void Awake() override;

private:
    // The reusable instance of the id, or a new one; nullptr (logged) when it cannot be built.
    Widget* ObtainInstance(WidgetName id, const WidgetData& row);
    // Hides a widget that leaves the stack through a pop with tweens and, when it is not
    // pooled, destroys it once its own hide has played (at once without an own tween).
    void HideAndRelease(Widget* widget);
    void ReleaseNow(Widget* widget);
    void ForgetInstance(Widget* widget);
    void ReshowBelowTop(bool isPlayShowTween);

    bool databaseLoaded_ = false;
};

}  // namespace Orvix::Widget
