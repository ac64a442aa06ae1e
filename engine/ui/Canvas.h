#pragma once
// The root of a UI tree. A root canvas in screen-space overlay mode covers the virtual screen:
// its rectangle is the screen in canvas units (screen pixels / scaleFactor), origin of the
// pointer coordinates at the bottom left. Canvases draw in sortingOrder order (later in the
// hierarchy on top for equal orders); a nested canvas draws inside its parent's order unless
// overrideSorting gives it one of its own.
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/core/EnumNames.h"

namespace engine {

class Canvas : public UIBehaviour {
    PR_TYPE(Canvas, UIBehaviour)
public:
    // Screen-space camera is laid out and drawn like an overlay; world-space canvases are laid out
    // but neither drawn nor hit by pointers.
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    RenderMode renderMode() const { return renderMode_; }
    void set_renderMode(RenderMode m) { renderMode_ = m; }
    int sortingOrder() const { return sortingOrder_; }
    void set_sortingOrder(int v) { sortingOrder_ = v; }
    bool overrideSorting() const { return overrideSorting_; }
    void set_overrideSorting(bool v) { overrideSorting_ = v; }
    // Canvas units to screen pixels (set by a canvas scaler on the root canvas).
    float scaleFactor() const;
    void set_scaleFactor(float v);
    float referencePixelsPerUnit() const;
    void set_referencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }
    bool pixelPerfect = false;

    // No canvas above it.
    bool isRootCanvas() const;
    // The top-most canvas of its tree (itself for a root).
    Canvas* rootCanvas() const;
    // Position in the last frame's draw order (0 first); -1 when it was not drawn.
    int renderOrder() const { return renderOrder_; }
    // The rectangle a root canvas gives its children, in canvas units.
    Vector2 canvasSize() const;

    // Lays out every canvas now (the UI pass also does it each frame).
    static void ForceUpdateCanvases();
    // Enabled canvases on active objects.
    static std::vector<Canvas*> ActiveCanvases();

    // Used by the UI pass: a root overlay canvas takes the screen's rectangle and scale.
    void DriveRootTransform();
    void set_renderOrder(int order) { renderOrder_ = order; }

    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
    int renderOrder_ = -1;
};

}  // namespace engine

PR_ENUM_NAMES(engine::Canvas::RenderMode, "ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace")
