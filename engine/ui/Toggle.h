#pragma once
// An on/off switch: a click flips isOn and raises onValueChanged(isOn); its graphic (the check
// mark) shows while on. In a group, turning one on turns the others off.
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler {
    PR_TYPE(Toggle, Selectable)
public:
    enum class ToggleTransition { None = 0, Fade = 1 };
    using ToggleEvent = UIEvent<bool>;

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Handle<Graphic> graphic;
    ToggleEvent onValueChanged;

    bool isOn() const { return isOn_; }
    void set_isOn(bool v) { Set(v, true); }
    void SetIsOnWithoutNotify(bool v) { Set(v, false); }
    ToggleGroup* group() const { return group_.get(); }
    void set_group(ToggleGroup* g);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    static auto groupField() { return &Toggle::group_; }
    static auto isOnField() { return &Toggle::isOn_; }

private:
    void Set(bool value, bool sendCallback);
    void PlayEffect(bool instant);
    void SetToggleGroup(ToggleGroup* g, bool setMemberValue);

    bool isOn_ = true;
    Handle<ToggleGroup> group_;
};

}  // namespace engine

PR_ENUM_NAMES(engine::Toggle::ToggleTransition, "None", "Fade")
