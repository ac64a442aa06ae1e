#pragma once
// Draws a whole texture (a render texture too: the mini-map, a camera picture) through a UV
// rectangle.
#include <memory>

#include "engine/math/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
    PR_TYPE(RawImage, Graphic)
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void set_texture(const std::shared_ptr<Texture>& t) {
        texture_ = t;
        SetVerticesDirty();
    }
    const Rect& uvRect() const { return uvRect_; }
    void set_uvRect(const Rect& r) {
        uvRect_ = r;
        SetVerticesDirty();
    }

    const Texture* mainTexture() const override { return texture_.get(); }
    void PopulateMesh(UIMesh& mesh) override;
    // The texture's size times the UV rectangle's.
    void SetNativeSize() override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
