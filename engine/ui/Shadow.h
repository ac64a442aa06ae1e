#pragma once
// Draws a copy of the graphic's quads behind it, offset by effectDistance, in effectColor.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/BaseMeshEffect.h"

namespace engine {

class Shadow : public BaseMeshEffect {
    PR_TYPE(Shadow, BaseMeshEffect)
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};
    // The copy's alpha also follows the graphic's own vertex alpha.
    bool useGraphicAlpha = true;

    void ModifyMesh(UIMesh& mesh) override;

protected:
    // Appends a tinted, offset copy of quads [begin, end) of the mesh.
    void AppendCopy(UIMesh& mesh, size_t begin, size_t end, const Vector2& offset) const;
};

}  // namespace engine
