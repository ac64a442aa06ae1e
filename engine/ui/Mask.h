#pragma once
// Clips its children to the rectangle of the graphic on its object; with showMaskGraphic off
// that graphic itself is not drawn. (Clipping is by rectangle, not by the sprite's shape.)
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Mask : public UIBehaviour, public ICanvasRaycastFilter {
    PR_TYPE(Mask, UIBehaviour)
public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void set_showMaskGraphic(bool v) { showMaskGraphic_ = v; }

    bool IsRaycastLocationValid(const Vector2& screenPoint) const override;
    ICanvasRaycastFilter* AsRaycastFilter() override { return this; }

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
