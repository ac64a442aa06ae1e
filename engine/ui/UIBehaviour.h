#pragma once
// Base of the UI components. The layout pass and the raycaster walk many objects every frame;
// instead of casting every component they ask these accessors. (GameObject.h comes along so
// that GetComponent<T>() works wherever a UI header is included.)
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

class ILayoutElement;
class ILayoutController;
class ILayoutIgnorer;
class ICanvasRaycastFilter;
class RectTransform;

class UIBehaviour : public MonoBehaviour {
    PR_TYPE(UIBehaviour, MonoBehaviour)
public:
    UIBehaviour();
    ~UIBehaviour() override;

    virtual ILayoutElement* AsLayoutElement() { return nullptr; }
    virtual ILayoutController* AsLayoutController() { return nullptr; }
    virtual ILayoutIgnorer* AsLayoutIgnorer() { return nullptr; }
    virtual ICanvasRaycastFilter* AsRaycastFilter() { return nullptr; }
    virtual bool IsLayoutGroup() const { return false; }
    virtual bool IsLayoutSelfController() const { return false; }

    // Active in the hierarchy and enabled.
    bool IsActive() const { return isActiveAndEnabled(); }
    // The object's RectTransform, nullptr when it has a plain Transform.
    RectTransform* rectTransform() const;

    // The UI component of `c` when it is one (a cheap type check, no cast through RTTI).
    static UIBehaviour* From(Component* c);

protected:
    // A setting the layout reads changed: the layout around this object runs again.
    void SetLayoutSettingDirty();
};

// A raycast may pass through this object's area only where the filter agrees.
class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(const Vector2& screenPoint) const = 0;
};

}  // namespace engine
