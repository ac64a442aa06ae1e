/*
 * Fills a helicopter task with waiting people. Initialisation hides the stand spots; the start
 * fetches the template loader, runs the base start and then creates the people. The DancePeople
 * found on each instance go into getInList, in creation order, and derived tasks work through that
 * list. The list can be shorter than waitPeopleCount, so its size is the number to rely on.
 */
#include "gameplay/level/PeopleTaskNode.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "gameplay/world/BusContainer.h"
#include "gameplay/world/LookAtCamera.h"

using namespace engine;

PR_REGISTER(PeopleTaskNode) {
    type.Field("waitPeopleCount", &PeopleTaskNode::waitPeopleCount);
    type.Field("peoplePositions", &PeopleTaskNode::peoplePositions);
    type.Field("getInList", &PeopleTaskNode::getInList);
    type.Field("nowindex", &PeopleTaskNode::nowindex);
    type.Field("nextPeopleTime", &PeopleTaskNode::nextPeopleTime);
    type.Field("peoplePrefabLoader", &PeopleTaskNode::peoplePrefabLoader);
    type.Field("personPositionx", &PeopleTaskNode::personPositionx);
    type.Field("personPositiony", &PeopleTaskNode::personPositiony);
    type.Field("personPositionz", &PeopleTaskNode::personPositionz);
}

void PeopleTaskNode::GetExData() {
    HelicopterTaskNode::GetExData();
    RegisterValue(waitPeopleCount, "waitPeopleCount");
    RegisterValue(personPositionx, "personPositionx");
    RegisterValue(personPositiony, "personPositiony");
    RegisterValue(personPositionz, "personPositionz");
}

// The separator is added only when the base has already reported something, so the list never
// starts with a comma.
std::string PeopleTaskNode::MissingRefs() const {
    std::string missing = HelicopterTaskNode::MissingRefs();
    if (!peoplePositions) missing += missing.empty() ? "peoplePositions" : ", peoplePositions";
    return missing;
}

void PeopleTaskNode::MissionInit() {
    HelicopterTaskNode::MissionInit();
    if (PeoplePositions* spots = peoplePositions.get())
        for (auto& spot : spots->emptyGetInPosition)
            if (spot) spot->gameObject()->SetActive(false);
}

void PeopleTaskNode::MissionStart() {
    // Must come before CreatePeople, which places nobody without a loader. If the scene has no
    // container, the handle keeps the value it had.
    if (BusContainer* container = BusContainer::GetSington()) peoplePrefabLoader = container->loader();
    HelicopterTaskNode::MissionStart();
    CreatePeople();
}

void PeopleTaskNode::CreatePeople() {
    getInList.clear();
    if (waitPeopleCount < 1) {
        // The arrival sends the first waiting person off at once: there must be one.
        Log::Warning(nodeName + ": waitPeopleCount " + std::to_string(waitPeopleCount) + " is read as 1", gameObject());
        // Written back to the field, so the loop below and later readers see the corrected count:
        // 0 or -3 becomes 1.
        waitPeopleCount = 1;
    }
    PeoplePrefabLoader* loader = peoplePrefabLoader.get();
    if (!loader) {
        Log::Error(nodeName + ": no person-template loader; the task runs with no people", gameObject());
        return;
    }
    bool warnedSpots = false;
    for (int i = 0; i < waitPeopleCount; ++i) {
        std::shared_ptr<Template> t = loader->RandomDancePeoplePrefab();
        // No template ends the placement and keeps the people already listed, whereas an instance
        // without DancePeople costs only its own turn.
        if (!t) return;
        PeoplePositions* spots = peoplePositions.get();
        Transform* spot = spots ? spots->RandomGetInPosition() : nullptr;
        // Without a spot the person takes the pose of the task itself. If the calls for the fourth
        // and fifth person both give nothing, both stand there and a single warning is logged,
        // because the flag outlives the loop's turns.
        if (!spot && !warnedSpots) {
            warnedSpots = true;
            Log::Warning(nodeName + ": too few stand spots; the extra people stand at the task's position", gameObject());
        }
        Transform* at = spot ? spot : transform();
        GameObject* person = Instantiate(t, at->position(), at->rotation());
        DancePeople* dancer = person ? person->GetComponent<DancePeople>() : nullptr;
        if (!dancer) {
            Log::Error(nodeName + ": a person template has no DancePeople", gameObject());
            continue;
        }
        getInList.push_back(dancer);
    }
}

// The component is disabled, not removed; people who are gone or do not have it are skipped.
void PeopleTaskNode::StopLookingAtCamera() {
    for (auto& person : getInList)
        if (person)
            if (auto* look = person->GetComponent<LookAtCamera>()) look->set_enabled(false);
}
