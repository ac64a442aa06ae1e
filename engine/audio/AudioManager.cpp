/*
 * Plays named sound groups through pooled sources and passes music requests on to playlist
 * controllers. The static calls find a manager through Instance; its Play chooses a variation,
 * gets a source from FreeVoice, sets it up and records it in active_. Update then advances fades,
 * drops finished records and rewrites volumes, and LateUpdate moves the sources that follow
 * something. Each manager has its own pools and records, so stopping and fading by name go through
 * all managers found. The current manager, the master playlist volume and the warnings already
 * given are shared between managers.
 */
#include "engine/audio/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/audio/PlaylistController.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"

namespace engine {

PR_REGISTER(AudioManager) {
    type.Field("soundGroups", &AudioManager::soundGroups);
    type.Field("musicPlaylists", &AudioManager::musicPlaylists);
    type.Field("uiShowSoundGroup", &AudioManager::uiShowSoundGroup);
    type.Field("uiHideSoundGroup", &AudioManager::uiHideSoundGroup);
    type.Method("QEMOUIShow", &AudioManager::QEMOUIShow);
    type.Method("QEMOUIHide", &AudioManager::QEMOUIHide);
}

namespace {

Handle<AudioManager>& Current() {
    static Handle<AudioManager> h;
    return h;
}

float& MasterPlaylistVolume() {
    static float v = 1;
    return v;
}

// Allocated once and not freed, so a warning raised late during shutdown still has a set to look
// in.
std::set<std::string>& Reported() {
    static auto* s = new std::set<std::string>();
    return *s;
}

std::vector<AudioManager*> Managers() { return FindObjectsOfType<AudioManager>(); }

}  // namespace

void AudioManager::WarnOnce(const std::string& text) {
    // The full text is the key, so each missing group is reported once, however often it is asked
    // for, until ResetReports.
    if (Reported().insert(text).second) Log::Warning(text);
}

AudioManager* AudioManager::Instance() {
    AudioManager* m = Current().get();
    // A cached manager that has been disabled is not used; a new search replaces it, and its
    // result is cached even when null.
    if (m && m->isActiveAndEnabled()) return m;
    m = FindObjectOfType<AudioManager>();
    Current() = m;
    return m;
}

void AudioManager::ResetReports() {
    Reported().clear();
    MasterPlaylistVolume() = 1;
}

void AudioManager::Awake() {}

void AudioManager::OnEnable() { Current() = this; }

void AudioManager::OnDisable() {
    // Only the current manager clears the handle, so disabling an older one does not unseat the
    // one enabled after it.
    if (Current().get() == this) Current() = nullptr;
}

void AudioManager::OnDestroy() { active_.clear(); }

// Returns the first group of that name. The pointer goes into soundGroups, so it is good only
// while that vector is unchanged.
const SoundGroup* AudioManager::FindGroup(const std::string& name) const {
    for (const auto& g : soundGroups)
        if (g.name == name) return &g;
    return nullptr;
}

float AudioManager::Random(float lo, float hi) {
    // Equal, reversed or NaN bounds give `lo`, because the distribution needs an ordered range. No
    // random number is drawn then.
    if (!(hi > lo)) return lo;
    return std::uniform_real_distribution<float>(lo, hi)(random_);
}

// Gives a source for the group in three steps: reuse an idle one, create one while the pool is
// below its limit, or stop the group's oldest sound and take its source.
AudioSource* AudioManager::FreeVoice(const SoundGroup& g) {
    auto it = std::find_if(pools_.begin(), pools_.end(), [&](const auto& p) { return p.first == g.name; });
    if (it == pools_.end()) {
        pools_.emplace_back(g.name, std::vector<Handle<AudioSource>>{});
        it = pools_.end() - 1;
    }
    auto& pool = it->second;
    // Must come before the loop below, which uses each handle without testing it.
    RemoveDeadHandles(pool);
    for (const auto& h : pool)
        if (!h->hasVoices()) {
            // The idle source may still have a record from its last sound. Left in place, it would
            // go on writing the old volume and position to the source's new sound.
            std::erase_if(active_, [&](const ActiveSound& a) { return a.source.get() == h.get(); });
            return h.get();
        }
    // A group set to 0 voices or fewer still gets one, which also means the pool is not empty when
    // the code below falls back on its front.
    if (static_cast<int>(pool.size()) < std::max(1, g.voices)) {
        GameObject* go = GameObject::Create(g.name);
        go->transform()->SetParent(transform(), false);
        auto* src = go->AddComponent<AudioSource>();
        // The source has no clip yet; Play sets it up and starts it.
        src->playOnAwake = false;
        pool.emplace_back(src);
        return src;
    }
    // Every voice busy: the oldest instance of the group makes way.
    auto oldest = active_.end();
    // Compares start times within this group only; records whose source is gone are passed over.
    for (auto a = active_.begin(); a != active_.end(); ++a)
        if (a->group == g.name && a->source && (oldest == active_.end() || a->started < oldest->started)) oldest = a;
    // A busy source can lack a record, for instance after active_ was cleared; the pool's first
    // source is taken then.
    AudioSource* src = oldest != active_.end() ? oldest->source.get() : pool.front().get();
    src->Stop();
    // Erased only after its source was read, since erasing invalidates the iterator.
    if (oldest != active_.end()) active_.erase(oldest);
    return src;
}

// Common end of the static Play calls. An anchor takes precedence over a position, and with
// neither the sound is flat. Returns null, with a single warning, for an unknown group or one with
// no variations.
AudioSource* AudioManager::Play(const std::string& group, float volume, std::optional<float> pitch, float delay,
                                Transform* anchor, bool follow, const Vector3* position) {
    const SoundGroup* g = FindGroup(group);
    if (!g) {
        WarnOnce("Sound group not found: " + group);
        return nullptr;
    }
    if (g->variations.empty()) {
        WarnOnce("Sound group has no clips: " + group);
        return nullptr;
    }
    size_t index = 0;
    // Sequential groups keep a counter per manager: three variations play as 0, 1, 2, 0. Other
    // groups pick at random and may repeat a variation.
    if (g->sequential) {
        auto it = std::find_if(nextVariation_.begin(), nextVariation_.end(), [&](const auto& p) { return p.first == group; });
        if (it == nextVariation_.end()) {
            nextVariation_.emplace_back(group, 0);
            it = nextVariation_.end() - 1;
        }
        // The modulo keeps a stored index in range if the list has become shorter since the last
        // play.
        index = static_cast<size_t>(it->second) % g->variations.size();
        it->second = static_cast<int>((index + 1) % g->variations.size());
    } else if (g->variations.size() > 1) {
        index = std::uniform_int_distribution<size_t>(0, g->variations.size() - 1)(random_);
    }
    const SoundVariation v = g->variations[index];  // copied: a new voice may grow pools_, not groups
    const bool spatial = anchor || position;
    const float minD = g->minDistance, maxD = g->maxDistance;
    const bool loop = g->loop;
    // Group volume 0.5, variation 0.8, a random factor of 1 and a requested 1 give 0.4. The
    // player's sound volume is left out so that ApplyVolumes can apply it afresh later.
    const float base = g->volume * v.volume * Random(g->randomVolumeMin, g->randomVolumeMax) * volume;
    // A requested pitch replaces the variation's own, but the group's random factor still applies:
    // 1.2 requested with 0.9 drawn gives 1.08.
    const float finalPitch = (pitch ? *pitch : v.pitch) * Random(g->randomPitchMin, g->randomPitchMax);

    // Taken before anything is set, because this may stop a sound that is still using the source.
    AudioSource* src = FreeVoice(*g);
    src->clip = v.clip;
    src->loop = loop;
    src->pitch = finalPitch;
    src->volume = base * SoundVolume();
    src->spatialBlend = spatial ? 1.0f : 0.0f;
    src->minDistance = minD;
    src->maxDistance = maxD;
    // Places the source once; only sounds with `follow` are moved again, in LateUpdate.
    if (anchor) src->transform()->set_position(anchor->position());
    else if (position) src->transform()->set_position(*position);
    if (delay > 0) src->PlayDelayed(delay);
    else src->Play();

    ActiveSound a;
    a.source = src;
    a.group = group;
    a.baseVolume = base;
    // The moment of the request, not of the first sound: a delayed sound counts its age from here
    // when FreeVoice looks for the oldest.
    a.started = Time::realtimeSinceStartupAsDouble();
    a.anchor = anchor;
    a.follow = follow && anchor;
    active_.push_back(a);
    return src;
}

namespace {
AudioManager* ManagerFor(const std::string& group) {
    // An empty name means no sound is wanted, so it gives null without a warning.
    if (group.empty()) return nullptr;
    AudioManager* m = AudioManager::Instance();
    if (!m) AudioManager::WarnOnce("No audio manager to play sound group: " + group);
    return m;
}
}  // namespace

AudioSource* AudioManager::PlaySound(const std::string& group, float volume, std::optional<float> pitch, float delay) {
    AudioManager* m = ManagerFor(group);
    return m ? m->Play(group, volume, pitch, delay, nullptr, false, nullptr) : nullptr;
}

AudioSource* AudioManager::PlaySound3DAtTransform(const std::string& group, Transform* at, float volume,
                                                  std::optional<float> pitch, float delay) {
    AudioManager* m = ManagerFor(group);
    if (!m) return nullptr;
    // Without a transform the sound still plays, but flat.
    if (!at) return m->Play(group, volume, pitch, delay, nullptr, false, nullptr);
    return m->Play(group, volume, pitch, delay, at, false, nullptr);
}

AudioSource* AudioManager::PlaySound3DFollowTransform(const std::string& group, Transform* follow, float volume,
                                                      std::optional<float> pitch, float delay) {
    AudioManager* m = ManagerFor(group);
    if (!m) return nullptr;
    return m->Play(group, volume, pitch, delay, follow, follow != nullptr, nullptr);
}

AudioSource* AudioManager::PlaySound3DAtPosition(const std::string& group, const Vector3& position, float volume,
                                                 std::optional<float> pitch, float delay) {
    AudioManager* m = ManagerFor(group);
    return m ? m->Play(group, volume, pitch, delay, nullptr, false, &position) : nullptr;
}

bool AudioManager::HasSoundGroup(const std::string& group) {
    AudioManager* m = Instance();
    return m && m->FindGroup(group);
}

bool AudioManager::IsSoundGroupPlaying(const std::string& group) {
    for (AudioManager* m : Managers())
        for (const auto& a : m->active_)
            if (a.group == group && a.source && a.source->isPlaying()) return true;
    return false;
}

void AudioManager::StopAllOfSound(const std::string& group) {
    if (group.empty()) return;
    for (AudioManager* m : Managers()) {
        // Stopping comes first and erasing second, so the list does not change while it is walked.
        for (auto& a : m->active_)
            if (a.group == group && a.source) a.source->Stop();
        std::erase_if(m->active_, [&](const ActiveSound& a) { return a.group == group; });
    }
}

void AudioManager::FadeOutAllOfSound(const std::string& group, float seconds) {
    if (group.empty()) return;
    // Written this way round so that NaN stops the sounds at once, like zero and negative times.
    if (!(seconds > 0)) {
        StopAllOfSound(group);
        return;
    }
    // The speed is what remains of the fade divided by the time: from 1 over 2 seconds is 0.5 per
    // second. A sound already fading keeps its speed, so repeated calls do not prolong it.
    for (AudioManager* m : Managers())
        for (auto& a : m->active_)
            if (a.group == group && a.fadeSpeed == 0) a.fadeSpeed = a.fade / seconds;
}

void AudioManager::StopAllSoundsOfTransform(Transform* t) {
    // Sounds without an anchor hold a null one, so a null argument would match and stop all of
    // them.
    if (!t) return;
    for (AudioManager* m : Managers()) {
        // Matches sounds placed at the transform as well as those following it.
        for (auto& a : m->active_)
            if (a.anchor.get() == t && a.source) a.source->Stop();
        std::erase_if(m->active_, [&](const ActiveSound& a) { return a.anchor.get() == t; });
    }
}

void AudioManager::StopAllSounds() {
    for (AudioManager* m : Managers()) {
        for (auto& a : m->active_)
            if (a.source) a.source->Stop();
        m->active_.clear();
    }
}

void AudioManager::StopEverything() {
    StopAllSounds();
    StopAllPlaylists();
}

std::optional<float> AudioManager::PersistentSoundVolume() {
    // An empty result tells "not stored yet" apart from a stored volume of 1.
    if (!PlayerPrefs::HasKey(kSoundVolumeKey)) return std::nullopt;
    return PlayerPrefs::GetFloat(kSoundVolumeKey, 1.0f);
}

std::optional<float> AudioManager::PersistentMusicVolume() {
    if (!PlayerPrefs::HasKey(kMusicVolumeKey)) return std::nullopt;
    return PlayerPrefs::GetFloat(kMusicVolumeKey, 1.0f);
}

void AudioManager::SetPersistentSoundVolume(float volume) {
    // NaN and infinities become 1, and other values are clamped to 0 to 1, before anything is
    // stored.
    PlayerPrefs::SetFloat(kSoundVolumeKey, std::clamp(std::isfinite(volume) ? volume : 1.0f, 0.0f, 1.0f));
    // Applied at once, without waiting for the next Update.
    for (AudioManager* m : Managers()) m->ApplyVolumes();
}

void AudioManager::SetPersistentMusicVolume(float volume) {
    PlayerPrefs::SetFloat(kMusicVolumeKey, std::clamp(std::isfinite(volume) ? volume : 1.0f, 0.0f, 1.0f));
    for (PlaylistController* c : PlaylistControllers()) c->ApplyVolume();
}

const Playlist* AudioManager::FindPlaylist(const std::string& name) {
    std::vector<AudioManager*> managers;
    // The current manager is searched first, so its playlist wins when several managers use the
    // same name.
    if (AudioManager* m = Instance()) managers.push_back(m);
    for (AudioManager* m : Managers())
        if (std::find(managers.begin(), managers.end(), m) == managers.end()) managers.push_back(m);
    for (AudioManager* m : managers)
        for (const auto& p : m->musicPlaylists)
            if (p.name == name) return &p;
    return nullptr;
}

PlaylistController* AudioManager::FindPlaylistController() {
    // The object with the expected name is preferred; failing that, any controller found will do.
    if (GameObject* go = GameObject::Find(PlaylistController::kObjectName))
        if (auto* c = go->GetComponent<PlaylistController>()) return c;
    return FindObjectOfType<PlaylistController>();
}

void AudioManager::StartPlaylist(const std::string& name) {
    if (name.empty()) return;
    PlaylistController* c = FindPlaylistController();
    // The first request creates the controller. It becomes a child of the current manager if there
    // is one, and otherwise stands on its own.
    if (!c) {
        GameObject* go = GameObject::Create(PlaylistController::kObjectName);
        if (AudioManager* m = Instance()) go->transform()->SetParent(m->transform(), false);
        c = go->AddComponent<PlaylistController>();
    }
    c->StartPlaylist(name);
}

void AudioManager::PlayMusic(const std::string& playlist) {
    if (playlist.empty()) return;
    PlaylistController* c = FindPlaylistController();
    // Asking for the music that is already playing leaves it running; StartPlaylist passes the
    // request on regardless.
    if (c && c->isPlaying() && c->playlistName() == playlist) return;
    StartPlaylist(playlist);
}

std::vector<PlaylistController*> AudioManager::PlaylistControllers() { return FindObjectsOfType<PlaylistController>(); }

void AudioManager::StopAllPlaylists() {
    for (PlaylistController* c : PlaylistControllers()) c->StopPlaylist();
}

void AudioManager::PauseAllPlaylists() {
    for (PlaylistController* c : PlaylistControllers()) c->PausePlaylist();
}

void AudioManager::UnpauseAllPlaylists() {
    for (PlaylistController* c : PlaylistControllers()) c->UnpausePlaylist();
}

float AudioManager::playlistMasterVolume() { return MasterPlaylistVolume(); }

void AudioManager::set_playlistMasterVolume(float v) {
    // 1.5 is stored as 1, and a value that is not finite also as 1. The controllers then recompute
    // their volume from it.
    MasterPlaylistVolume() = std::clamp(std::isfinite(v) ? v : 1.0f, 0.0f, 1.0f);
    for (PlaylistController* c : PlaylistControllers()) c->ApplyVolume();
}

void AudioManager::FadeAllPlaylistsToVolume(float target, float seconds) {
    for (PlaylistController* c : PlaylistControllers()) c->FadeToVolume(target, seconds);
}

// The group name comes from this manager, but PlaySound looks the group up in the current one.
void AudioManager::QEMOUIShow() { PlaySound(uiShowSoundGroup); }
void AudioManager::QEMOUIHide() { PlaySound(uiHideSoundGroup); }

void AudioManager::PlayUIShowSound() {
    if (AudioManager* m = Instance()) PlaySound(m->uiShowSoundGroup);
}

void AudioManager::PlayUIHideSound() {
    if (AudioManager* m = Instance()) PlaySound(m->uiHideSoundGroup);
}

// A base of 0.4 with a sound volume of 0.5 and a half-finished fade gives 0.1. Update calls this
// too, so a volume set directly on a playing source is soon overwritten.
void AudioManager::ApplyVolumes() {
    const float sound = SoundVolume();
    for (auto& a : active_)
        if (a.source) a.source->volume = a.baseVolume * sound * a.fade;
}

void AudioManager::Update() {
    // Unscaled time lets fades run on when game time is slowed or stopped.
    const float dt = Time::unscaledDeltaTime();
    // The records still wanted are gathered in a new list, so nothing is erased during the walk.
    std::vector<ActiveSound> kept;
    kept.reserve(active_.size());
    for (auto& a : active_) {
        AudioSource* src = a.source.get();
        if (!src) continue;
        if (a.follow && !a.anchor) {
            // What it followed is gone; a loop would otherwise sound on forever.
            src->Stop();
            continue;
        }
        if (a.fadeSpeed > 0) {
            // At a speed of 0.5, a step of 0.1 seconds takes the fade from 1 to 0.95.
            a.fade -= a.fadeSpeed * dt;
            if (a.fade <= 0) {
                src->Stop();
                continue;
            }
        }
        // Only the record of a finished sound is dropped; its source stays in the pool for
        // FreeVoice to use again.
        if (!src->hasVoices()) continue;
        kept.push_back(a);
    }
    active_ = std::move(kept);
    // Runs after the fades have advanced, so this frame's values reach the sources.
    ApplyVolumes();
}

void AudioManager::LateUpdate() {
    // Records without `follow` keep the place they were given in Play, even if their anchor moves.
    for (auto& a : active_)
        if (a.follow && a.anchor && a.source) a.source->transform()->set_position(a.anchor->position());
}

}  // namespace engine
