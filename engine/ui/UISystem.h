#pragma once
// The UI frame pass (FramePhase::UI). Each frame, for every active root canvas:
//   1. the canvas scaler sets the scale, the canvas takes the screen's rectangle;
//   2. layout: every layout root, outermost first (widths bottom-up then top-down, then heights);
//   3. pointer input queued in ui::PointerInput goes to the event system, typed text in
//      ui::TextInput to the focused input field (then layout again when a handler ran);
//   4. each canvas (and each nested canvas that overrides sorting) becomes one DrawList2D, in
//      draw order: hierarchy order, later siblings on top, canvas-group alpha applied, masks as
//      clips; lists go to Renderer::SubmitOverlay in sorting order.
// Headless runs do all of it (the null renderer only records), so layout and hits are the same.
//
//   engine::UISystem::Install();   // after Engine::Init / ResetForTests (hooks are cleared there)
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Canvas;

struct CanvasDrawList {
    Handle<Canvas> canvas;
    int sortingOrder = 0;
    // A world-space canvas: the list is in the canvas's plane, drawn in the 3D pass.
    bool world = false;
    DrawList2D drawList;
};

class UISystem {
public:
    // Adds the UI hook (replacing an earlier one) and forgets queued input.
    static void Install();
    static void Uninstall();
    static bool installed();
    // The pass itself (the hook runs it).
    static void RunFrame();
    // Steps 1 and 2 now (Canvas::ForceUpdateCanvases).
    static void LayoutNow();

    // The last frame's lists, in draw order.
    static std::vector<const CanvasDrawList*> DrawLists();
    // Graphics drawn in the last frame.
    static int drawnGraphicCount();

    // The top graphic under a screen point that takes pointers (as of this frame's layout).
    static bool Raycast(const Vector2& screenPoint, RaycastResult& result);
    // Every such graphic, top first.
    static void RaycastAll(const Vector2& screenPoint, std::vector<RaycastResult>& results);
};

}  // namespace engine
