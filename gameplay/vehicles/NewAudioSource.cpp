/*
 * Builds a configured sound source on a new object of its own and offers that builder to the car
 * controller through a static factory pointer. Create first places the object at the owner's pose,
 * then registers the source with the sound switches, sets it up, and finally moves it under the
 * shared audio folder if the owner has one. Install and Uninstall change one static pointer, so
 * the choice applies to all car controllers at once.
 */
#include "gameplay/vehicles/NewAudioSource.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/vehicle/CarController.h"
#include "framework/shell/SoundSetting.h"

using namespace engine;

AudioSource* NewAudioSource::Create(GameObject* owner, const std::string& name, float minDistance, float maxDistance,
                                    float volume, const std::shared_ptr<AudioClip>& clip, bool loop, bool playNow,
                                    bool destroyWhenFinished) {
    GameObject* go = GameObject::Create(name);
    if (owner) {
        go->transform()->SetPositionAndRotation(owner->transform()->position(), owner->transform()->rotation());
        go->transform()->SetParent(owner->transform());
    } else {
        Log::Warning("NewAudioSource: the sound source '" + name + "' has no owner; it stays at the scene root");
    }

    auto* source = go->AddComponent<AudioSource>();
    // Leaves the decision to start the clip to playNow in the set-up call below.
    source->playOnAwake = false;
    SoundSetting::AdditionSoundAudio(source, true);  // before it can play: a frozen game starts it muted
    source->SetUpSpatialSound(minDistance, maxDistance, volume, clip, loop, playNow, destroyWhenFinished);

    if (owner) {
        Transform* folder = nullptr;
        // The new object is already a child of the owner here, so it is left out of the search; a
        // source named like the folder would otherwise become its own parent.
        for (Transform* child : owner->transform()->children())
            if (child != go->transform() && child->gameObject()->name() == kAudioFolderName) {
                folder = child;
                break;
            }
        if (folder) go->transform()->SetParent(folder);
    }
    return source;
}

void NewAudioSource::Install() { CarController::audioSourceFactory = &NewAudioSource::Create; }

void NewAudioSource::Uninstall() { CarController::audioSourceFactory = nullptr; }
