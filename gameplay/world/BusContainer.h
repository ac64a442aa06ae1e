#pragma once
// The scene's passenger container: who is on board, and the person-template loader (the resource
// template "peoplePrefabLoader", instanced when a task first needs it). Made on first use in each scene.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Single.h"
#include "gameplay/world/DancePeople.h"
#include "gameplay/world/PeoplePrefabLoader.h"

class BusContainer : public engine::MonoBehaviour {
    PR_TYPE(BusContainer, engine::MonoBehaviour)
public:
    engine::Handle<engine::GameObject> peoplePrefabLoader;
    std::vector<engine::Handle<DancePeople>> inbusPersons;

    static constexpr const char* kObjectName = "BusContainerSington";
    static constexpr const char* kLoaderTemplate = "peoplePrefabLoader";

    static BusContainer* GetSington();
    // The loader, instancing the template on first need; nullptr after an error when it is missing.
    PeoplePrefabLoader* loader();
    // Removes and returns one person on board (an index from 0 to count - 2; with one person,
    // that one); nullptr when nobody is on board.
    DancePeople* GetRandomInBusPerson();

    static inline engine::Single<BusContainer> single;

private:
    bool loaderTried_ = false;
};
