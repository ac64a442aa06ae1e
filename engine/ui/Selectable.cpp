/*
 * Tracks pointer and selection flags for a widget, reduces them to one visible state and shows it
 * by tint or sprite. Event handlers change a flag and then re-evaluate, so the state is derived on
 * demand and never set directly. Enabled widgets are kept in a shared registry, which UpdateAll
 * walks to catch changes that raise no event here, such as a canvas group being switched off.
 * shownState_ remembers what was last displayed, so that pass touches only widgets whose state
 * differs.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UIProperty.h"

namespace engine {

namespace {
// A function-local static is built on first use, so it is ready however early a widget is enabled.
std::vector<Handle<Selectable>>& SelectableRegistry() {
    static std::vector<Handle<Selectable>> r;
    return r;
}
}  // namespace

// interactable and colors use their setters and so refresh the display; the other entries are
// bound straight to the members.
PR_REGISTER(Selectable) {
    ui::Property<bool>(
        type, "interactable", [](const Selectable& s) { return s.interactable(); },
        [](Selectable& s, bool v) { s.set_interactable(v); });
    type.Field("transition", &Selectable::transition);
    ui::Property<ColorBlock>(
        type, "colors", [](const Selectable& s) { return s.colors(); },
        [](Selectable& s, ColorBlock c) { s.set_colors(c); });
    type.Field("spriteState", &Selectable::spriteState);
    type.Field("navigation", &Selectable::navigation);
    type.Field("targetGraphic", Selectable::targetGraphicField());
}

void Selectable::set_interactable(bool v) {
    if (interactable_ == v) return;
    interactable_ = v;
    if (!v) {
        // A widget that cannot be used should not keep the selection, but another object's
        // selection is left alone.
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    EvaluateAndTransitionToSelectionState();
}

void Selectable::set_colors(const ColorBlock& c) {
    colors_ = c;
    // Before the first transition there is nothing on screen to refresh. Afterwards the new
    // colours appear at once, without a fade.
    if (stateShown_) DoStateTransition(currentSelectionState(), true);
}

void Selectable::set_targetGraphic(Graphic* g) {
    targetGraphic_ = g;
    if (stateShown_) DoStateTransition(currentSelectionState(), true);
}

// Null when the target is unset or is some other kind of graphic.
Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic()); }

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::AllowsInteraction(gameObject()); }

// The order of the tests is the priority. A widget that is pressed, selected and under the pointer
// shows Pressed, then Selected after release, and Highlighted only once it is deselected.
Selectable::SelectionState Selectable::currentSelectionState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (isPointerDown_) return SelectionState::Pressed;
    if (hasSelection_) return SelectionState::Selected;
    if (isPointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake() {
    // A target assigned beforehand is kept; otherwise the graphic on the same object is used, if
    // there is one.
    if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    auto& r = SelectableRegistry();
    RemoveDeadHandles(r);
    // Checked first so that enabling twice does not list the widget twice.
    if (std::find(r.begin(), r.end(), Handle<Selectable>(this)) == r.end()) r.emplace_back(this);
    // The object may already be selected from before this component was enabled, and no OnSelect
    // would arrive for that.
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
        hasSelection_ = true;
    // A press from before enabling must not carry over, since its release may have gone unseen.
    isPointerDown_ = false;
    DoStateTransition(currentSelectionState(), true);
}

void Selectable::OnDisable() {
    // Also drops handles whose widget no longer exists.
    std::erase_if(SelectableRegistry(), [this](const Handle<Selectable>& h) { return !h || h.get() == this; });
    isPointerInside_ = false;
    isPointerDown_ = false;
    hasSelection_ = false;
    // Runs after the flags are cleared, so a component disabled on a still active object is left
    // showing its resting look and not a stuck highlight.
    DoStateTransition(currentSelectionState(), true);
}

// The result is a snapshot: widgets enabled or disabled while a caller loops change the registry
// and not this vector.
std::vector<Selectable*> Selectable::allSelectables() {
    auto& r = SelectableRegistry();
    RemoveDeadHandles(r);
    std::vector<Selectable*> out;
    for (auto& h : r) out.push_back(h.get());
    return out;
}

// Compares before acting, so an unchanged widget does not restart its fade on each pass.
void Selectable::UpdateAll() {
    for (Selectable* s : allSelectables())
        if (s->isActiveAndEnabled() && (!s->stateShown_ || s->currentSelectionState() != s->shownState_))
            s->EvaluateAndTransitionToSelectionState();
}

void Selectable::EvaluateAndTransitionToSelectionState(bool instant) {
    // Leaves shownState_ alone too, so a skipped change still counts as different later.
    if (!IsActive()) return;
    DoStateTransition(currentSelectionState(), instant);
}

void Selectable::DoStateTransition(SelectionState state, bool instant) {
    // Recorded before the active test, so the state counts as shown even when nothing is drawn.
    shownState_ = state;
    stateShown_ = true;
    if (!gameObject()->activeInHierarchy()) return;
    switch (transition) {
        case Transition::ColorTint: {
            Graphic* g = targetGraphic();
            if (!g) return;
            Color c = colors_.normalColor;
            switch (state) {
                case SelectionState::Normal:
                    c = colors_.normalColor;
                    break;
                case SelectionState::Highlighted:
                    c = colors_.highlightedColor;
                    break;
                case SelectionState::Pressed:
                    c = colors_.pressedColor;
                    break;
                case SelectionState::Selected:
                    c = colors_.selectedColor;
                    break;
                case SelectionState::Disabled:
                    c = colors_.disabledColor;
                    break;
            }
            // The multiplier scales the chosen colour, and a duration of 0 makes the change
            // immediate.
            g->CrossFadeColor(c * colors_.colorMultiplier, instant ? 0 : colors_.fadeDuration, true, true);
            break;
        }
        case Transition::SpriteSwap: {
            Image* img = image();
            if (!img) return;
            // Stays null for Normal, which clears the override set by an earlier state.
            std::shared_ptr<Sprite> s;
            switch (state) {
                case SelectionState::Highlighted:
                    s = spriteState.highlightedSprite;
                    break;
                case SelectionState::Pressed:
                    s = spriteState.pressedSprite;
                    break;
                case SelectionState::Selected:
                    s = spriteState.selectedSprite;
                    break;
                case SelectionState::Disabled:
                    s = spriteState.disabledSprite;
                    break;
                default:
                    break;
            }
            img->set_overrideSprite(s);
            break;
        }
        // None and Animation change nothing on the graphic.
        default:
            break;
    }
}

void Selectable::Select() {
    EventSystem* es = EventSystem::current();
    // Selecting from inside a selection change would re-enter the event system, so the request is
    // dropped.
    if (!es || es->alreadySelecting()) return;
    es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button() != PointerEventData::InputButton::Left) return;
    // Selection comes before the pressed flag. With navigation None the widget still shows Pressed
    // but does not become selected.
    if (IsInteractable() && navigation != NavigationMode::None && EventSystem::current()) Select();
    // Set even when not interactable; the state still reads Disabled, because that test comes
    // first.
    isPointerDown_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (eventData.button() != PointerEventData::InputButton::Left) return;
    // Clears the press wherever the pointer is now; the other flags decide what shows next.
    isPointerDown_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // Any pointer sets this single flag; pointers are not counted.
    isPointerInside_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnPointerExit(PointerEventData&) {
    isPointerInside_ = false;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnSelect() {
    // Only records the selection: the choice itself is made in the event system.
    hasSelection_ = true;
    EvaluateAndTransitionToSelectionState();
}

void Selectable::OnDeselect() {
    hasSelection_ = false;
    EvaluateAndTransitionToSelectionState();
}

// Sprite states are read and written here, beside the selectable that shows them.
void FieldCodec<SpriteState>::Read(const nlohmann::json& j, SpriteState& out, FieldReadContext& ctx) {
    // Bad input is reported and the existing sprites are kept.
    if (!j.is_object()) {
        ctx.Warn("expected a sprite state object, got " + j.dump());
        return;
    }
    using C = FieldCodec<std::shared_ptr<Sprite>>;
    // A missing key leaves that sprite as it was, so partial objects can override single states.
    if (auto it = j.find("highlightedSprite"); it != j.end()) C::Read(*it, out.highlightedSprite, ctx);
    if (auto it = j.find("pressedSprite"); it != j.end()) C::Read(*it, out.pressedSprite, ctx);
    if (auto it = j.find("selectedSprite"); it != j.end()) C::Read(*it, out.selectedSprite, ctx);
    if (auto it = j.find("disabledSprite"); it != j.end()) C::Read(*it, out.disabledSprite, ctx);
}
nlohmann::json FieldCodec<SpriteState>::Write(const SpriteState& v, FieldWriteContext& ctx) {
    using C = FieldCodec<std::shared_ptr<Sprite>>;
    // Writes all four keys, using the names that Read looks up.
    return {{"highlightedSprite", C::Write(v.highlightedSprite, ctx)},
            {"pressedSprite", C::Write(v.pressedSprite, ctx)},
            {"selectedSprite", C::Write(v.selectedSprite, ctx)},
            {"disabledSprite", C::Write(v.disabledSprite, ctx)}};
}

}  // namespace engine
