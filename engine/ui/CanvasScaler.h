#pragma once
// Sets its root canvas's scale factor each frame: a constant factor, or one that follows the
// screen's size against a reference resolution (1280x720 designs stay whole on other sizes).
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/core/EnumNames.h"

namespace engine {

class CanvasScaler : public UIBehaviour {
    PR_TYPE(CanvasScaler, UIBehaviour)
public:
    enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1, ConstantPhysicalSize = 2 };
    // MatchWidthOrHeight blends the width and height ratios (on a log scale) by
    // matchWidthOrHeight; Expand takes the smaller ratio, Shrink the larger.
    enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };
    enum class Unit { Centimeters = 0, Millimeters = 1, Inches = 2, Points = 3, Picas = 4 };

    ScaleMode uiScaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vector2 referenceResolution{800, 600};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0;
    float referencePixelsPerUnit = 100;
    Unit physicalUnit = Unit::Points;
    float fallbackScreenDPI = 96;
    float defaultSpriteDPI = 96;

    // The factor for the current screen size (what Handle() gives the canvas).
    float ComputeScaleFactor() const;
    // Applies the factor to the canvas on this object.
    void Handle();

    void OnEnable() override { Handle(); }
};

}  // namespace engine

PR_ENUM_NAMES(engine::CanvasScaler::ScaleMode, "ConstantPixelSize", "ScaleWithScreenSize", "ConstantPhysicalSize")
PR_ENUM_NAMES(engine::CanvasScaler::ScreenMatchMode, "MatchWidthOrHeight", "Expand", "Shrink")
PR_ENUM_NAMES(engine::CanvasScaler::Unit, "Centimeters", "Millimeters", "Inches", "Points", "Picas")
