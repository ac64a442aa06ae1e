/*
 * Blends two looping engine sounds, one for idling and one for running, by throttle and speed.
 * Awake starts both loops at once and they keep playing; Update only changes volumes and the
 * running sound's pitch. On throttle the mix follows speed, and off throttle it drifts back to
 * pure idle.
 */
#include "gameplay/vehicles/AudioCtrl.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "framework/ports/TimeManager.h"
#include "framework/shell/SoundSetting.h"

using namespace engine;

PR_REGISTER(AudioCtrl) {
    type.Field("lowClip", &AudioCtrl::lowClip);
    type.Field("hightClip", &AudioCtrl::hightClip);
    type.Field("motoPitch", &AudioCtrl::motoPitch);
    type.Field("maxPitch", &AudioCtrl::maxPitch);
    type.Field("car", &AudioCtrl::car);
    type.Field("pitch", &AudioCtrl::pitch);
}

void AudioCtrl::Awake() {
    auto make = [&](const std::shared_ptr<AudioClip>& clip) {
        AudioSource* s = gameObject()->AddComponent<AudioSource>();
        SoundSetting::AdditionSoundAudio(s, true);
        s->clip = clip;
        s->spatialBlend = 0.5f;
        s->loop = true;
        s->Play();
        return s;
    };
    motoSound = make(lowClip);
    runSound = make(hightClip);
    // The idle loop keeps this pitch; Update changes only the running loop's.
    motoSound->pitch = motoPitch;
}

void AudioCtrl::Update() {
    // Without a vehicle there is no throttle or speed to follow.
    const VehicleController* vehicle = car.get();
    AudioSource* idle = motoSound.get();
    AudioSource* run = runSound.get();
    if (!vehicle || !idle || !run) return;
    const float step = kFadeRate * Time::deltaTime();
    if (VehicleController::Axis(vehicle->ThrottleAxisName) != 0) {
        const float speed = vehicle->rigibody ? vehicle->rigibody->velocity().magnitude() : 0;
        // With maxPitch 2, a speed of 10 gives pitch 1 and a share of 0.5, so both sounds head for
        // half volume; from speed 20 on, the running sound takes over fully.
        pitch = std::min(maxPitch, 0.1f * speed);
        // A maxPitch of 0 would otherwise divide by zero.
        const float share = maxPitch > 0 ? pitch / maxPitch : 0;
        run->volume = Mathf::MoveTowards(run->volume, share, step);
        idle->volume = Mathf::MoveTowards(idle->volume, 1 - share, step);
    } else {
        idle->volume = Mathf::MoveTowards(idle->volume, 1, step);
        run->volume = Mathf::MoveTowards(run->volume, 0, step);
        // Off throttle the pitch glides down instead of following speed, so a coasting vehicle
        // still falls back to idle.
        pitch = Mathf::MoveTowards(pitch, 0, step);
    }
    run->pitch = pitch;
    // The fades step by game time and would stand still in a frozen game, so both sounds are muted
    // directly. Once time runs again they fade back in from 0.
    if (TimeManager::scale() == 0) {
        idle->volume = 0;
        run->volume = 0;
    }
}
