#pragma once
// The spots where waiting people stand and where people getting off go. A spot handed out is
// never given back; the markers are hidden at start.
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"

class PeoplePositions : public engine::MonoBehaviour {
    PR_TYPE(PeoplePositions, engine::MonoBehaviour)
public:
    std::vector<engine::Handle<engine::Transform>> emptyGetInPosition;
    std::vector<engine::Handle<engine::Transform>> usedGetInPositionList;
    std::vector<engine::Handle<engine::Transform>> emptyGetOffPosition;
    std::vector<engine::Handle<engine::Transform>> usedGetOffPositionList;

    void Start() override;
    // A free spot, or nullptr when none is left.
    engine::Transform* RandomGetInPosition();
    engine::Transform* RandomGetOffPosition();
};
