#pragma once
// Draws a copy of the graphic's quads behind it, offset by effectDistance, in effectColor.
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/BaseMeshEffect.h"

namespace engine {

class Shadow : public BaseMeshEffect {
    PR_TYPE(Shadow, BaseMeshEffect)
public:
    const Color& effectColor() const { return effectColor_; }
    void set_effectColor(const Color& c) {
        effectColor_ = c;
        GraphicChanged();
    }
    const Vector2& effectDistance() const { return effectDistance_; }
    void set_effectDistance(const Vector2& d) {
        effectDistance_ = d;
        GraphicChanged();
    }
    // The copy's alpha also follows the graphic's own vertex alpha.
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void set_useGraphicAlpha(bool v) {
        useGraphicAlpha_ = v;
        GraphicChanged();
    }

    void ModifyMesh(UIMesh& mesh) override;

protected:
    // Appends a tinted, offset copy of quads [begin, end) of the mesh.
    void AppendCopy(UIMesh& mesh, size_t begin, size_t end, const Vector2& offset) const;

    Color effectColor_{0, 0, 0, 0.5f};
    Vector2 effectDistance_{1, -1};
    bool useGraphicAlpha_ = true;
};

}  // namespace engine
