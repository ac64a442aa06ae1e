#pragma once
// Base of everything a canvas draws (images, raw images, texts). A graphic draws its rectangle
// in its colour, multiplied by the material colour, its renderer's tint and the alpha of the
// canvas groups above it. raycastTarget makes it catch pointers; a graphic with alpha 0 still
// catches them (invisible touch areas).
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIMesh.h"

namespace engine {

class Canvas;
class Texture;

class Graphic : public UIBehaviour {
    PR_TYPE(Graphic, UIBehaviour)
public:
    const Color& color() const { return color_; }
    virtual void set_color(const Color& c);
    bool raycastTarget() const { return raycastTarget_; }
    void set_raycastTarget(bool v) { raycastTarget_ = v; }
    // The tint the material adds (its "_Color").
    const Color& materialColor() const { return materialColor_; }
    void set_materialColor(const Color& c);

    // The nearest enabled canvas above (or on) this object; looked up again only after the
    // world's structure changed (see World::structureVersion).
    Canvas* canvas() const;
    // The texture the quads sample; nullptr draws plain colour.
    virtual const Texture* mainTexture() const { return nullptr; }
    // Appends this graphic's quads in local space, colour baked in.
    virtual void PopulateMesh(UIMesh& mesh);
    // PopulateMesh, then the mesh effects (shadow, outline) on this object.
    void BuildMesh(UIMesh& mesh);
    // The rectangle drawn into, in local space.
    Rect GetPixelAdjustedRect() const;
    virtual void SetNativeSize() {}

    CanvasRenderer& canvasRenderer() { return renderer_; }
    const CanvasRenderer& canvasRenderer() const { return renderer_; }
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB = true);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

    // Draw order inside its canvas in the last frame; -1 when it was not drawn.
    int depth() const { return depth_; }
    void set_depth(int d) { depth_ = d; }
    // Whether a pointer at `screenPoint` may hit this graphic, given the canvas groups and masks
    // above it (the rectangle itself is tested by the caller).
    virtual bool Raycast(const Vector2& screenPoint) const;

    // Something that changes the drawing changed (texts redo their layout).
    virtual void SetVerticesDirty() {}
    virtual void SetLayoutDirty() {}
    void SetAllDirty() {
        SetVerticesDirty();
        SetLayoutDirty();
    }

    void Awake() override;

protected:
    // colour x material colour, as baked into vertices.
    Color32 VertexColor() const;

    Color color_{1, 1, 1, 1};
    Color materialColor_{1, 1, 1, 1};
    bool raycastTarget_ = true;

private:
    CanvasRenderer renderer_;
    int depth_ = -1;
    mutable Canvas* canvas_ = nullptr;
    mutable uint64_t canvasVersion_ = 0;
};

}  // namespace engine
