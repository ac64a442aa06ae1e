/*
 * Reacts to one named probe and ignores all other colliders. Entry counts it, keeps its transform,
 * fades the playlists down and plays one help sound for each living person in the selected task's
 * list. Exit takes back the count, the target and the volume.
 */
#include "gameplay/level/AreaTrigger.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "gameplay/level/Task_LadderNode.h"
#include "gameplay/level/Task_ThrowGoods.h"

using namespace engine;

PR_REGISTER(AreaTrigger) {
    type.Field("hitCount", &AreaTrigger::hitCount);
    type.Field("target", &AreaTrigger::target);
    type.Field("task_LadderNode", &AreaTrigger::task_LadderNode);
    type.Field("isThrowThing", &AreaTrigger::isThrowThing);
    type.Field("task_ThrowGoods", &AreaTrigger::task_ThrowGoods);
}

PeopleTaskNode* AreaTrigger::task() const {
    // Only the handle chosen by isThrowThing is looked at, so a null there means no calls for help
    // even when the other one is set.
    if (isThrowThing) return task_ThrowGoods.get();
    return task_LadderNode.get();
}

void AreaTrigger::OnTriggerEnter(Collider* other) {
    if (!other || other->gameObject()->name() != kProbeName) return;
    ++hitCount;
    target = other->transform();
    const float master = AudioManager::playlistMasterVolume();
    Log::Info("AreaTrigger: playlist master volume " + std::to_string(master), gameObject());
    if (master > 0) AudioManager::FadeAllPlaylistsToVolume(kQuietVolume, kFadeSeconds);
    PeopleTaskNode* people = task();
    if (!people) return;
    for (auto& person : people->getInList) {
        DancePeople* p = person.get();
        if (!p) continue;  // already gone
        // Women have a single sound group; for each man a new draw picks one of two.
        const char* group = !p->isMale ? "Help_Female1" : Random::Range(0, 2) == 0 ? "Help_Male1" : "Help_Male2";
        AudioManager::PlaySound(group, 1);
    }
}

void AreaTrigger::OnTriggerExit(Collider* other) {
    if (!other || other->gameObject()->name() != kProbeName) return;
    // A master volume of 0 is left alone, so leaving the area does not turn muted music back on.
    if (AudioManager::playlistMasterVolume() > 0) AudioManager::FadeAllPlaylistsToVolume(1, kFadeSeconds);
    target = nullptr;
    --hitCount;
}
