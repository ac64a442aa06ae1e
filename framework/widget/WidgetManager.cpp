/*
 * Builds screens from the database and keeps them in a stack whose index 0 is the top. A push
 * finds or creates the instance, hides or dims the old top, places the new object in a canvas,
 * shows it and then enters it in m_stack. A pop shows the screen below, hides the leaving one, and
 * keeps it for reuse or destroys it. m_pooledWidgets lists the instances built here, including
 * those not meant for reuse, until they are released. Shows and hides run outside handlers that
 * may push, pop or destroy, so the code holds handles and looks again after such calls.
 */
#include "framework/widget/WidgetManager.h"

#include <algorithm>
#include <optional>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/extensions/ExtensityMethod.h"
#include "framework/widget/CompositieWidget.h"
#include "framework/widget/Widget.h"

PR_REGISTER(Orvix::Widget::WidgetManager) {
    using T = Orvix::Widget::WidgetManager;
    type.Field("debugLog", &T::debugLog);
    type.Field("m_parent", &T::m_parent);
    type.Field("additionParent", &T::additionParent);
    type.Method("PopAllWidgets", &T::PopAllWidgets);
    type.Method("UnWindStack", &T::UnWindStack);
    type.Method("ClearNullItems", &T::ClearNullItems);
    // Pop is overloaded; the cast registers the version that pops the top.
    type.Method("Pop", static_cast<void (T::*)(bool)>(&T::Pop));
}

namespace Orvix::Widget {

using engine::FloatToString;
using engine::Handle;
using engine::Log;
using engine::Time;

namespace {

// Removes the stack entry of `widget`: at `index` when it is still there, else its first entry
// (handlers run by a show or hide may have moved things).
void RemoveEntry(std::vector<Handle<Widget>>& stack, const Handle<Widget>& widget, size_t index) {
    // The same widget can hold more than one entry, so the known place is tried before the search.
    // Comparing handle ids also works when the widget has been destroyed meanwhile.
    if (index < stack.size() && stack[index].id() == widget.id()) {
        stack.erase(stack.begin() + static_cast<long>(index));
        return;
    }
    auto it = std::find_if(stack.begin(), stack.end(), [&](const Handle<Widget>& h) { return h.id() == widget.id(); });
    if (it != stack.end()) stack.erase(it);
}

// The place of the first live entry of `id`; nullopt (logged) when the stack holds none.
std::optional<size_t> FindEntry(const std::vector<Handle<Widget>>& stack, WidgetName id) {
    auto it = std::find_if(stack.begin(), stack.end(), [id](const Handle<Widget>& h) { return h && h->m_id == id; });
    if (it == stack.end()) {
        Log::Info("<color=red>There is no Active Widget by this Id:</color> " + ToString(id));
        return std::nullopt;
    }
    return static_cast<size_t>(it - stack.begin());
}

}  // namespace

// ---------------------------------------------------------------- creation

void WidgetManager::Awake() {
    // The rest of the setup is skipped when this object does not become the singleton.
    if (!AwakeSingleton()) return;
    // A parent already assigned is kept; the tag search is the fallback. If that fails too, the
    // method returns before it touches the stack.
    if (!m_parent) {
        engine::GameObject* parent = engine::GameObject::FindWithTag("Parent");
        if (!parent) {
            Log::Error("<color=red>Create new tag Parent & assign it to Canvas(parent):</color>");
            return;
        }
        m_parent = parent->transform();
    }
    if (!m_stack.empty())
        Log::Error("m_stack is dirty while <color=red>Create new m_stack:</color> -> " + FloatToString(Time::time()));
    m_stack.clear();
}

// ---------------------------------------------------------------- database

WidgetDatabase* WidgetManager::Database() {
    if (!m_database && !databaseLoaded_) {
        // Set before the load, so a failed load is not tried again, and reported again, at each
        // lookup.
        databaseLoaded_ = true;
        m_database = engine::Resources::Load<WidgetDatabase>(WidgetDatabase::kResourcePath);
    }
    return m_database.get();
}

const WidgetData* WidgetManager::GetWidgetData(WidgetName id) {
    WidgetDatabase* db = Database();
    if (!db) {
        Log::Error("Didn't Find Target Widget prefab :" + ToString(id));
        return nullptr;
    }
    // A missing row gives nullptr without a log line, unlike an unreadable database above. Callers
    // that need the row report it themselves.
    return db->GetWidgetData(id);
}

// Tries to load the screen's template without building an instance, and logs an error if that
// fails. An id without a row ends here silently.
void WidgetManager::ResourceLoad(WidgetName id) {
    const WidgetData* row = GetWidgetData(id);
    if (!row) return;
    if (!engine::Resources::Exists(row->perfabPath, {".json"}) ||
        !engine::Resources::Load<engine::Template>(row->perfabPath))
        Log::Error("Widget prefab not found: " + row->perfabPath + " (" + ToString(id) + ")");
}

// ---------------------------------------------------------------- pushes

Widget* WidgetManager::ObtainInstance(WidgetName id, const WidgetData& row) {
    // An instance not marked for reuse can still be listed, for example while its hide plays
    // before it is destroyed. The flag test passes over it, and a new one is built.
    if (Widget* pooled = GetPooledWidget(id); pooled && pooled->IsPoolOnLoad()) return pooled;
    const std::string& path = row.perfabPath;
    if (path.empty() || !engine::Resources::Exists(path, {".json"})) {
        Log::Error("Widget prefab not found: " + path + " (" + ToString(id) + ")");
        return nullptr;
    }
    std::shared_ptr<engine::Template> prefab = engine::Resources::Load<engine::Template>(path);
    if (!prefab) {
        Log::Error("Widget prefab could not be read: " + path + " (" + ToString(id) + ")");
        return nullptr;
    }
    engine::GameObject* object = engine::Instantiate(prefab);
    if (!object) {
        Log::Error("Widget prefab could not be built: " + path + " (" + ToString(id) + ")");
        return nullptr;
    }
    Widget* widget = object->GetComponent<Widget>();
    if (!widget) {
        Log::Error("Widget prefab has no Widget on its root: " + path + " (" + ToString(id) + ")");
        // The object was already built, so it is destroyed here; otherwise it would stay in the
        // scene with nothing listing it.
        engine::DestroyImmediate(object);
        return nullptr;
    }
    // The database row decides these values, whatever the template had set.
    widget->m_isPool = row.PoolOnLoad;
    widget->m_id = id;
    widget->m_isDialog = row.dialogWidget;
    // Listed even when not reusable, so UnWindStack can reach instances that are not on the stack.
    m_pooledWidgets.emplace_back(widget);
    return widget;
}

Widget* WidgetManager::Push(WidgetName id, PushOptions options) {
    const auto [isPlayHideTween, lastActive, lastInteractive, firstChild, isPlayShowTween] = options;
    if (debugLog) Log::Info("start Push" + ToString(id) + " --> Time :" + FloatToString(Time::unscaledTime()));
    ClearNullItems();
    // Pushing the screen already on top returns it as it is: no Init, no Show, and the options are
    // not applied. The dead handles were cleared just before, so entry 0 can be dereferenced.
    if (!m_stack.empty() && m_stack[0]->m_id == id) return m_stack[0].get();

    // Everything that can fail comes before the current top is touched.
    const bool databaseReadable = Database() != nullptr;
    const WidgetData* found = GetWidgetData(id);
    if (!found) {
        // GetWidgetData has already reported an unreadable database, so this covers a missing row
        // and each failure is logged once.
        if (databaseReadable) Log::Error("Didn't Find Target Widget prefab :" + ToString(id));
        return nullptr;
    }
    // A copy, because the pointer leads into the database's list and should not have to stay valid
    // while instances are built and handlers run.
    const WidgetData row = *found;
    Handle<Widget> widget(ObtainInstance(id, row));
    if (!widget) return nullptr;

    if (!m_stack.empty()) {
        Handle<Widget> top = m_stack[0];
        // The old top leaves if the caller asked for it, or if a dialog covers a dialog. With
        // lastActive true, a dialog over a dialog still replaces it, but a dialog over a plain
        // screen leaves that screen visible and on the stack.
        const bool replaced = !lastActive || (row.dialogWidget && top->IsDialogWidget());
        if (replaced) top->Hide(isPlayHideTween);
        // Hide may have destroyed the old top, hence the new test. A top that stays on the stack
        // gets the flag as well, which is how a screen left visible can be closed to input.
        if (top)
            if (engine::CanvasGroup* group = top->CanvasGroup()) group->set_interactable(lastInteractive);
        // Removed after the hide, so handlers of the hide still find the old top on the stack.
        if (replaced) RemoveEntry(m_stack, top, 0);
    }
    // The new widget exists before the old top is hidden, and a handler of that hide may have
    // destroyed it.
    if (!widget) return nullptr;

    if (engine::CanvasScaler* scaler = widget->GetComponent<engine::CanvasScaler>()) {
        // A screen with its own scaler is not moved under another parent; it becomes a possible
        // parent for later screens instead. A reused instance may be in the list already, so it is
        // looked up first.
        bool listed = std::any_of(additionParent.begin(), additionParent.end(),
                                  [&](const Handle<engine::CanvasScaler>& h) { return h.get() == scaler; });
        if (!listed) additionParent.emplace_back(scaler);
    } else {
        engine::Transform* parent = TopAvailableParent();
        // The false keeps the local position, rotation and scale, so the template's layout applies
        // relative to the new parent. A reused screen that is already in the right place is not
        // parented again.
        if (widget->transform()->parent() != parent) widget->transform()->SetParent(parent, false);
    }
    // Later siblings are drawn over earlier ones, so the last place is in front and the first is
    // behind the others.
    if (firstChild) widget->transform()->SetAsFirstSibling();
    else widget->transform()->SetAsLastSibling();

    // Init runs before Show, with the object already under its parent. The stack does not yet hold
    // this push, so code run by either call sees the earlier top there.
    widget->Init();
    if (!widget) return nullptr;
    widget->Show(isPlayShowTween);
    if (!widget) return nullptr;
    // Entered last: anything pushed by those handlers ends up beneath this widget. A reused
    // instance that is already deeper in the stack gets a second entry.
    m_stack.insert(m_stack.begin(), widget);
    return widget.get();
}

Widget* WidgetManager::Push(WidgetName compositieId, WidgetName id, PushOptions options) {
    WidgetName pushed = id;
    if (compositieId != WidgetName::None) {
        WidgetDatabase* db = Database();
        // An id with its own row is pushed as a screen in its own right. Without one it is taken
        // as a tab, and its composite is pushed in its place.
        if (!db || !db->GetWidgetData(id)) pushed = compositieId;
    }
    Widget* widget = Push(pushed, options);
    // Reached when the composite was pushed for a different id. If it was on top already, the push
    // above changed nothing and just the tab switches. A widget that is not a composite stays
    // pushed, and the mismatch is logged.
    if (widget && pushed == compositieId && compositieId != id) {
        if (auto* composite = dynamic_cast<CompositieWidget*>(widget))
            composite->ChangeToWidget(id, options.isPlayHideTween, options.isPlayShowTween);
        else
            Log::Error(ToString(compositieId) + " is not a composite widget; cannot show its tab " + ToString(id),
                       widget);
    }
    return widget;
}

Widget* WidgetManager::Push(const WidgetPushData& data) {
    return Push(data.compositieId, data.id, data.options());
}

Widget* WidgetManager::SetPushOver(WidgetName id, bool lastActive, bool lastInteractive, bool firstChild) {
    return Push(id, {.isPlayHideTween = false,
                     .lastActive = lastActive,
                     .lastInteractive = lastInteractive,
                     .firstChild = firstChild,
                     .isPlayShowTween = false});
}

Widget* WidgetManager::PushWidgets(const std::vector<WidgetName>& ids) {
    // Keeps each covered screen active, so the whole series stays on the stack unless a dialog
    // replaces a dialog.
    return PushWidgets(ids, {.lastActive = true});
}

Widget* WidgetManager::PushWidgets(const std::vector<WidgetName>& ids, PushOptions options) {
    Widget* last = nullptr;
    for (size_t i = 0; i < ids.size(); ++i) {
        PushOptions each = options;
        each.isPlayHideTween = false;
        // With three ids and show tweens requested, the first two play theirs and the third
        // appears without one. Hide tweens are off for the whole series.
        each.isPlayShowTween = options.isPlayShowTween && i + 1 != ids.size();
        last = Push(ids[i], each);
    }
    // The result of the last push: nullptr for an empty list or when that push failed. A failure
    // earlier in the list does not stop the later ones.
    return last;
}

void WidgetManager::PushWidgets(const std::vector<WidgetPushData>& datas) {
    const auto records = datas;  // the caller's list may be the one a push empties
    for (const auto& data : records) Push(data);
}

// ---------------------------------------------------------------- pops

void WidgetManager::ForgetInstance(Widget* widget) {
    // Dead handles go as well, so a call with nullptr, as when the widget died before its callback
    // ran, still tidies the list.
    std::erase_if(m_pooledWidgets, [widget](const Handle<Widget>& h) { return !h || h.get() == widget; });
}

void WidgetManager::ReleaseNow(Widget* widget) {
    // Taken off the list first, because the object is destroyed at the end of the frame and its
    // handle would pass as live until then.
    ForgetInstance(widget);
    widget->DestroyWidget();
}

void WidgetManager::HideAndRelease(Widget* w) {
    Handle<Widget> widget(w);
    widget->Hide(true);
    // A reusable instance stops here and keeps the deactivation that Hide arranged.
    if (!widget || widget->IsPoolOnLoad()) return;
    if (UITween* own = widget->UITweens()) {
        Handle<WidgetManager> self(this);
        // Replaces the callback Hide has just set, so the end of the tween destroys the widget
        // instead of deactivating it. Both objects are held by handle, and the widget is destroyed
        // even if the manager has gone.
        own->OverCallBack = [self, widget] {
            if (WidgetManager* m = self.get()) m->ForgetInstance(widget.get());
            if (Widget* x = widget.get()) x->DestroyWidget();
        };
    } else {
        // Without an own tween there is no callback to wait for, so the widget is released at once
        // and its listed hides are not waited for.
        ReleaseNow(widget.get());
    }
}

void WidgetManager::ReshowBelowTop(bool isPlayShowTween) {
    if (m_stack.size() < 2) return;
    Handle<Widget> below = m_stack[1];
    // The tween is for dialogs; a plain screen below reappears at once even when the caller asked
    // for a tween.
    below->Show(isPlayShowTween && below->IsDialogWidget());
    if (below)
        if (engine::CanvasGroup* group = below->CanvasGroup()) group->set_interactable(true);
}

void WidgetManager::Pop(bool isPlayShowTween) {
    if (debugLog)
        Log::Info("Pop " + engine::BoolToString(isPlayShowTween) + " -> Time " + FloatToString(Time::unscaledTime()),
                  this);
    ClearNullItems();
    if (m_stack.empty()) {
        Log::Info("<color=red>There is no more Widget in stack:</color> -> " + FloatToString(Time::unscaledTime()));
        return;
    }
    Handle<Widget> top = m_stack[0];
    // The screen below is shown before the top starts to hide, so it is already there behind the
    // leaving one. Its handlers may destroy the top or move entries, which is why the top is held
    // by handle and its entry is searched for again at the end.
    ReshowBelowTop(isPlayShowTween);
    if (top) HideAndRelease(top.get());
    RemoveEntry(m_stack, top, 0);
}

void WidgetManager::Pop(WidgetName id, bool isPlayShowTween) {
    if (debugLog)
        Log::Error("Pop " + ToString(id) + " -> " + engine::BoolToString(isPlayShowTween) + " -> Time " +
                       FloatToString(Time::unscaledTime()),
                   this);
    ClearNullItems();
    if (m_stack.empty()) {
        Log::Info("<color=red>There is no more item in stack:</color>");
        return;
    }
    ReshowBelowTop(isPlayShowTween);
    // Showing the screen below ran handlers that may have destroyed widgets, so the stack is
    // cleared again and the index is taken after that, not before.
    ClearNullItems();
    std::optional<size_t> index = FindEntry(m_stack, id);
    if (!index) return;
    Handle<Widget> target = m_stack[*index];
    HideAndRelease(target.get());
    RemoveEntry(m_stack, target, *index);
}

void WidgetManager::PopAllWidgets() {
    while (!m_stack.empty()) {
        size_t before = m_stack.size();
        Pop(false);
        // With 3 entries before the pop, a handler that pushes one leaves 3 again; the loop then
        // ends instead of running forever.
        if (m_stack.size() >= before) break;  // a handler pushed as fast as we pop
    }
}

// Takes a screen out of any place in the stack without tweens. Unlike Pop, it does not show the
// screen below.
void WidgetManager::SetPopOver(WidgetName id) {
    ClearNullItems();
    if (m_stack.empty()) {
        Log::Info("<color=red>There is no more item in stack:</color>");
        return;
    }
    std::optional<size_t> index = FindEntry(m_stack, id);
    if (!index) return;
    Handle<Widget> target = m_stack[*index];
    target->Hide(false);
    // Hide(false) has finished its work when it returns, so a screen not kept for reuse can be
    // released here without a callback.
    if (target && !target->IsPoolOnLoad()) ReleaseNow(target.get());
    RemoveEntry(m_stack, target, *index);
}

void WidgetManager::UnWindStack() {
    // DestroyWidget is virtual and may run code that changes the list, so the loop goes over a
    // copy. Screens are destroyed without Hide, so OnHide is not raised; reusable instances go
    // too.
    auto instances = m_pooledWidgets;
    for (auto& h : instances)
        if (Widget* w = h.get()) w->DestroyWidget();
    m_stack.clear();
    m_pooledWidgets.clear();
}

// ---------------------------------------------------------------- queries

void WidgetManager::UpdateWidget(WidgetName name) {
    if (Widget* w = GetWidget(name)) w->UpdateWidget();
}

// Searches from the top down, so the entry nearest the top wins when an id occurs more than once.
Widget* WidgetManager::GetWidget(WidgetName name) {
    for (auto& h : m_stack)
        if (h && h->m_id == name) return h.get();
    return nullptr;
}

Widget* WidgetManager::GetWidget(int index) {
    if (index < 0 || index >= nowStackSize()) return nullptr;
    // An entry whose widget has been destroyed gives nullptr, just like an index outside the
    // stack.
    return m_stack[static_cast<size_t>(index)].get();
}

bool WidgetManager::CheckTopWidget(WidgetName id) {
    Widget* top = GetTopWidget();
    if (!top) return false;
    if (top->m_id == id) return true;
    // A composite on top answers to two ids, its own and that of its current tab.
    if (auto* composite = dynamic_cast<CompositieWidget*>(top)) return composite->currentElement.id == id;
    return false;
}

bool WidgetManager::CheckWidget(WidgetName id) { return GetWidget(id) != nullptr; }

engine::Transform* WidgetManager::TopAvailableParent() {
    // Dead handles go first, since the loop dereferences each entry without testing it.
    engine::RemoveDeadHandles(additionParent);
    // Goes from the newest canvas to the oldest and takes the first active one. With A added
    // before B and B inactive, A is used; with neither active, the main parent is.
    for (auto it = additionParent.rbegin(); it != additionParent.rend(); ++it)
        if ((*it)->gameObject()->activeInHierarchy()) return (*it)->transform();
    return m_parent.get();
}

void WidgetManager::ClearNullItems() {
    ExtensityMethodLibrary::ExtensityMethod::ClearNullItem(m_stack);
    ExtensityMethodLibrary::ExtensityMethod::ClearNullItem(m_pooledWidgets);
}

// The instance found may be hidden, still hiding or on the stack; whether it can be reused is for
// the caller to check.
Widget* WidgetManager::GetPooledWidget(WidgetName name) {
    for (auto& h : m_pooledWidgets)
        if (h && h->m_id == name) return h.get();
    return nullptr;
}

}  // namespace Orvix::Widget
