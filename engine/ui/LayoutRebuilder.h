#pragma once
// Runs the layout. Every frame the UI pass lays out each layout root: an object with a layout
// controller (group or fitter) whose parent has no layout group, outermost first. Per root:
// widths bottom-up, then widths top-down, then heights bottom-up, then heights top-down.
namespace engine {

class RectTransform;
class UIBehaviour;

class LayoutRebuilder {
public:
    // Lays out the subtree of `rect` now (as the UI pass would).
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Layouts are rebuilt every frame, so marking one is not needed; game code may still call it.
    static void MarkLayoutForRebuild(RectTransform* rect) {}
    // Lays out every layout root (the UI pass calls it).
    static void RebuildAll();

    // Layout controllers register while enabled.
    static void RegisterController(UIBehaviour* controller);
    static void UnregisterController(UIBehaviour* controller);
};

}  // namespace engine
