/*
 * Gives UI components type-checked access to their RectTransform and layout, and makes the
 * component caches check again whenever a UI component is made or destroyed.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponentCache.h"

namespace engine {

PR_REGISTER(UIBehaviour) {}

UIBehaviour::UIBehaviour() { UIComponentCache::ComponentsChanged(); }
UIBehaviour::~UIBehaviour() { UIComponentCache::ComponentsChanged(); }

// Needs a non-null gameObject(), which SetLayoutSettingDirty tests before calling. The static_cast
// relies on the IsA test before it.
RectTransform* UIBehaviour::rectTransform() const {
    Transform* t = gameObject()->transform();
    return t->GetType().IsA(RectTransform::StaticType()) ? static_cast<RectTransform*>(t) : nullptr;
}

void UIBehaviour::SetLayoutSettingDirty() {
    if (gameObject())
        if (RectTransform* rt = rectTransform()) rt->MarkLayoutDirty();
}

UIBehaviour* UIBehaviour::From(Component* c) {
    if (!c) return nullptr;
    return c->GetType().IsA(UIBehaviour::StaticType()) ? static_cast<UIBehaviour*>(c) : nullptr;
}

}  // namespace engine
