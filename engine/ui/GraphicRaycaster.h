#pragma once
// Marks a canvas as one that answers pointers. Every root canvas answers them; a canvas whose
// raycaster is present but disabled does not.
#include "engine/ui/UIBehaviour.h"

namespace engine {

class GraphicRaycaster : public UIBehaviour {
    PR_TYPE(GraphicRaycaster, UIBehaviour)
public:
    bool ignoreReversedGraphics = true;
};

}  // namespace engine
