#pragma once
// Draws a sprite: whole (Simple), nine-sliced with fixed borders (Sliced), repeated (Tiled) or
// partly, by fillAmount (Filled: horizontal, vertical or radial). Without a sprite it draws its
// rectangle in plain colour. As a layout element it prefers the sprite's size.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/core/EnumNames.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
    PR_TYPE(Image, Graphic)
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // fillOrigin values per fill method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void set_sprite(const std::shared_ptr<Sprite>& s);
    // Drawn instead of sprite while set (a selectable's sprite states use it).
    const std::shared_ptr<Sprite>& overrideSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }
    void set_overrideSprite(const std::shared_ptr<Sprite>& s) {
        if (overrideSprite_ == s) return;
        overrideSprite_ = s;
        SetAllDirty();
    }
    const Sprite* activeSprite() const { return overrideSprite().get(); }

    Type type() const { return type_; }
    void set_type(Type t) {
        type_ = t;
        SetAllDirty();
    }
    bool preserveAspect() const { return preserveAspect_; }
    void set_preserveAspect(bool v) {
        preserveAspect_ = v;
        SetVerticesDirty();
    }
    bool fillCenter() const { return fillCenter_; }
    void set_fillCenter(bool v) {
        fillCenter_ = v;
        SetVerticesDirty();
    }
    FillMethod fillMethod() const { return fillMethod_; }
    void set_fillMethod(FillMethod m) {
        fillMethod_ = m;
        SetVerticesDirty();
    }
    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float v);
    bool fillClockwise() const { return fillClockwise_; }
    void set_fillClockwise(bool v) {
        fillClockwise_ = v;
        SetVerticesDirty();
    }
    int fillOrigin() const { return fillOrigin_; }
    void set_fillOrigin(int v) {
        fillOrigin_ = v;
        SetVerticesDirty();
    }
    float pixelsPerUnitMultiplier() const { return pixelsPerUnitMultiplier_; }
    void set_pixelsPerUnitMultiplier(float v) {
        pixelsPerUnitMultiplier_ = v > 0.01f ? v : 0.01f;
        SetAllDirty();
    }

    // Sprite pixels per canvas unit: the sprite's pixelsPerUnit over the canvas's reference.
    float pixelsPerUnit() const;
    bool hasBorder() const;

    const Texture* mainTexture() const override;
    void PopulateMesh(UIMesh& mesh) override;
    // Makes the rectangle the sprite's size (anchors collapse to anchorMin).
    void SetNativeSize() override;

    ILayoutElement* AsLayoutElement() override { return this; }
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

protected:
    uint64_t MeshKey() override;

private:
    Rect DrawingRect() const;
    void GenerateSimple(UIMesh& mesh, const Rect& r, const Rect& uv, Color32 c) const;
    void GenerateSliced(UIMesh& mesh, Color32 c) const;
    void GenerateTiled(UIMesh& mesh, Color32 c) const;
    void GenerateFilled(UIMesh& mesh, Color32 c) const;

    std::shared_ptr<Sprite> sprite_;
    std::shared_ptr<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    float pixelsPerUnitMultiplier_ = 1;
};

}  // namespace engine

PR_ENUM_NAMES(engine::Image::Type, "Simple", "Sliced", "Tiled", "Filled")
PR_ENUM_NAMES(engine::Image::FillMethod, "Horizontal", "Vertical", "Radial90", "Radial180", "Radial360")
