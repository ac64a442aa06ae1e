#pragma once
// A component that changes the quads of the graphic on its object (shadow, outline).
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class BaseMeshEffect : public UIBehaviour {
    PR_TYPE(BaseMeshEffect, UIBehaviour)
public:
    virtual void ModifyMesh(UIMesh& mesh) {}
};

}  // namespace engine
