#pragma once
// A helicopter task with people waiting for it (the ladder rescue and the goods drop): at start it
// takes the scene's person-template loader and places `waitPeopleCount` people on free stand spots.
#include <vector>

#include "gameplay/level/HelicopterTaskNode.h"
#include "gameplay/world/DancePeople.h"
#include "gameplay/world/PeoplePositions.h"
#include "gameplay/world/PeoplePrefabLoader.h"

class PeopleTaskNode : public HelicopterTaskNode {
    PR_TYPE(PeopleTaskNode, HelicopterTaskNode)
public:
    int waitPeopleCount = 1;
    engine::Handle<PeoplePositions> peoplePositions;
    std::vector<engine::Handle<DancePeople>> getInList;
    int nowindex = 0;
    float nextPeopleTime = 1.5f;
    engine::Handle<PeoplePrefabLoader> peoplePrefabLoader;
    float personPositionx = 0, personPositiony = 0, personPositionz = 0;

    void GetExData() override;
    void MissionInit() override;
    void MissionStart() override;
    void CreatePeople();
    // Switches off the waiting people's facing of the camera.
    void StopLookingAtCamera();

protected:
    std::string MissingRefs() const override;
};
