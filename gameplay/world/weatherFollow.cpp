/*
 * Keeps its object at the target's position plus an offset, and hands its audio source, if set, to
 * the sound settings once at start.
 */
#include "gameplay/world/weatherFollow.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/shell/SoundSetting.h"

using namespace engine;

PR_REGISTER(weatherFollow) {
    type.Field("target", &weatherFollow::target);
    type.Field("offset", &weatherFollow::offset);
    type.Field("rainSoundclip", &weatherFollow::rainSoundclip);
}

void weatherFollow::Start() {
    if (AudioSource* s = source_.get()) SoundSetting::AdditionSoundAudio(s, true);
}

void weatherFollow::Update() {
    // The offset is added as it stands, so turning the target does not swing it round. Without a
    // live target the object stays where it was.
    if (Transform* t = target.get()) transform()->set_position(t->position() + offset);
}
