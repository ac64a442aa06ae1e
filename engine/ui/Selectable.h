#pragma once
// Base of the widgets a pointer works (button, toggle, slider, scrollbar, input field). Its
// state (normal, highlighted while a pointer is over it, pressed, selected after a press,
// disabled) shows on its target graphic by colour tint or sprite swap. It is disabled when not
// interactable or when a canvas group above it is not interactable; a disabled widget still
// catches the pointer (nothing behind it gets the press) but does nothing with it.
#include <vector>

#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SpriteState.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/core/EnumNames.h"

namespace engine {

class Image;

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
    PR_TYPE(Selectable, UIBehaviour)
public:
    enum class Transition { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState { Normal = 0, Highlighted = 1, Pressed = 2, Selected = 3, Disabled = 4 };
    // None: a press does not select it.
    enum class NavigationMode { None = 0, Horizontal = 1, Vertical = 2, Automatic = 3, Explicit = 4 };

    bool interactable() const { return interactable_; }
    void set_interactable(bool v);
    Transition transition = Transition::ColorTint;
    const ColorBlock& colors() const { return colors_; }
    void set_colors(const ColorBlock& c);
    SpriteState spriteState;
    NavigationMode navigation = NavigationMode::Automatic;
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void set_targetGraphic(Graphic* g);
    // The target graphic when it is an image.
    Image* image() const;

    // interactable, and no canvas group above forbids it.
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;
    bool IsPressed() const { return IsActive() && IsInteractable() && isPointerDown_; }
    bool isPointerInside() const { return isPointerInside_; }
    bool isPointerDown() const { return isPointerDown_; }
    bool hasSelection() const { return hasSelection_; }
    // Makes it the event system's selected object.
    virtual void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The UI pass: shows state changes that came from elsewhere (a canvas group, interactable).
    static void UpdateAll();
    static std::vector<Selectable*> allSelectables();
    // For the field registry (references are filled in after the whole template is built).
    static auto targetGraphicField() { return &Selectable::targetGraphic_; }

protected:
    virtual void DoStateTransition(SelectionState state, bool instant);
    void EvaluateAndTransitionToSelectionState(bool instant = false);

    bool interactable_ = true;
    ColorBlock colors_;
    Handle<Graphic> targetGraphic_;
    bool isPointerInside_ = false;
    bool isPointerDown_ = false;
    bool hasSelection_ = false;
    SelectionState shownState_ = SelectionState::Normal;
    bool stateShown_ = false;
};

}  // namespace engine

PR_ENUM_NAMES(engine::Selectable::Transition, "None", "ColorTint", "SpriteSwap", "Animation")
PR_ENUM_NAMES(engine::Selectable::NavigationMode, "None", "Horizontal", "Vertical", "Automatic", "Explicit")
