#pragma once
// A component that changes the quads of the graphic on its object (shadow, outline).
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class BaseMeshEffect : public UIBehaviour {
    PR_TYPE(BaseMeshEffect, UIBehaviour)
public:
    virtual void ModifyMesh(UIMesh& mesh) {}

    void OnEnable() override { GraphicChanged(); }
    void OnDisable() override { GraphicChanged(); }

protected:
    // A setting of the effect changed: the graphic on this object builds its mesh again.
    void GraphicChanged();
};

}  // namespace engine
