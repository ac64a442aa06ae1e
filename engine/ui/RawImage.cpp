/*
 * Exposes the texture and its UV rectangle as named properties and builds a single quad that maps
 * that rectangle onto the pixel-adjusted rectangle.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIProperty.h"

namespace engine {

PR_REGISTER(RawImage) {
    ui::Property<std::shared_ptr<Texture>>(
        type, "texture", [](const RawImage& r) { return r.texture(); },
        [](RawImage& r, std::shared_ptr<Texture> t) { r.set_texture(t); });
    ui::Property<Rect>(
        type, "uvRect", [](const RawImage& r) { return r.uvRect(); }, [](RawImage& r, Rect v) { r.set_uvRect(v); });
}

void RawImage::PopulateMesh(UIMesh& mesh) {
    Rect r = GetPixelAdjustedRect();
    mesh.AddRect(r.min(), r.max(), uvRect_.min(), uvRect_.max(), VertexColor());
}

void RawImage::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!texture_ || !rt) return;
    // Once the anchors meet, sizeDelta is the whole size. A 256x128 texture with a UV rectangle
    // 0.5 wide and 1 high gives 128x128.
    rt->set_anchorMax(rt->anchorMin());
    rt->set_sizeDelta(Vector2(texture_->width() * uvRect_.width, texture_->height() * uvRect_.height));
}

}  // namespace engine
