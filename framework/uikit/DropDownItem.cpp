/*
 * Fills a drop-down list from strings, lays its entries out in one of four directions and folds it
 * by tweening the scale of itemButtonRoot. The Init overloads lead to the one that takes a list
 * and a selection, which matches itemButtons to itemList by index, wires the entries, runs the
 * layout and ends folded. A click comes in through OnElementToggle and goes on to set_Value, which
 * raises ValueChangeEvent on a real change. While unfolded, the menu and its mask hang under the
 * root canvas, and folding returns them.
 */
#include "framework/uikit/DropDownItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TransformShortcuts.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweenShortcuts.h"

using namespace engine;

PR_REGISTER(DropDownItem) {
    type.Field("alignElementWithContent", &DropDownItem::alignElementWithContent);
    type.Field("AutoInit", &DropDownItem::AutoInit);
    type.Field("autoInitDelayTime", &DropDownItem::autoInitDelayTime);
    type.Field("foldFlag", &DropDownItem::foldFlag);
    type.Field("foldScale", &DropDownItem::foldScale);
    type.Field("unfoldScale", &DropDownItem::unfoldScale);
    type.Field("direction", &DropDownItem::direction);
    type.Field("foldArrowRotation", &DropDownItem::foldArrowRotation);
    type.Field("unfoldArrowRotation", &DropDownItem::unfoldArrowRotation);
    type.Field("foldArrowFlag", &DropDownItem::foldArrowFlag);
    type.Field("selectValue", &DropDownItem::selectValue);
    type.Field("itemPrefab", &DropDownItem::itemPrefab);
    type.Field("itemButtonRoot", &DropDownItem::itemButtonRoot);
    type.Field("menuBgMask", &DropDownItem::menuBgMask);
    type.Field("_menuRoot", &DropDownItem::_menuRoot);
    type.Field("offset", &DropDownItem::offset);
    type.Field("interval", &DropDownItem::interval);
    type.Field("itemList", &DropDownItem::itemList);
    type.Field("itemButtons", &DropDownItem::itemButtons);
    type.Field("ValueChangeEvent", &DropDownItem::ValueChangeEvent);
    type.Field("_rootCanvas", &DropDownItem::_rootCanvas);
    type.Field("oldSiblingIndex", &DropDownItem::oldSiblingIndex);
    type.Field("oldParent", &DropDownItem::oldParent);
    type.Field("_value", &DropDownItem::_value);
    // The cast picks the argument-less overload. Start invokes it by this name, so the string has
    // to stay the same in both places.
    type.Method("Init", static_cast<void (DropDownItem::*)()>(&DropDownItem::Init));
    type.Method("OnElementToggle", &DropDownItem::OnElementToggle);
    type.Method("CheckAlignElementSize", &DropDownItem::CheckAlignElementSize);
    type.Method("SetSortOrder", &DropDownItem::SetSortOrder);
    // Without an argument these act as their argument-less forms.
    type.info().AddMethod({"ToggleFold", true, [](Object* o, const Variant& v) {
                               auto* d = static_cast<DropDownItem*>(o);
                               if (v.IsEmpty()) d->ToggleFold();
                               else d->ToggleFold(v.AsBool());
                           }});
    type.info().AddMethod({"UpdateSizeInfo", true, [](Object* o, const Variant& v) {
                               auto* d = static_cast<DropDownItem*>(o);
                               if (v.IsEmpty()) d->UpdateSizeInfo();
                               else d->UpdateSizeInfo(static_cast<DropDownItem::DropDownDirction>(v.AsInt()));
                           }});
}

namespace {

std::string UnscaledSeconds() { return FloatToString(Time::unscaledTime()); }

// Anchors and pivot at one point of the parent / of itself.
void AnchorAt(RectTransform* rt, const Vector2& point) {
    rt->set_anchorMin(point);
    rt->set_anchorMax(point);
    rt->set_pivot(point);
}

RectTransform* RectOf(DropDownItemElement* element) { return element ? element->elementRect() : nullptr; }

// Angle between two sets of Euler angles, each axis the short way round.
float EulerDistance(const Vector3& a, const Vector3& b) {
    // From 350 to 10 degrees on one axis counts as 20, not 340.
    const float x = Mathf::DeltaAngle(a.x, b.x), y = Mathf::DeltaAngle(a.y, b.y), z = Mathf::DeltaAngle(a.z, b.z);
    return std::sqrt(x * x + y * y + z * z);
}

// Reparents unless that would put `moving` under itself.
void SafeSetParent(Transform* moving, Transform* parent) {
    // A null parent is ignored too, so moving something to the top level takes a direct
    // SetParent(nullptr). The true below keeps the world position.
    if (!moving || !parent || parent->IsChildOf(moving)) return;
    moving->SetParent(parent, true);
}

}  // namespace

void DropDownItem::Start() {
    if (AutoInit) InvokeRealtime("Init", autoInitDelayTime);
}

Transform* DropDownItem::menuRoot() const {
    if (Transform* t = _menuRoot.get()) return t;
    return transform();
}

Canvas* DropDownItem::rootCanvas() {
    // Found once and kept until that canvas is gone. The search includes inactive children and may
    // find nothing, in which case SetSortOrder leaves the parents alone when unfolding.
    if (!_rootCanvas) {
        GameObject* root = transform()->root()->gameObject();
        Canvas* found = root->GetComponent<Canvas>();
        if (!found) found = root->GetComponentInChildren<Canvas>(true);
        _rootCanvas = found;
    }
    return _rootCanvas.get();
}

// ---- Value ----

void DropDownItem::set_Value(const std::string& v) {
    std::string result = v;
    // A value outside the list is logged and replaced by emptyValue, so _value does not take a
    // text that the list lacks.
    if (std::find(itemList.begin(), itemList.end(), v) == itemList.end()) {
        Log::Error(gameObject()->name() + " didn't have a selection of Value(" + v + ")", gameObject());
        result = emptyValue;
    }
    // Choosing the current value again raises no event and refreshes nothing; callers that need
    // the display redrawn call RefreshDisplay themselves.
    if (result == _value) return;
    _value = result;
    // A listener may destroy this object, so the handle is checked before members are touched
    // again. _value is already stored, so listeners read the new one.
    Handle<DropDownItem> self(this);
    ValueChangeEvent.Invoke(this);
    if (self) RefreshDisplay();
}

// Toggles are set without their event, otherwise the refresh would come back in through
// OnElementToggle.
void DropDownItem::RefreshDisplay() {
    if (DropDownItemElement* display = selectValue.get()) display->set_text(_value);
    for (const Handle<DropDownItemElement>& h : itemButtons)
        if (DropDownItemElement* e = h.get()) e->SetToggleWithoutEvent(e->Equals(_value));
}

// ---- Filling ----

void DropDownItem::Init(const std::vector<std::string>& targetList) {
    // Keeps the current value if the new list still has it, else takes the first entry: with A, B,
    // C and a value of D it becomes A. This is assigned directly and raises no event. An empty
    // list leaves _value alone here, and set_Value later turns it into emptyValue.
    if (!targetList.empty() && std::find(targetList.begin(), targetList.end(), _value) == targetList.end())
        _value = targetList.front();
    // A copy: targetList may be itemList itself.
    const std::string select = _value;
    Init(targetList, select);
}

void DropDownItem::Init(const std::vector<std::string>& targetList, const std::string& selectItem) {
    const std::string select = selectItem;  // may refer to _value, which changes below
    itemList = std::vector<std::string>(targetList);
    DropDownItemElement* prefab = itemPrefab.get();
    // The prefab serves only as a pattern and stays hidden; UpdateSizeInfo switches the entries
    // on.
    if (prefab) prefab->gameObject()->SetActive(false);

    // Entries of elements destroyed elsewhere go first, so the indices below stay aligned.
    RemoveDeadHandles(itemButtons);
    // Existing entries are reused: going from five texts to three destroys the last two, going
    // from two to three creates one.
    while (itemButtons.size() > itemList.size()) {
        if (DropDownItemElement* surplus = itemButtons.back().get()) engine::Destroy(surplus->gameObject());
        itemButtons.pop_back();
    }
    RectTransform* root = itemButtonRoot.get();
    for (size_t i = 0; i < itemList.size(); ++i) {
        if (i >= itemButtons.size()) {
            // Only creating entries needs these two. Existing entries are still relabelled, and
            // the steps after the loop run with however many entries there are.
            if (!prefab || !root) {
                Log::Warning(gameObject()->name() + ": a drop-down needs itemPrefab and itemButtonRoot to fill " +
                                 "its list",
                             gameObject());
                break;
            }
            GameObject* copy = Instantiate(prefab->gameObject());
            DropDownItemElement* element = copy ? copy->GetComponent<DropDownItemElement>() : nullptr;
            if (!element) break;
            element->SetToggleWithoutEvent(false);
            copy->transform()->SetParent(root, false);
            copy->transform()->set_localScale(prefab->transform()->localScale());
            itemButtons.push_back(element);
        }
        // Runs for reused entries as well as new ones, so old labels are replaced.
        itemButtons[i]->set_text(itemList[i]);
    }
    ListenToElements();

    CheckAlignElementSize();
    UpdateSizeInfo(direction);
    if (root) {
        // A fold tween still running would overwrite the scale set here. UpdateSizeInfo may also
        // just have changed foldScale.
        DOTween::Kill(root);
        root->set_localScale(foldFlag ? foldScale : unfoldScale);
    }

    // Assigned first so that set_Value finds no change and raises no event for a selection in the
    // list. A selection missing from the list still goes through set_Value and becomes emptyValue,
    // with an event if that is a change.
    _value = select;
    Handle<DropDownItem> self(this);
    set_Value(select);
    if (!self) return;
    // Needed because set_Value returns early when the value is unchanged, while the labels and
    // toggles may be new.
    RefreshDisplay();
    ToggleFold(true);
}

void DropDownItem::ListenToElements() {
    for (const Handle<DropDownItemElement>& h : itemButtons) {
        DropDownItemElement* element = h.get();
        if (!element) continue;
        // Init may run many times on the same entries; without this each run would add another
        // listener and one click would be handled repeatedly.
        element->toggleEvent.RemoveListeners(this);
        // Captured as a handle because the entry can be destroyed before the listener is called.
        Handle<DropDownItemElement> target(element);
        element->toggleEvent.AddListener(this, [this, target] {
            if (DropDownItemElement* e = target.get()) OnElementToggle(e);
        });
    }
}

void DropDownItem::Init(const std::vector<std::string>& targetList, const std::string& selectItem,
                        const std::vector<Handle<DropDownItem>>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        DropDownItem* item = items[i].get();
        if (!item) {
            Log::Error("Init items Null Element Item At Index " + std::to_string(i) + " -> " + UnscaledSeconds());
            // A dead entry is reported with its index and skipped, so the remaining items are
            // still filled.
            continue;
        }
        item->Init(targetList, selectItem);
    }
}

void DropDownItem::AddListener(const std::function<void(DropDownItem*)>& call,
                               const std::vector<Handle<DropDownItem>>& items) {
    for (size_t i = 0; i < items.size(); ++i) {
        DropDownItem* item = items[i].get();
        if (!item) {
            Log::Info("AddListener items Null Element Item At Index " + std::to_string(i) + " -> " + UnscaledSeconds());
            continue;
        }
        // The listener is registered under the item itself, not under the caller, so whatever call
        // captures must stay valid as long as the item can raise the event.
        item->ValueChangeEvent.AddListener(item, call);
    }
}

// ---- Picking ----

void DropDownItem::OnElementToggle(DropDownItemElement* clickItem) {
    // Stays -1 when the clicked element is null or not one of the entries; then every toggle goes
    // off and the value becomes emptyValue.
    int index = -1;
    for (size_t i = 0; i < itemButtons.size(); ++i)
        if (clickItem && itemButtons[i].get() == clickItem) index = static_cast<int>(i);
    // Sets all toggles here because set_Value does not refresh when the chosen value is already
    // current. Clicking the selected entry therefore leaves it switched on.
    for (size_t i = 0; i < itemButtons.size(); ++i)
        if (DropDownItemElement* e = itemButtons[i].get()) e->SetToggleWithoutEvent(static_cast<int>(i) == index);
    set_Value(index >= 0 && index < static_cast<int>(itemList.size()) ? itemList[static_cast<size_t>(index)]
                                                                       : emptyValue);
}

// ---- Layout ----

void DropDownItem::UpdateSizeInfo(DropDownDirction targetDirection) {
    direction = targetDirection;
    // Missing parts count as size 0, so their share of the offsets vanishes.
    const Vector2 display = selectValue ? selectValue->size() : Vector2(0, 0);
    const Vector2 element = itemPrefab ? itemPrefab->size() : Vector2(0, 0);
    Vector2 point;
    bool alongHeight = true;
    // Each case sets the first entry's offset, the step between entries, the scale axis that folds
    // to 0, and the edge used as anchor and pivot, towards which the list collapses. foldScale is
    // overwritten on each call, while unfoldScale is left alone.
    switch (direction) {
        case DropDownDirction::Up:
            offset = Vector3(0, display.y, 0);
            interval = Vector3(0, element.y, 0);
            foldScale = Vector3(1, 0, 1);
            point = Vector2(0.5f, 0);
            break;
        case DropDownDirction::Left:
            offset = Vector3(-display.x, 0, 0);
            interval = Vector3(-element.x, 0, 0);
            foldScale = Vector3(0, 1, 1);
            point = Vector2(1, 0.5f);
            alongHeight = false;
            break;
        case DropDownDirction::Right:
            offset = Vector3(display.x, 0, 0);
            interval = Vector3(element.x, 0, 0);
            foldScale = Vector3(0, 1, 1);
            point = Vector2(0, 0.5f);
            alongHeight = false;
            break;
        case DropDownDirction::Down:
        default:  // values outside the enumeration open downwards
            offset = Vector3(0, -display.y, 0);
            interval = Vector3(0, -element.y, 0);
            foldScale = Vector3(1, 0, 1);
            point = Vector2(0.5f, 1);
            break;
    }

    // Dead entries would count in n and leave gaps between the positions.
    RemoveDeadHandles(itemButtons);
    const float n = static_cast<float>(itemButtons.size());
    // Downwards, with a display 40 high and three entries 30 high, the entries sit at -40, -70 and
    // -100. The end is -130, so the root becomes 130 high, including the display's own height.
    const Vector3 end = offset + interval * n;

    // Anchors first: changing them later would change the sizes set below.
    if (RectTransform* root = itemButtonRoot.get()) {
        AnchorAt(root, point);
        root->set_anchoredPosition3D(Vector3(0, 0, 0));
        root->SetSizeWithCurrentAnchors(alongHeight ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal,
                                        std::fabs(alongHeight ? end.y : end.x));
    }
    if (RectTransform* prefabRect = RectOf(itemPrefab.get())) {
        AnchorAt(prefabRect, point);
        prefabRect->set_anchoredPosition3D(Vector3(0, 0, 0));
    }
    for (size_t i = 0; i < itemButtons.size(); ++i) {
        DropDownItemElement* e = itemButtons[i].get();
        RectTransform* rt = RectOf(e);
        if (!rt) continue;
        AnchorAt(rt, point);
        rt->set_anchoredPosition3D(offset + interval * static_cast<float>(i));
        // Entries are active even while folded; it is the root's scale that hides them.
        e->gameObject()->SetActive(true);
    }
}

void DropDownItem::CheckAlignElementSize() {
    if (!alignElementWithContent) return;
    const Vector2 display = selectValue ? selectValue->size() : Vector2(0, 0);
    const bool vertical = IsVerticalList();
    // Works across the list direction only: a vertical list takes the display's width and a
    // horizontal one its height. The length along the list belongs to UpdateSizeInfo.
    const RectTransform::Axis cross = vertical ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
    const float size = vertical ? display.x : display.y;
    if (RectTransform* root = itemButtonRoot.get()) root->SetSizeWithCurrentAnchors(cross, size);
    // The prefab is resized as well, so entries copied from it later start with the right size.
    if (RectTransform* prefabRect = RectOf(itemPrefab.get())) prefabRect->SetSizeWithCurrentAnchors(cross, size);
    for (const Handle<DropDownItemElement>& h : itemButtons)
        if (RectTransform* rt = RectOf(h.get())) rt->SetSizeWithCurrentAnchors(cross, size);
}

// ---- Folding ----

void DropDownItem::SetSortOrder(bool topFlag) {
    Transform* self = transform();
    Transform* menu = menuRoot();
    RectTransform* mask = menuBgMask.get();
    // -1 means not yet recorded. The original place is noted on the first call, before anything
    // moves, and reused from then on, since by a later call the menu may already hang under the
    // canvas.
    if (oldSiblingIndex == -1) {
        oldSiblingIndex = self->GetSiblingIndex();
        Transform* parent = self->parent();
        // If this object sits directly under the mask, the menu returns to the mask, otherwise to
        // this object.
        Transform* home = mask && parent == mask ? parent : self;
        // When the menu root is this object (or holds it), its home cannot be inside itself:
        // it goes back where it was.
        if (home->IsChildOf(menu)) home = menu->parent();
        oldParent = home;
    }
    if (mask) mask->gameObject()->SetActive(topFlag);
    if (topFlag) {
        if (Canvas* canvas = rootCanvas()) {
            Transform* top = canvas->transform();
            // The mask goes last first and the menu after it, so the menu is drawn over the mask
            // and both over the canvas's other children.
            if (mask) {
                SafeSetParent(mask, top);
                mask->SetAsLastSibling();
            }
            if (menu && menu != top) {
                SafeSetParent(menu, top);
                menu->SetAsLastSibling();
            }
        }
    } else {
        if (mask) {
            SafeSetParent(mask, self);
            // SafeSetParent refuses when this object lies under the mask, so the order changes
            // only if the move took place. As first sibling the mask is drawn behind the others.
            if (mask->parent() == self) mask->SetAsFirstSibling();
        }
        if (menu) {
            Transform* home = oldParent.get();
            if (home && home != menu->parent()) SafeSetParent(menu, home);
            // No recorded home means the menu belongs at the top level, which SafeSetParent cannot
            // do.
            if (!home && menu->parent()) menu->SetParent(nullptr, true);
            // The saved index is meaningful only under the recorded home, so it is skipped if the
            // move was refused.
            if (menu->parent() == home) menu->SetSiblingIndex(oldSiblingIndex);
        }
    }
    if (mask) {
        // Reparenting keeps the world position, so the mask is stretched over its present parent
        // again after every move.
        mask->set_anchorMin(Vector2(0, 0));
        mask->set_anchorMax(Vector2(1, 1));
        mask->set_offsetMin(Vector2(0, 0));
        mask->set_offsetMax(Vector2(0, 0));
        mask->set_anchoredPosition(Vector2(0, 0));
    }
}

void DropDownItem::ToggleFold(bool flag) {
    CheckAlignElementSize();
    // Unfolding passes true to bring the menu to the front, folding passes false to take it back.
    // The move comes before the tweens start.
    SetSortOrder(!flag);
    foldFlag = flag;

    if (RectTransform* root = itemButtonRoot.get()) {
        DOTween::Kill(root);
        const Vector3 target = flag ? foldScale : unfoldScale;
        // The time shrinks with the distance left, so a reversal halfway keeps the same speed:
        // from scale 1 to 0 on one axis takes the whole foldTweenTime, from 0.5 half of it.
        const float time = Vector3::Distance(root->localScale(), target) * foldTweenTime;
        // SetUpdate(true) makes the tween ignore the time scale, so the list also opens while the
        // game is paused.
        DOScale(root, target, time)->SetUpdate(true);
        // The fade is optional: without a CanvasGroup on the root only the scale changes.
        if (CanvasGroup* group = root->GetComponent<CanvasGroup>()) {
            DOTween::Kill(group);
            const float alpha = flag ? 0.0f : 1.0f;
            DOFade(group, alpha, std::fabs(group->alpha() - alpha) * foldTweenTime)->SetUpdate(true);
        }
    }
    if (RectTransform* arrow = foldArrowFlag.get()) {
        DOTween::Kill(arrow);
        const Vector3 target = flag ? foldArrowRotation : unfoldArrowRotation;
        // Equal fold and unfold rotations leave nothing to turn (and nothing to divide by).
        const float span = EulerDistance(foldArrowRotation, unfoldArrowRotation);
        // With rotations of 0 and 180 degrees, an arrow caught at 90 has half the span to go and
        // gets half of foldTweenTime.
        const float time = span > 0 ? EulerDistance(arrow->localEulerAngles(), target) / span * foldTweenTime : 0.0f;
        DOLocalRotate(arrow, target, time, RotateMode::Fast)->SetUpdate(true);
    }
}
