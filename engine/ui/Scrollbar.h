/*
 * Declares a bar whose position and handle length are both fractions of its parent rectangle. It
 * builds on Selectable for press state and tinting, and adds drag handling and stepping while a
 * press is held. Callers change the value through set_value or SetValueWithoutNotify, which share
 * one path and differ only in whether listeners are called.
 */
#pragma once
// A handle sliding along a bar: value (0..1) is its position, size (0..1) its share of the bar.
// Dragging moves the handle; holding a press on the bar beside the handle steps the value
// towards the press each frame.
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
    PR_TYPE(Scrollbar, Selectable)
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    using ScrollEvent = UIEvent<float>;

    RectTransform* handleRect() const { return handleRect_.get(); }
    void set_handleRect(RectTransform* r);
    Direction direction() const { return direction_; }
    void set_direction(Direction d);
    // Returns the snapped value, which can differ from value_ when numberOfSteps_ is above 1.
    float value() const;
    void set_value(float v) { Set(v, true); }
    // For code that mirrors another object's state here and must not set off a loop of callbacks.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void set_size(float v);
    // 0 or 1: continuous; n > 1: the value snaps to n positions.
    int numberOfSteps() const { return numberOfSteps_; }
    void set_numberOfSteps(int v);
    ScrollEvent& onValueChanged() { return onValueChanged_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnEnable() override;
    // Places the handle again at start, after OnEnable has already done so once.
    void Start() override { UpdateVisuals(); }
    void Update() override;

    static auto handleRectField() { return &Scrollbar::handleRect_; }
    static auto onValueChangedField() { return &Scrollbar::onValueChanged_; }
    static auto valueField() { return &Scrollbar::value_; }
    static auto sizeField() { return &Scrollbar::size_; }

private:
    // 0 for the two horizontal directions, 1 for the two vertical ones; used to pick the x or y
    // component.
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    // True where value 0 lies at the right or top end, because coordinates grow rightwards and
    // upwards.
    bool reverseValue() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
    void Set(float v, bool sendCallback);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool MayDrag(const PointerEventData& eventData) const;
    void ClickRepeatStep();

    Handle<RectTransform> handleRect_;
    Direction direction_ = Direction::LeftToRight;
    // Unsnapped, and within 0 to 1 after Set or OnEnable.
    float value_ = 0;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    ScrollEvent onValueChanged_;
    // Where the handle was grabbed, measured from its centre, so it does not jump when a drag
    // begins.
    Vector2 offset_;
    bool pointerDownAndNotDragging_ = false;
    // Screen position of the press. It stays fixed while the button is held, so stepping aims at
    // the press and not at the moving pointer.
    Vector2 pressPosition_;
};

}  // namespace engine

PR_ENUM_NAMES(engine::Scrollbar::Direction, "LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom")
