/*
 * Computes a scale factor from the chosen mode and hands it to the canvas on the same object,
 * together with its pixels per unit. Handle runs on enable and must be called again for later
 * changes of screen size or settings to reach the canvas.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace engine {

PR_REGISTER(CanvasScaler) {
    type.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    type.Field("scaleFactor", &CanvasScaler::scaleFactor);
    type.Field("referenceResolution", &CanvasScaler::referenceResolution);
    type.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
    type.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    type.Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit);
    type.Field("physicalUnit", &CanvasScaler::physicalUnit);
    type.Field("fallbackScreenDPI", &CanvasScaler::fallbackScreenDPI);
    type.Field("defaultSpriteDPI", &CanvasScaler::defaultSpriteDPI);
}

float CanvasScaler::ComputeScaleFactor() const {
    switch (uiScaleMode) {
        case ScaleMode::ConstantPixelSize:
            return scaleFactor;
        case ScaleMode::ScaleWithScreenSize: {
            // A zero reference size has no meaningful ratio; keep the canvas at 1:1.
            if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
            float w = Screen::width() / referenceResolution.x;
            float h = Screen::height() / referenceResolution.y;
            // The logarithms below need positive ratios.
            if (w <= 0 || h <= 0) return 1;
            switch (screenMatchMode) {
                case ScreenMatchMode::MatchWidthOrHeight: {
                    // Blending logarithms makes doubling and halving cancel out. Ratios 2 and 0.5
                    // at match 0.5 give logs 1 and -1, so the factor is 1, where a plain average
                    // would give 1.25.
                    float logW = std::log2(w), logH = std::log2(h);
                    return std::exp2(Mathf::Lerp(logW, logH, matchWidthOrHeight));
                }
                case ScreenMatchMode::Expand:
                    // An 800x600 design on a 1600x600 screen has ratios 2 and 1. Expand takes 1,
                    // so the whole design fits; Shrink takes 2, so the design fills the width and
                    // overflows the height.
                    return std::min(w, h);
                case ScreenMatchMode::Shrink:
                    return std::max(w, h);
            }
            return 1;
        }
        case ScaleMode::ConstantPhysicalSize: {
            // The fallback is used when the screen reports no positive density. The target is the
            // number of units in an inch, so points at 96 dpi give 96 / 72, about 1.33 pixels
            // each.
            float dpi = Screen::dpi() > 0 ? Screen::dpi() : fallbackScreenDPI;
            float target = 1;
            switch (physicalUnit) {
                case Unit::Centimeters:
                    target = 2.54f;
                    break;
                case Unit::Millimeters:
                    target = 25.4f;
                    break;
                case Unit::Inches:
                    target = 1;
                    break;
                case Unit::Points:
                    target = 72;
                    break;
                case Unit::Picas:
                    target = 6;
                    break;
            }
            return dpi / target;
        }
    }
    return 1;
}

void CanvasScaler::Handle() {
    Canvas* canvas = GetComponent<Canvas>();
    // Nested canvases take their scale from the root, so setting it on them would not show.
    if (!canvas || !canvas->isRootCanvas()) return;
    if (canvas->renderMode() == Canvas::RenderMode::WorldSpace) return;
    canvas->set_scaleFactor(ComputeScaleFactor());
    float ppu = referencePixelsPerUnit;
    // The check on defaultSpriteDPI avoids a division by zero. With points, 100 pixels per unit
    // and 96 sprite dpi, the result is 100 * 72 / 96 = 75.
    if (uiScaleMode == ScaleMode::ConstantPhysicalSize && defaultSpriteDPI > 0) {
        float target = physicalUnit == Unit::Points ? 72.0f : 1.0f;
        ppu = referencePixelsPerUnit * target / defaultSpriteDPI;
    }
    canvas->set_referencePixelsPerUnit(ppu);
}

}  // namespace engine
