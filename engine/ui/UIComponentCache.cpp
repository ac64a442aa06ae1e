/*
 * Rebuilds one object's list of UI components with their interfaces and kind bits. Get calls
 * Refresh once the global version has moved, which happens when a UI component on any object is
 * made or destroyed. Refresh then hashes this object's component ids and keeps the old entries if
 * the hash is unchanged, so a change elsewhere costs only the hash.
 */
#include "engine/ui/UIComponentCache.h"

#include "engine/core/GameObject.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

void UIComponentCache::Refresh(const GameObject* go) {
    // Stored before the early return, so an unchanged object is not hashed again on the next Get.
    version_ = version();
    // Ids (slot and generation) change whenever a component comes or goes.
    uint64_t sig = 1469598103934665603ull;
    for (auto& c : go->components()) {
        ObjectId id = c->id();
        // Multiplying after each XOR makes the result depend on component order; unsigned overflow
        // simply wraps.
        sig = (sig ^ id.index) * 1099511628211ull;
        sig = (sig ^ id.generation) * 1099511628211ull;
    }
    if (sig == signature_) return;
    signature_ = sig;
    entries_.clear();
    for (auto& c : go->components()) {
        UIBehaviour* ui = UIBehaviour::From(c.get());
        if (!ui) continue;
        UIComponentEntry e;
        e.ui = ui;
        e.element = ui->AsLayoutElement();
        e.controller = ui->AsLayoutController();
        e.ignorer = ui->AsLayoutIgnorer();
        e.filter = ui->AsRaycastFilter();
        const TypeInfo& t = ui->GetType();
        if (ui->IsLayoutGroup()) e.kind |= UIComponentEntry::kLayoutGroup;
        if (ui->IsLayoutSelfController()) e.kind |= UIComponentEntry::kSelfController;
        if (t.IsA(Canvas::StaticType())) e.kind |= UIComponentEntry::kCanvas;
        if (t.IsA(CanvasGroup::StaticType())) e.kind |= UIComponentEntry::kCanvasGroup;
        if (t.IsA(RectMask2D::StaticType())) e.kind |= UIComponentEntry::kClip;
        // A Mask adds 16 | 32 = 48, so it answers both is(kClip) and is(kMask).
        if (t.IsA(Mask::StaticType())) e.kind |= UIComponentEntry::kClip | UIComponentEntry::kMask;
        if (t.IsA(Graphic::StaticType())) e.kind |= UIComponentEntry::kGraphic;
        if (t.IsA(BaseMeshEffect::StaticType())) e.kind |= UIComponentEntry::kMeshEffect;
        entries_.push_back(e);
    }
}

}  // namespace engine
