#pragma once
// The player's two sound switches (effects and music) and every audio source that must follow
// them. The switches live in the audio manager's persistent volumes (0 off, 1 on, nothing stored
// reads as on), so they survive restarts; SoundSetting keeps no copy.
//
// Static facade: components that play through their own sources register them here
// (AdditionSoundAudio / AdditionMusicAudio); the switches mute and pause them. Freeze-sensitive
// sources also stay silent while game time is frozen: a source registered while frozen starts
// muted, and the hidden long-lived object "SoundsTimeFreezeChecker" (a SoundSetting itself)
// follows the freeze every frame in every scene.
//
// Component: binds the `sound` and `music` toggles of a settings panel to the switches.
//
// Unmuting resumes only a source the switches paused and that is still paused: a finished
// one-shot is never played again.
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Toggle.h"

class SoundSetting : public engine::MonoBehaviour {
    PR_TYPE(SoundSetting, engine::MonoBehaviour)
public:
    static constexpr const char* kCheckerName = "SoundsTimeFreezeChecker";

    // Fields.
    bool debugLog = false;
    bool addChangeEventListener = true;
    engine::Handle<engine::Toggle> sound;
    engine::Handle<engine::Toggle> music;
    engine::Handle<engine::AudioManager> audioManager;  // the manager last seen
    std::string nowScene;
    bool hasInit = false;

    // Views of the static lists, for inspection.
    static const std::vector<engine::Handle<engine::AudioSource>>& viewAdditionSoundList() { return additionSoundList_; }
    static const std::vector<engine::Handle<engine::AudioSource>>& viewAdditionSoundMuteInTimeFreezeList() {
        return additionSoundMuteInTimeFreezeList_;
    }
    static const std::vector<engine::Handle<engine::AudioSource>>& viewAdditionMusicList() { return additionMusicList_; }
    // Every SoundSetting that has started (destroyed ones are dropped when toggles refresh).
    static const std::vector<engine::Handle<SoundSetting>>& soundSettingList() { return soundSettingList_; }
    // The freeze state last applied to the freeze-sensitive sources.
    static bool preNotMuteTimeFreeze() { return preNotMuteTimeFreeze_; }

    // Switches. Setting one stores the persistent volume (0 or 1) and applies it to the
    // registered sources; music also pauses or resumes every playlist.
    static bool MixerMuted();
    static void set_MixerMuted(bool muted);
    static bool MusicMuted();
    static void set_MusicMuted(bool muted);
    static bool IsTimeFreeze();

    // Registration. Missing sources and ones already listed are ignored. A new source gets the
    // switch's state at once (freeze-sensitive ones: muted when effects are off or time is frozen).
    static void AdditionSoundAudio(engine::AudioSource* source, bool muteInTimeFreeze = false);
    static void AdditionSoundAudio(const std::vector<engine::AudioSource*>& sources, bool muteInTimeFreeze = false);
    static void AdditionMusicAudio(engine::AudioSource* source);
    static void AdditionMusicAudio(const std::vector<engine::AudioSource*>& sources);

    // Sounds through the audio manager. Empty names do nothing. Delays are in real seconds.
    static void PlaySound(const std::string& group, float volume = 1, std::optional<float> pitch = {},
                          float delay = 0);
    static void PlaySoundDelay(const std::string& group, float delay);
    static void PlaySound(const std::string& group, engine::Transform* at, float volume = 1,
                          std::optional<float> pitch = {}, float delay = 0);
    static void StopSound(const std::string& group);
    static void FadeOutAllOfSound(const std::string& group, float fadeTime);

    // Starts the playlist unless one of that name plays already; a delay > 0 starts it later
    // (real seconds when ignoreTimeScale, else game seconds).
    static void PlayMusic(const std::string& playlistName, float delayTime = 0, bool ignoreTimeScale = true);
    // The playlist start itself: a playing playlist of the same name is left alone.
    static void StartPlaylistIfNotPlaying(const std::string& playlistName);
    static void PauseMusic();
    static void ResumeMusic();
    static void StopMusic();

    // The hidden checker: made on first need, kept across scene changes; never makes itself.
    static SoundSetting* TimeFreezeChecker();
    static SoundSetting* EnsureTimeFreezeChecker();

    // Forgets every registered source, started component and the applied freeze state (tests).
    static void ResetRegistry();

    // Toggle handlers (bindable).
    void OnSound(bool isOn);
    void OnMusic(bool isOn);
    void OnSoundToggle();
    void OnMusicToggle();
    void ForceAllFreshState();
    // Puts the toggles to the switches without raising their change events.
    void FreshState();

    void Start() override;
    void Update() override;

private:
    void Init();
    static void ApplyMute(std::vector<engine::Handle<engine::AudioSource>>& list, bool muted);
    static void ApplyMute(engine::AudioSource* source, bool muted);
    static void Register(std::vector<engine::Handle<engine::AudioSource>>& list,
                         const std::vector<engine::AudioSource*>& sources, bool muted);
    static void RefreshAllToggles();
    std::string TimeText() const;

    bool listenersBound_ = false;

    static std::vector<engine::Handle<SoundSetting>> soundSettingList_;
    static std::vector<engine::Handle<engine::AudioSource>> additionSoundList_;
    static std::vector<engine::Handle<engine::AudioSource>> additionSoundMuteInTimeFreezeList_;
    static std::vector<engine::Handle<engine::AudioSource>> additionMusicList_;
    // Sources the switches paused; only these are resumed when unmuted.
    static std::vector<engine::Handle<engine::AudioSource>> pausedByMute_;
    static bool preNotMuteTimeFreeze_;
    static engine::Handle<SoundSetting> timeFreezeChecker_;
    static bool creatingChecker_;
};
