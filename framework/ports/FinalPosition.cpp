/*
 * Keeps a program-wide list of enabled targets that is searched by type from its newest end.
 * Enabling a target appends it and disabling removes it, so switching one off and on again moves
 * it to the winning end.
 */
#include "framework/ports/FinalPosition.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"

using namespace engine;

PR_REGISTER(FinalPosition) {
    type.Field("positionType", &FinalPosition::positionType);
}

std::vector<Handle<FinalPosition>> FinalPosition::positionList_;

void FinalPosition::AddToList(FinalPosition* target) {
    if (!target) return;
    RemoveDeadHandles(positionList_);
    // A target already listed keeps its place, so a second add does not raise its priority.
    if (std::find(positionList_.begin(), positionList_.end(), target) == positionList_.end())
        positionList_.emplace_back(target);
}

void FinalPosition::RemoveFromList(FinalPosition* target) {
    if (!target) return;
    std::erase_if(positionList_, [target](const Handle<FinalPosition>& h) { return !h || h.get() == target; });
}

FinalPosition* FinalPosition::GetFinalPosition(PositionType type) {
    for (auto it = positionList_.rbegin(); it != positionList_.rend(); ++it) {
        FinalPosition* p = it->get();
        // Skipping a target that awaits destruction lets an older one of the same type take over.
        if (p && !p->IsDestroyRequested() && p->positionType == type) return p;
    }
    return nullptr;
}

Transform* FinalPosition::GetFWindow() {
    if (FinalPosition* p = GetFinalPosition(PositionType::FWindow)) return p->transform();
    if (GameObject* go = GameObject::Find(kWindowObjectName)) return go->transform();
    return nullptr;
}

void FinalPosition::OnEnable() { AddToList(this); }

void FinalPosition::OnDisable() { RemoveFromList(this); }
