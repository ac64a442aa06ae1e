#pragma once
// The rain effect's follower: each frame at `target`'s position plus `offset`. Its audio source,
// when one is set, follows the sound switches and falls silent while time is frozen; nothing
// plays `rainSoundclip` (the rain has no sound).
#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class weatherFollow : public engine::MonoBehaviour {
    PR_TYPE(weatherFollow, engine::MonoBehaviour)
public:
    engine::Handle<engine::Transform> target;
    engine::Vector3 offset;
    std::shared_ptr<engine::AudioClip> rainSoundclip;

    void Start() override;
    void Update() override;

private:
    engine::Handle<engine::AudioSource> source_;
};
