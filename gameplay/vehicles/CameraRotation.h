#pragma once
// A mouse or finger orbit for viewers: dragging turns the yaw `X` (wrapping at 360) and the
// pitch `Y` (between MinY and MaxY); scrolling zooms by scaling the object.
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/EventInterfaces.h"

class CameraRotation : public engine::MonoBehaviour, public engine::IDragHandler, public engine::IScrollHandler {
    PR_TYPE(CameraRotation, engine::MonoBehaviour)
public:
    float X = 0;
    float Y = 0;
    float Speed = 0.2f;
    float MaxY = 60;
    float MinY = -10;

    void OnDrag(engine::PointerEventData& eventData) override;
    void OnScroll(engine::PointerEventData& eventData) override;
    // Rotation = yaw X, then pitch Y.
    void ApplyRotation();

    void Awake() override;
};
