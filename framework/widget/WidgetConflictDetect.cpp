/*
 * Polls the widget stack each Update and applies one of two sets of active states, scales and
 * positions when the answer changes. CheckState compares the new answer with preStateFlag, the
 * last one it recorded, and calls SetState(bool) on a difference. An empty conflict list, or no
 * manager, counts as available.
 */
#include "framework/widget/WidgetConflictDetect.h"

#include "engine/core/FieldCodec.h"
#include "engine/ui/RectTransform.h"
#include "framework/widget/WidgetManager.h"

PR_REGISTER(WidgetConflictDetect) {
    using T = WidgetConflictDetect;
    type.Field("stateFlag", &T::stateFlag);
    type.Field("preStateFlag", &T::preStateFlag);
    type.Field("setActiveItems", &T::setActiveItems);
    type.Field("setInverseActiveItems", &T::setInverseActiveItems);
    type.Field("scaleItems", &T::scaleItems);
    type.Field("availableStateScale", &T::availableStateScale);
    type.Field("unAvailableStateScale", &T::unAvailableStateScale);
    type.Field("positionItems", &T::positionItems);
    type.Field("availableStatePosition", &T::availableStatePosition);
    type.Field("unAvailableStatePosition", &T::unAvailableStatePosition);
    type.Field("requireTopWidget", &T::requireTopWidget);
    type.Field("conflictWidgets", &T::conflictWidgets);
    type.Method("CheckState", &T::CheckState);
    // SetState is overloaded, so the cast picks the version without arguments.
    type.Method("SetState", static_cast<void (T::*)()>(&T::SetState));
}

using Orvix::Widget::WidgetManager;
using Orvix::Widget::WidgetName;

namespace {

// Changes an object's active state only when it differs; missing objects are skipped.
void ToggleActive(const std::vector<engine::Handle<engine::GameObject>>& items, bool flag) {
    for (const auto& h : items)
        if (engine::GameObject* go = h.get(); go && go->activeSelf() != flag) go->SetActive(flag);
}

}  // namespace

bool WidgetConflictDetect::CheckIsTargetWidgetState(WidgetName id, bool requireTopWidget) {
    WidgetManager* manager = WidgetManager::Instance();
    if (!manager) return false;
    if (manager->CheckTopWidget(id)) return true;
    // The wider search compares the ids of the stack entries themselves. A composite's current tab
    // is therefore matched while the composite is on top, but not when it lies deeper.
    return !requireTopWidget && manager->CheckWidget(id);
}

bool WidgetConflictDetect::CheckWidgetContainInList(const std::vector<WidgetName>& ids, bool requireTopWidget) {
    for (WidgetName id : ids)
        if (CheckIsTargetWidgetState(id, requireTopWidget)) return true;
    return false;
}

bool WidgetConflictDetect::CheckAvailable() const { return !CheckWidgetContainInList(conflictWidgets, requireTopWidget); }

// Applies the state without recording it in preStateFlag. If that flag is still true and a
// conflict exists at the start, the first Update sees a difference and applies the same state once
// more.
void WidgetConflictDetect::Start() { SetState(CheckAvailable()); }

void WidgetConflictDetect::Update() { CheckState(); }

void WidgetConflictDetect::CheckState() {
    const bool available = CheckAvailable();
    stateFlag = available;
    if (available != preStateFlag) {
        preStateFlag = available;
        SetState(available);
    }
}

// Applies the stored stateFlag without asking the stack again. Recording it as applied first means
// the next CheckState acts only if the stack's answer differs from it.
void WidgetConflictDetect::SetState() {
    preStateFlag = stateFlag;
    SetState(stateFlag);
}

void WidgetConflictDetect::SetState(bool flag) {
    ToggleActive(setActiveItems, flag);
    // The inverse list gets the opposite flag, so one list can hold what replaces the other:
    // available shows the first and hides the second.
    ToggleActive(setInverseActiveItems, !flag);
    SetScale(flag ? availableStateScale : unAvailableStateScale);
    SetPosition(flag ? availableStatePosition : unAvailableStatePosition);
}

void WidgetConflictDetect::SetScale(const engine::Vector3& scale) {
    for (const auto& h : scaleItems)
        if (engine::RectTransform* r = h.get()) r->set_localScale(scale);
}

void WidgetConflictDetect::SetPosition(const engine::Vector3& position) {
    for (const auto& h : positionItems)
        if (engine::RectTransform* r = h.get()) r->set_anchoredPosition3D(position);
}
