/*
 * Marks the vertices of graphics on the same object dirty when an effect changes, doing nothing
 * without an object or RectTransform.
 */
#include "engine/ui/BaseMeshEffect.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PR_REGISTER(BaseMeshEffect) {}

void BaseMeshEffect::GraphicChanged() {
    RectTransform* rt = gameObject() ? rectTransform() : nullptr;
    if (!rt) return;
    for (const UIComponentEntry& e : rt->uiComponents())
        if (e.is(UIComponentEntry::kGraphic)) static_cast<Graphic*>(e.ui)->SetVerticesDirty();
}

}  // namespace engine
