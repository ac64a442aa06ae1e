/*
 * Pushes the two sound switches onto the audio sources registered in three static lists: effects,
 * effects that also follow the time freeze, and music. The setters store a switch in AudioManager
 * and then run ApplyMute over the lists, which records in pausedByMute_ what it paused so that
 * unmuting can resume just that. A long-lived checker object, itself a SoundSetting, keeps Update
 * running across scenes to follow the freeze and to notice a replaced audio manager. Panel
 * instances share the same static state, and toggles are refreshed from the stored switches.
 */
#include "framework/shell/SoundSetting.h"

#include <algorithm>

#include "engine/audio/PlaylistController.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/ports/TimeManager.h"

using namespace engine;

PR_REGISTER(SoundSetting) {
    type.Field("debugLog", &SoundSetting::debugLog);
    type.Field("addChangeEventListener", &SoundSetting::addChangeEventListener);
    type.Field("sound", &SoundSetting::sound);
    type.Field("music", &SoundSetting::music);
    type.Method("OnSound", &SoundSetting::OnSound);
    type.Method("OnMusic", &SoundSetting::OnMusic);
    type.Method("OnSoundToggle", &SoundSetting::OnSoundToggle);
    type.Method("OnMusicToggle", &SoundSetting::OnMusicToggle);
    type.Method("ForceAllFreshState", &SoundSetting::ForceAllFreshState);
    type.Method("FreshState", &SoundSetting::FreshState);
}

std::vector<Handle<SoundSetting>> SoundSetting::soundSettingList_;
std::vector<Handle<AudioSource>> SoundSetting::additionSoundList_;
std::vector<Handle<AudioSource>> SoundSetting::additionSoundMuteInTimeFreezeList_;
std::vector<Handle<AudioSource>> SoundSetting::additionMusicList_;
std::vector<Handle<AudioSource>> SoundSetting::pausedByMute_;
bool SoundSetting::preNotMuteTimeFreeze_ = false;
Handle<SoundSetting> SoundSetting::timeFreezeChecker_;
bool SoundSetting::creatingChecker_ = false;

namespace {
bool IsLive(const Object* o) { return o && !o->IsDestroyRequested(); }
}  // namespace

// ---- Switches ----

bool SoundSetting::MixerMuted() {
    // Muted means a stored volume of exactly 0. An absent value or any other volume counts as on.
    std::optional<float> v = AudioManager::PersistentSoundVolume();
    return v && *v == 0.0f;
}

bool SoundSetting::MusicMuted() {
    std::optional<float> v = AudioManager::PersistentMusicVolume();
    return v && *v == 0.0f;
}

bool SoundSetting::IsTimeFreeze() { return TimeManager::IsTimeFreeze(); }

// The volume is stored before the sources are touched. Example: sound is switched on during a
// freeze, so the plain effects resume but the freeze-sensitive list is skipped and stays muted;
// Update unmutes it once the freeze ends.
void SoundSetting::set_MixerMuted(bool muted) {
    AudioManager::SetPersistentSoundVolume(muted ? 0.0f : 1.0f);
    ApplyMute(additionSoundList_, muted);
    // A freeze keeps the freeze-sensitive sources silent even with sound switched on.
    if (muted || !IsTimeFreeze()) ApplyMute(additionSoundMuteInTimeFreezeList_, muted);
}

void SoundSetting::set_MusicMuted(bool muted) {
    AudioManager::SetPersistentMusicVolume(muted ? 0.0f : 1.0f);
    ApplyMute(additionMusicList_, MusicMuted());
    if (muted) AudioManager::PauseAllPlaylists();
    else AudioManager::UnpauseAllPlaylists();
}

// Works on changes only: a source whose mute flag already matches is left alone, so repeated calls
// neither pause it twice nor list it twice. Muting a playing source pauses and records it; muting
// a silent one just sets the flag.
void SoundSetting::ApplyMute(AudioSource* source, bool muted) {
    if (!IsLive(source) || source->mute == muted) return;
    source->mute = muted;
    if (muted) {
        if (source->isPlaying()) {
            source->Pause();
            pausedByMute_.emplace_back(source);
        }
        return;
    }
    // A source missing from pausedByMute_ was not playing when it was muted. Its flag is cleared
    // above, but its playback is left as it is.
    auto it = std::find(pausedByMute_.begin(), pausedByMute_.end(), source);
    if (it == pausedByMute_.end()) return;
    // The entry goes whether or not playback resumes, so a later unmute cannot act on an old
    // pause.
    pausedByMute_.erase(it);
    // Only what the switch paused and is still paused: a source stopped or finished meanwhile
    // stays quiet.
    if (!source->isPlaying() && source->isPaused()) source->UnPause();
}

void SoundSetting::ApplyMute(std::vector<Handle<AudioSource>>& list, bool muted) {
    RemoveDeadHandles(pausedByMute_);
    // Copy: nothing below registers, but a source's own callbacks must not shift the list under us.
    std::vector<Handle<AudioSource>> sources = list;
    for (const auto& h : sources) ApplyMute(h.get(), muted);
}

// ---- Registration ----

void SoundSetting::Register(std::vector<Handle<AudioSource>>& list, const std::vector<AudioSource*>& sources,
                            bool muted) {
    // Listing and muting are separate passes, so the list is complete before any source is paused
    // or resumed. The second pass also covers sources that were listed already, so registering one
    // again brings it back in line with the switch.
    RemoveDeadHandles(list);
    for (AudioSource* s : sources) {
        if (!IsLive(s)) continue;
        if (std::find(list.begin(), list.end(), s) == list.end()) list.emplace_back(s);
    }
    for (AudioSource* s : sources)
        if (IsLive(s)) ApplyMute(s, muted);
}

void SoundSetting::AdditionSoundAudio(AudioSource* source, bool muteInTimeFreeze) {
    AdditionSoundAudio(std::vector<AudioSource*>{source}, muteInTimeFreeze);
}

void SoundSetting::AdditionSoundAudio(const std::vector<AudioSource*>& sources, bool muteInTimeFreeze) {
    // The checker's Update is what carries later freeze changes to the freeze-sensitive list, so
    // it has to exist once effects are registered.
    EnsureTimeFreezeChecker();
    if (muteInTimeFreeze) {
        // Registered while frozen: silent from the start, not only from the checker's next change.
        Register(additionSoundMuteInTimeFreezeList_, sources, MixerMuted() || IsTimeFreeze());
    } else {
        Register(additionSoundList_, sources, MixerMuted());
    }
}

void SoundSetting::AdditionMusicAudio(AudioSource* source) { AdditionMusicAudio(std::vector<AudioSource*>{source}); }

void SoundSetting::AdditionMusicAudio(const std::vector<AudioSource*>& sources) {
    Register(additionMusicList_, sources, MusicMuted());
}

// ---- Sounds and music ----

void SoundSetting::PlaySound(const std::string& group, float volume, std::optional<float> pitch, float delay) {
    if (group.empty()) return;
    AudioManager::PlaySound(group, volume, pitch, delay);
}

// Passes a pitch of 1 explicitly, whereas PlaySound by default leaves the pitch unset.
void SoundSetting::PlaySoundDelay(const std::string& group, float delay) { PlaySound(group, 1, 1.0f, delay); }

void SoundSetting::PlaySound(const std::string& group, Transform* at, float volume, std::optional<float> pitch,
                             float delay) {
    if (group.empty()) return;
    AudioManager::PlaySound3DAtTransform(group, at, volume, pitch, delay);
}

void SoundSetting::StopSound(const std::string& group) {
    if (group.empty()) return;
    AudioManager::StopAllOfSound(group);
}

void SoundSetting::FadeOutAllOfSound(const std::string& group, float fadeTime) {
    if (group.empty()) return;
    AudioManager::FadeOutAllOfSound(group, fadeTime);
}

void SoundSetting::StartPlaylistIfNotPlaying(const std::string& playlistName) {
    if (playlistName.empty()) return;
    // Without a controller, or with one that is idle, the playlist starts regardless of the name
    // it last had. The names are compared only while something is playing, so asking for the
    // current music again does not restart it.
    PlaylistController* controller = AudioManager::FindPlaylistController();
    if (!controller || !controller->isPlaying()) {
        AudioManager::StartPlaylist(playlistName);
        return;
    }
    if (controller->playlistName() != playlistName) AudioManager::StartPlaylist(playlistName);
}

void SoundSetting::PlayMusic(const std::string& playlistName, float delayTime, bool ignoreTimeScale) {
    if (playlistName.empty()) return;
    // The negated test sends zero, negative and NaN delays down the immediate path.
    if (!(delayTime > 0)) {
        StartPlaylistIfNotPlaying(playlistName);
        return;
    }
    // The checker outlives scenes, so a delayed start is not lost with the caller's object.
    SoundSetting* owner = EnsureTimeFreezeChecker();
    // The name is captured by value because the caller's string may be gone when the call fires.
    // What is playing is checked at that moment, not when the delay was requested.
    Scheduler::Get().DelayedCall(
        owner, delayTime, [playlistName] { StartPlaylistIfNotPlaying(playlistName); }, ignoreTimeScale);
}

void SoundSetting::PauseMusic() { AudioManager::PauseAllPlaylists(); }
void SoundSetting::ResumeMusic() { AudioManager::UnpauseAllPlaylists(); }
void SoundSetting::StopMusic() { AudioManager::StopAllPlaylists(); }

// ---- The checker ----

SoundSetting* SoundSetting::TimeFreezeChecker() {
    // Both the component and its object must be live: either one may already be marked for
    // destruction while the handle still resolves.
    SoundSetting* c = timeFreezeChecker_.get();
    return IsLive(c) && IsLive(c->gameObject()) ? c : nullptr;
}

SoundSetting* SoundSetting::EnsureTimeFreezeChecker() {
    if (SoundSetting* c = TimeFreezeChecker()) return c;
    // The checker is a SoundSetting itself: while it is being made, its own start-up must not
    // make another one.
    if (creatingChecker_) return nullptr;
    // The handle can be empty while the object still exists, for example after ResetRegistry, so
    // an object with the checker's name is adopted before a new one is made.
    for (SoundSetting* s : FindObjectsOfType<SoundSetting>(true))
        if (IsLive(s) && IsLive(s->gameObject()) && s->gameObject()->name() == kCheckerName) {
            timeFreezeChecker_ = s;
            return s;
        }
    creatingChecker_ = true;
    GameObject* go = GameObject::Create(kCheckerName);
    DontDestroyOnLoad(go);
    SoundSetting* checker = go->AddComponent<SoundSetting>();
    // The handle is set before the flag drops, so there is no moment when a nested call would find
    // neither and create a second checker.
    timeFreezeChecker_ = checker;
    creatingChecker_ = false;
    return checker;
}

// Clears the bookkeeping only. Sources keep their present mute and pause state, and an existing
// checker object is not destroyed.
void SoundSetting::ResetRegistry() {
    soundSettingList_.clear();
    additionSoundList_.clear();
    additionSoundMuteInTimeFreezeList_.clear();
    additionMusicList_.clear();
    pausedByMute_.clear();
    preNotMuteTimeFreeze_ = false;
    timeFreezeChecker_ = nullptr;
    creatingChecker_ = false;
}

// ---- Component ----

std::string SoundSetting::TimeText() const { return FloatToString(Time::realtimeSinceStartup()); }

void SoundSetting::Start() { Init(); }

// Listing comes before the hasInit guard, so a repeated call can put a forgotten instance back in
// the list without binding its listeners twice.
void SoundSetting::Init() {
    if (std::find(soundSettingList_.begin(), soundSettingList_.end(), this) == soundSettingList_.end())
        soundSettingList_.emplace_back(this);
    if (hasInit) return;
    hasInit = true;
    EnsureTimeFreezeChecker();
    if (addChangeEventListener && !listenersBound_) {
        listenersBound_ = true;
        if (Toggle* t = sound.get()) t->onValueChanged.AddListener(this, &SoundSetting::OnSound);
        if (Toggle* t = music.get()) t->onValueChanged.AddListener(this, &SoundSetting::OnMusic);
    }
    // Runs after the listeners are bound, yet cannot trigger OnSound or OnMusic because FreshState
    // sets the toggles without notifying.
    FreshState();
}

void SoundSetting::OnSound(bool isOn) {
    if (debugLog) Log::Info(name() + " -> OnSound set isOn " + BoolToString(isOn) + " -> " + TimeText(), this);
    // A toggle that is on means not muted, hence the inversion.
    set_MixerMuted(!isOn);
}

void SoundSetting::OnMusic(bool isOn) {
    if (debugLog) Log::Info(name() + " -> OnMusic set isOn " + BoolToString(isOn) + " -> " + TimeText(), this);
    set_MusicMuted(!isOn);
}

// Flips the stored switch rather than reading a toggle, so it also works from a plain button; the
// refresh then brings the toggles of every started panel in line.
void SoundSetting::OnSoundToggle() {
    set_MixerMuted(!MixerMuted());
    RefreshAllToggles();
}

void SoundSetting::OnMusicToggle() {
    set_MusicMuted(!MusicMuted());
    RefreshAllToggles();
}

void SoundSetting::ForceAllFreshState() { RefreshAllToggles(); }

void SoundSetting::RefreshAllToggles() {
    std::erase_if(soundSettingList_, [](const Handle<SoundSetting>& h) { return !IsLive(h.get()); });
    // Iterates over a copy so that a change to the static list during a refresh cannot invalidate
    // the loop.
    std::vector<Handle<SoundSetting>> all = soundSettingList_;
    for (const auto& h : all)
        if (SoundSetting* s = h.get()) s->FreshState();
}

void SoundSetting::FreshState() {
    if (debugLog) Log::Info(name() + " -> FreshState " + TimeText(), this);
    if (Toggle* t = sound.get()) {
        t->SetIsOnWithoutNotify(!MixerMuted());
        if (debugLog) Log::Info(name() + " -> sound toggle item (" + t->name() + ") " + BoolToString(t->isOn()), this);
    }
    if (Toggle* t = music.get()) {
        t->SetIsOnWithoutNotify(!MusicMuted());
        if (debugLog) Log::Info(name() + " -> music toggle item (" + t->name() + ") " + BoolToString(t->isOn()), this);
    }
}

// Runs on each active SoundSetting, but preNotMuteTimeFreeze_ is shared: the first instance to see
// a freeze change applies it and the others find nothing to do.
void SoundSetting::Update() {
    bool frozen = IsTimeFreeze();
    // While sound is off nothing changes here; the check repeats next frame.
    if (frozen != preNotMuteTimeFreeze_ && !MixerMuted()) {
        // Remembered only when applied. If a freeze starts while sound is off, the value stays
        // false; when sound returns during the freeze, the next Update records true, and the thaw
        // then unmutes the sources.
        preNotMuteTimeFreeze_ = frozen;
        ApplyMute(additionSoundMuteInTimeFreezeList_, frozen);
    }

    Scene* scene = SceneManager::GetActiveScene();
    std::string sceneName = scene ? scene->name() : std::string();
    // The handle is empty at first and again once the manager it held is gone.
    if (!audioManager.get()) {
        if (sceneName != nowScene) {
            // A new scene with a new audio manager: put both switches to it again.
            nowScene = sceneName;
            audioManager = AudioManager::Instance();
            // Writing each switch back to its own value looks redundant, but the setters also
            // reapply it to the registered sources and, for music, to the playlists.
            set_MusicMuted(MusicMuted());
            set_MixerMuted(MixerMuted());
        }
    } else {
        // Keeps the name current while the manager lives, so that if it disappears along with a
        // scene change the names differ and the lookup above runs.
        nowScene = sceneName;
    }
}
