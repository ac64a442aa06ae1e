/*
 * Deals out standing and getting-off spots from two separate pools, each a free list and a used
 * list. Both public draws go through Take, which moves the spot from one list to the other.
 */
#include "gameplay/world/PeoplePositions.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "gameplay/world/PeoplePrefabLoader.h"

using namespace engine;

PR_REGISTER(PeoplePositions) {
    type.Field("emptyGetInPosition", &PeoplePositions::emptyGetInPosition);
    type.Field("usedGetInPositionList", &PeoplePositions::usedGetInPositionList);
    type.Field("emptyGetOffPosition", &PeoplePositions::emptyGetOffPosition);
    type.Field("usedGetOffPositionList", &PeoplePositions::usedGetOffPositionList);
}

namespace {
Transform* Take(std::vector<Handle<Transform>>& free, std::vector<Handle<Transform>>& used) {
    // Must come before the draw, since PeopleDrawIndex gives -1 for an empty list.
    if (free.empty()) return nullptr;
    const int i = PeopleDrawIndex(free.size());
    // Copied before the erase, which would otherwise remove the handle still needed for the used
    // list.
    Handle<Transform> spot = free[i];
    free.erase(free.begin() + i);
    used.push_back(spot);
    return spot.get();
}
}  // namespace

void PeoplePositions::Start() {
    // Used spots are hidden too, and unset entries are skipped.
    for (auto* list : {&emptyGetInPosition, &usedGetInPositionList, &emptyGetOffPosition, &usedGetOffPositionList})
        for (auto& spot : *list)
            if (spot) spot->gameObject()->SetActive(false);
}

Transform* PeoplePositions::RandomGetInPosition() { return Take(emptyGetInPosition, usedGetInPositionList); }
Transform* PeoplePositions::RandomGetOffPosition() { return Take(emptyGetOffPosition, usedGetOffPositionList); }
