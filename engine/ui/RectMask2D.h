#pragma once
// Clips everything below it to its rectangle: drawing and pointer hits alike.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter {
    PR_TYPE(RectMask2D, UIBehaviour)
public:
    bool IsRaycastLocationValid(const Vector2& screenPoint) const override;
    ICanvasRaycastFilter* AsRaycastFilter() override { return this; }
};

}  // namespace engine
