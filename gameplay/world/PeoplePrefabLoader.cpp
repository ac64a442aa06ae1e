/*
 * Draws templates without repeats by moving each from the unused list to the used one. When the
 * unused list runs dry, the next draw first moves all used ones back.
 */
#include "gameplay/world/PeoplePrefabLoader.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using namespace engine;

PR_REGISTER(PeoplePrefabLoader) {
    type.Field("dancePeoplePrefabList", &PeoplePrefabLoader::dancePeoplePrefabList);
    type.Field("usedDancePeoplePrefabList", &PeoplePrefabLoader::usedDancePeoplePrefabList);
}

// Returns -1 for an empty list, so callers check first. With count 3 the draw is 0 to 299, and 299
// % 3 gives 2; each index gets 100 of the numbers.
int PeopleDrawIndex(size_t count) {
    if (count == 0) return -1;
    const int n = static_cast<int>(count);
    return Random::Range(0, 100 * n) % n;
}

std::shared_ptr<Template> PeoplePrefabLoader::RandomDancePeoplePrefab() {
    if (dancePeoplePrefabList.empty()) {
        dancePeoplePrefabList.insert(dancePeoplePrefabList.end(), usedDancePeoplePrefabList.begin(),
                                     usedDancePeoplePrefabList.end());
        usedDancePeoplePrefabList.clear();
    }
    // Still empty after the refill means both lists were empty.
    if (dancePeoplePrefabList.empty()) {
        Log::Error("PeoplePrefabLoader: no person templates", gameObject());
        return nullptr;
    }
    const int i = PeopleDrawIndex(dancePeoplePrefabList.size());
    std::shared_ptr<Template> picked = dancePeoplePrefabList[i];
    dancePeoplePrefabList.erase(dancePeoplePrefabList.begin() + i);
    usedDancePeoplePrefabList.push_back(picked);
    return picked;
}
