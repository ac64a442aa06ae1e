#pragma once
// Hands out person templates in cycles: every template once per cycle, in random order.
#include <memory>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Template.h"

class PeoplePrefabLoader : public engine::MonoBehaviour {
    PR_TYPE(PeoplePrefabLoader, engine::MonoBehaviour)
public:
    std::vector<std::shared_ptr<engine::Template>> dancePeoplePrefabList;      // not yet handed out
    std::vector<std::shared_ptr<engine::Template>> usedDancePeoplePrefabList;  // handed out this cycle

    // A template, or nullptr after an error when the loader holds none.
    std::shared_ptr<engine::Template> RandomDancePeoplePrefab();
};

// The draw the people code shares: an index below `count` from a number in [0, 100 * count).
int PeopleDrawIndex(size_t count);
