/*
 * Keeps the passengers on board and the object carrying the person loader. The loader object is
 * instanced on demand and then held in its field, so later calls reuse it; drawing a passenger
 * also takes them off the list.
 */
#include "gameplay/world/BusContainer.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"

using namespace engine;

PR_REGISTER(BusContainer) {
    type.Field("peoplePrefabLoader", &BusContainer::peoplePrefabLoader);
    type.Field("inbusPersons", &BusContainer::inbusPersons);
}

BusContainer* BusContainer::GetSington() { return single.FindOrCreate(kObjectName); }

PeoplePrefabLoader* BusContainer::loader() {
    if (GameObject* held = peoplePrefabLoader.get()) return held->GetComponent<PeoplePrefabLoader>();
    // One attempt per container: a missing template is logged once, and later calls return nullptr
    // quietly.
    if (loaderTried_) return nullptr;
    loaderTried_ = true;
    std::shared_ptr<Template> t =
        Resources::Exists(kLoaderTemplate, {".json"}) ? Resources::Load<Template>(kLoaderTemplate) : nullptr;
    if (!t) {
        Log::Error(std::string("BusContainer: the template \"") + kLoaderTemplate +
                       "\" is missing; the tasks run with no people",
                   gameObject());
        return nullptr;
    }
    peoplePrefabLoader = Instantiate(t);
    PeoplePrefabLoader* l = peoplePrefabLoader ? peoplePrefabLoader->GetComponent<PeoplePrefabLoader>() : nullptr;
    if (!l) Log::Error(std::string("BusContainer: \"") + kLoaderTemplate + "\" has no PeoplePrefabLoader", gameObject());
    return l;
}

DancePeople* BusContainer::GetRandomInBusPerson() {
    if (inbusPersons.empty()) return nullptr;
    const int count = static_cast<int>(inbusPersons.size());
    // With three on board this is Range(0, 2), giving 0 or 1, so the last entry is drawn only when
    // alone.
    const int i = count == 1 ? 0 : Random::Range(0, std::max(1, count - 1));
    // Copied before the erase destroys the entry. The result is also nullptr if that person no
    // longer exists.
    Handle<DancePeople> person = inbusPersons[i];
    inbusPersons.erase(inbusPersons.begin() + i);
    return person.get();
}
