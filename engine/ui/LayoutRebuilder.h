#pragma once
// Runs the layout. Every frame the UI pass looks at each layout root: an object with a layout
// controller (group or fitter) whose parent has no layout group, outermost first. A root is laid
// out again only when it is dirty: something in its subtree was marked (RectTransform::
// MarkLayoutDirty), its own rectangle changed, or the world's structure changed (objects or
// components added, removed, enabled, activated or moved). Per root: widths bottom-up, then
// widths top-down, then heights bottom-up, then heights top-down. A layout that moved anything
// runs once more next frame, so a layout that needs a second pass to settle still gets it.
#include <cstdint>

namespace engine {

class RectTransform;
class UIBehaviour;

class LayoutRebuilder {
public:
    // Lays out the subtree of `rect` now (as the UI pass would).
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Marks `rect` for the next layout pass.
    static void MarkLayoutForRebuild(RectTransform* rect);
    // Lays out every layout root (the UI pass calls it).
    static void RebuildAll();

    // Layout controllers register while enabled.
    static void RegisterController(UIBehaviour* controller);
    static void UnregisterController(UIBehaviour* controller);

    // Layout roots laid out since the program started (by RebuildAll or ForceRebuildLayoutImmediate).
    static uint64_t rebuildCount();

private:
    static bool NeedsRebuild(RectTransform* root);
    static void RebuildRoot(RectTransform* root);
    static void ClearMarks(RectTransform* rect);
};

}  // namespace engine
