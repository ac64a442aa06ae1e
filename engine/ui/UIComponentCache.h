#pragma once
// The UI components of one object with what the layout pass and the raycaster ask of them,
// kept by its RectTransform and rebuilt whenever the object's component list changes. Every
// frame these passes visit each UI object several times; this saves finding the UI components
// and their interfaces again on each visit.
#include <cstdint>
#include <vector>

namespace engine {

class GameObject;
class UIBehaviour;
class ILayoutElement;
class ILayoutController;
class ILayoutIgnorer;
class ICanvasRaycastFilter;

struct UIComponentEntry {
    enum Kind : uint8_t {
        kLayoutGroup = 1 << 0,
        kSelfController = 1 << 1,
        kCanvas = 1 << 2,
        kCanvasGroup = 1 << 3,
        kClip = 1 << 4,  // RectMask2D or Mask
        kMask = 1 << 5,
        kGraphic = 1 << 6,
        kMeshEffect = 1 << 7,
    };
    UIBehaviour* ui = nullptr;
    ILayoutElement* element = nullptr;
    ILayoutController* controller = nullptr;
    ILayoutIgnorer* ignorer = nullptr;
    ICanvasRaycastFilter* filter = nullptr;
    uint8_t kind = 0;
    bool is(Kind k) const { return (kind & k) != 0; }
};

class UIComponentCache {
public:
    // The UI components of `go`, in component order (rebuilt when its components changed).
    const std::vector<UIComponentEntry>& Get(const GameObject* go) {
        if (version_ == version()) return entries_;
        Refresh(go);
        return entries_;
    }
    // UI components call this when they are made and destroyed: caches check their object again.
    static void ComponentsChanged() { ++version(); }

private:
    static uint64_t& version() {
        static uint64_t v = 1;
        return v;
    }
    void Refresh(const GameObject* go);
    std::vector<UIComponentEntry> entries_;
    uint64_t signature_ = ~uint64_t(0);
    uint64_t version_ = 0;
};

}  // namespace engine
