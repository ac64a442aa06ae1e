/*
 * Keeps a list of voices for each source and runs their clock here, so the end of a clip is
 * decided by Advance and not by the backend. Play, PlayDelayed and PlayOneShot add a voice and
 * hand the source to AudioSystem::Track. From then on Advance moves time, starts delayed voices
 * and drops finished ones, while SyncVoices pushes the current fields to the backend. The list
 * holds at most one main-clip voice, at the front, with the one-shots behind it. A voice id of 0
 * means the backend holds nothing for it, so backend calls check the id first.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

PR_REGISTER(AudioSource) {
    type.Field("clip", &AudioSource::clip);
    type.Field("volume", &AudioSource::volume);
    type.Field("pitch", &AudioSource::pitch);
    type.Field("loop", &AudioSource::loop);
    type.Field("mute", &AudioSource::mute);
    type.Field("playOnAwake", &AudioSource::playOnAwake);
    type.Field("spatialBlend", &AudioSource::spatialBlend);
    type.Field("minDistance", &AudioSource::minDistance);
    type.Field("maxDistance", &AudioSource::maxDistance);
    type.Field("priority", &AudioSource::priority);
    type.Field("ignoreListenerPause", &AudioSource::ignoreListenerPause);
    type.Method("Play", &AudioSource::Play);
    type.Method("Pause", &AudioSource::Pause);
    type.Method("UnPause", &AudioSource::UnPause);
    type.Method("Stop", &AudioSource::Stop);
}

namespace {
double Now() { return Time::realtimeSinceStartupAsDouble(); }
}  // namespace

void AudioSource::SetUpSpatialSound(float newMinDistance, float newMaxDistance, float newVolume,
                                    const std::shared_ptr<AudioClip>& newClip, bool newLoop, bool playNow,
                                    bool destroyWhenFinished) {
    priority = 128;
    minDistance = newMinDistance;
    maxDistance = newMaxDistance;
    volume = newVolume;
    clip = newClip;
    loop = newLoop;
    spatialBlend = 1;
    if (playNow) Play();
    if (destroyWhenFinished) Destroy(gameObject(), newClip ? newClip->length() : 0.0f);
}

// A NaN or infinite pitch counts as 0, so time stands still instead of v.time turning into NaN.
float AudioSource::EffectivePitch() const { return std::isfinite(pitch) ? pitch : 0.0f; }

// Sets v.id and v.started but does not store v: callers that keep the voice must copy it into
// voices_ afterwards, or the copy would lack the id needed to stop it.
void AudioSource::StartVoice(Voice& v, double atTime) {
    VoiceStart s;
    s.clip = v.clip;
    s.sourceName = gameObject() ? gameObject()->name() : std::string();
    s.oneShot = v.oneShot;
    s.volume = volume * v.volumeScale;
    s.mute = mute;
    s.offsetSeconds = v.time;
    s.startTime = atTime;
    VoiceParams p;
    // VoiceStart keeps the plain product while the gain also applies mute and the floor at 0:
    // volume 0.5 with scale 0.5 on a muted source gives s.volume 0.25 and p.gain 0.
    p.gain = mute ? 0.0f : std::max(0.0f, volume * v.volumeScale);
    // The backend gets a pitch of at least 0.01; a pitch of 0 or below is expressed through
    // p.paused instead.
    p.pitch = std::max(0.01f, EffectivePitch());
    p.loop = !v.oneShot && loop;
    p.paused = v.paused || EffectivePitch() <= 0;
    p.spatial = spatialBlend >= 0.5f;
    if (p.spatial && transform()) p.position = transform()->position();
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    v.id = AudioSystem::backend().StartVoice(s, p);
    v.started = true;
}

// Clearing the id makes a second call do nothing, and a voice still waiting for its delay never
// reaches the backend.
void AudioSource::EndVoice(Voice& v, double atTime) {
    if (v.id) AudioSystem::backend().StopVoice(v.id, atTime);
    v.id = 0;
}

void AudioSource::Play() {
    double now = Now();
    for (auto& v : voices_)
        if (!v.oneShot) EndVoice(v, now);
    // Only the main voice is replaced; running one-shots stay. This comes before the clip check,
    // so Play without a clip still ends the old sound.
    std::erase_if(voices_, [](const Voice& v) { return !v.oneShot; });
    if (!clip) return;
    Voice v;
    v.clip = clip;
    StartVoice(v, now);
    if (clip->lengthAsDouble() <= 0) {
        // Nothing to hear: it has started and ended.
        EndVoice(v, now);
        return;
    }
    voices_.insert(voices_.begin(), v);
    AudioSystem::Track(this);
}

void AudioSource::PlayDelayed(float delay) {
    // Written as a negation so that a NaN delay also starts at once.
    if (!(delay > 0)) {
        Play();
        return;
    }
    double now = Now();
    for (auto& v : voices_)
        if (!v.oneShot) EndVoice(v, now);
    std::erase_if(voices_, [](const Voice& v) { return !v.oneShot; });
    if (!clip) return;
    // Stored with id 0 and started false; Advance counts the delay down and starts it. Until then
    // it already counts for isPlaying.
    Voice v;
    v.clip = clip;
    v.delay = delay;
    voices_.insert(voices_.begin(), v);
    AudioSystem::Track(this);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale) {
    if (!oneShotClip) return;
    double now = Now();
    Voice v;
    v.clip = oneShotClip;
    v.oneShot = true;
    // Kept in the voice, so later changes of the source's volume still scale this one-shot.
    v.volumeScale = volumeScale;
    StartVoice(v, now);
    if (oneShotClip->lengthAsDouble() <= 0) {
        EndVoice(v, now);
        return;
    }
    voices_.push_back(v);
    AudioSystem::Track(this);
}

void AudioSource::Pause() {
    for (auto& v : voices_) v.paused = true;
    // Pushed at once instead of waiting for the next frame's sync.
    if (!voices_.empty()) SyncVoices(AudioListener::pause() && !ignoreListenerPause);
}

void AudioSource::UnPause() {
    for (auto& v : voices_) v.paused = false;
    if (!voices_.empty()) SyncVoices(AudioListener::pause() && !ignoreListenerPause);
}

void AudioSource::Stop() {
    double now = Now();
    for (auto& v : voices_) EndVoice(v, now);
    voices_.clear();
}

bool AudioSource::isPlaying() const {
    for (const auto& v : voices_)
        if (!v.paused) return true;
    return false;
}

// Can be true together with isPlaying: a one-shot begun after Pause is a new, unpaused voice
// beside the paused ones.
bool AudioSource::isPaused() const {
    for (const auto& v : voices_)
        if (v.paused) return true;
    return false;
}

bool AudioSource::hasVoices() const { return !voices_.empty(); }

float AudioSource::time() const {
    for (const auto& v : voices_)
        if (!v.oneShot) return static_cast<float>(v.time);
    return 0;
}

void AudioSource::set_time(float seconds) {
    for (auto& v : voices_) {
        if (v.oneShot) continue;
        double len = v.clip ? v.clip->lengthAsDouble() : 0;
        // Clamped to the clip, with NaN or infinity read as 0: 5 on a 3-second clip gives 3. A
        // voice still waiting for its delay has no id to seek, but StartVoice passes this time on
        // as its offset.
        v.time = std::clamp<double>(std::isfinite(seconds) ? seconds : 0.0, 0.0, len);
        if (v.id) AudioSystem::backend().SeekVoice(v.id, v.time);
        return;
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

// Returns false once the voice has ended and should be dropped. A paused voice returns before the
// countdown, so pausing freezes the delay too.
bool AudioSource::Advance(Voice& v, double dt, double now) {
    if (v.paused) return true;
    double run = dt;
    if (!v.started) {
        v.delay -= dt;
        if (v.delay > 0) return true;
        // With 0.010 s of delay left and a frame of 0.016 s, delay becomes -0.006, so the voice
        // starts 0.006 s before now and plays that much in this frame.
        run = -v.delay;  // the part of this frame after the delay ended
        v.delay = 0;
        StartVoice(v, now - run);
        if (!v.clip || v.clip->lengthAsDouble() <= 0) {
            EndVoice(v, now - run);
            return false;
        }
    }
    const double p = EffectivePitch();
    if (p <= 0) return true;
    v.time += run * p;
    const double len = v.clip ? v.clip->lengthAsDouble() : 0;
    if (!v.oneShot && loop) {
        // The remainder keeps the overshoot, also over several loops: 5.5 s in a 2-second clip
        // becomes 1.5. The length check avoids fmod by 0, which gives NaN.
        if (len > 0 && v.time >= len) v.time = std::fmod(v.time, len);
        return true;
    }
    if (v.time >= len) {
        // When, within this frame, the end was reached.
        EndVoice(v, now - (v.time - len) / p);
        v.time = len;
        return false;
    }
    return true;
}

void AudioSource::Advance(double dt, bool listenerPaused) {
    if (listenerPaused || voices_.empty()) return;
    const double now = Now();
    // Survivors are collected in their old order, which keeps the main voice in front.
    std::vector<Voice> kept;
    kept.reserve(voices_.size());
    for (auto& v : voices_)
        if (Advance(v, dt, now)) kept.push_back(std::move(v));
    voices_ = std::move(kept);
}

void AudioSource::SyncVoices(bool listenerPaused) {
    if (voices_.empty()) return;
    VoiceParams p;
    p.pitch = std::max(0.01f, EffectivePitch());
    p.spatial = spatialBlend >= 0.5f;
    if (p.spatial && transform()) p.position = transform()->position();
    p.minDistance = minDistance;
    p.maxDistance = maxDistance;
    for (auto& v : voices_) {
        // A voice waiting for its delay has no backend voice yet; StartVoice will read the fields
        // afresh.
        if (!v.id) continue;
        p.gain = mute ? 0.0f : std::max(0.0f, volume * v.volumeScale);
        p.loop = !v.oneShot && loop;
        p.paused = v.paused || listenerPaused || EffectivePitch() <= 0;
        AudioSystem::backend().UpdateVoice(v.id, p);
    }
}

}  // namespace engine
