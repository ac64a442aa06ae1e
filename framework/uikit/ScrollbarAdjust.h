#pragma once
// A scrollbar whose drawn handle is a centred copy of the real one (the real handle still works
// but is not drawn), with an enlarged invisible touch area: a press anywhere on the bar moves the
// handle under the finger and the value follows the handle while the finger is down.
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

class ScrollbarAdjust : public engine::MonoBehaviour,
                        public engine::IPointerDownHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler,
                        public engine::IPointerUpHandler {
    PR_TYPE(ScrollbarAdjust, engine::MonoBehaviour)
public:
    engine::Handle<engine::Scrollbar> scrollbar;
    engine::Handle<engine::RectTransform> scrollBarRect;
    engine::Handle<engine::RectTransform> handle;
    engine::Handle<engine::RectTransform> targetCloneHandle;
    engine::Vector2 targetAnchorPosition;
    engine::Handle<engine::RectTransform> expandArea;
    // Factor on the bar's thickness for the touch area.
    float expandScrollBarAreaValue = 1;
    bool drag = false;
    engine::Handle<engine::ScrollRect> scrollRect;  // kept for templates; unused

    // Takes the scrollbar on this object, its handle and its rectangle.
    void Reset();
    void CloneHandle();
    void SetExpandArea();
    void SetAnchor();
    float OffsetPercent() const;
    float MaxOffsetValue() const;
    // The value for a handle `offset` from the bar's centre on a bar `length` long; the current
    // value when the handle fills the bar or the bar has no length.
    float OffsetValue(float offset, float length) const;
    void ClampHandle();
    void UpDateScrollRect() {}

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

private:
    bool IsVertical() const;
    // +1 when the value grows along the axis (left to right, bottom to top), else -1.
    float DirectionSign() const;
    float BarLength() const;
    void MoveHandleTo(const engine::Vector2& screenPoint);
    void ApplyValueFromHandle();
    engine::RectTransform* CopyOfHandle();
};
