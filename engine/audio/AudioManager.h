#pragma once
// The scene's audio manager: named sound groups, the music playlists, the player's persistent
// sound and music volumes, and the sounds of the "QEMOUIShow" / "QEMOUIHide" messages.
//
// Sounds play on pooled sources, each on its own child object named after the group (so 3D
// instances can stand at their own positions). Their volume is the group's volume x the
// variation's x the random factor x the caller's volume x the persistent sound volume; the
// music's is the song's x the controller's x the playlist master volume x the persistent music
// volume. Changing a persistent volume applies to what is playing.
//
// Playlists play on the scene object named "PlaylistController" (made under the manager when a
// playlist is started and the scene has none). Delays and fades run on real time.
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/Playlist.h"
#include "engine/audio/SoundGroup.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioSource;
class PlaylistController;
class Transform;

class AudioManager : public MonoBehaviour {
    PR_TYPE(AudioManager, MonoBehaviour)
public:
    std::vector<SoundGroup> soundGroups;
    std::vector<Playlist> musicPlaylists;
    // Played when the manager's own object, or an EventSounds component without its own
    // group, gets "QEMOUIShow" / "QEMOUIHide".
    std::string uiShowSoundGroup;
    std::string uiHideSoundGroup;

    // The manager in charge: the last one enabled that still is, else any enabled one.
    static AudioManager* Instance();

    // Sound groups. An empty name does nothing; an unknown one logs one warning per name. Each
    // returns the source that plays (valid this frame; keep a Handle), or null. `pitch` replaces
    // the variation's pitch when given. `delay` is in seconds of real time.
    static AudioSource* PlaySound(const std::string& group, float volume = 1, std::optional<float> pitch = {},
                                  float delay = 0);
    // In 3D at a transform's position (taken once) / following it until it is gone.
    static AudioSource* PlaySound3DAtTransform(const std::string& group, Transform* at, float volume = 1,
                                               std::optional<float> pitch = {}, float delay = 0);
    static AudioSource* PlaySound3DFollowTransform(const std::string& group, Transform* follow, float volume = 1,
                                                   std::optional<float> pitch = {}, float delay = 0);
    static AudioSource* PlaySound3DAtPosition(const std::string& group, const Vector3& position, float volume = 1,
                                              std::optional<float> pitch = {}, float delay = 0);
    static bool HasSoundGroup(const std::string& group);
    static bool IsSoundGroupPlaying(const std::string& group);
    static void StopAllOfSound(const std::string& group);
    static void FadeOutAllOfSound(const std::string& group, float seconds);
    // Every sound placed at or following this transform.
    static void StopAllSoundsOfTransform(Transform* transform);
    // Every sound of every group.
    static void StopAllSounds();
    // Every sound and every playlist.
    static void StopEverything();

    // Persistent volumes, kept in the preference store. No stored value reads as nothing (the
    // game treats that as on); the effective volume is then 1.
    static std::optional<float> PersistentSoundVolume();
    static std::optional<float> PersistentMusicVolume();
    static void SetPersistentSoundVolume(float volume);
    static void SetPersistentMusicVolume(float volume);
    static float SoundVolume() { return PersistentSoundVolume().value_or(1.0f); }
    static float MusicVolume() { return PersistentMusicVolume().value_or(1.0f); }
    static constexpr const char* kSoundVolumeKey = "AudioManager_SoundVolume";
    static constexpr const char* kMusicVolumeKey = "AudioManager_MusicVolume";

    // Playlists.
    static const Playlist* FindPlaylist(const std::string& name);
    // The controller on the object named "PlaylistController" (else any), or null.
    static PlaylistController* FindPlaylistController();
    // Starts a playlist on that controller (made when there is none). Empty names do nothing.
    static void StartPlaylist(const std::string& name);
    // Starts a playlist unless the controller already plays (or holds paused) that one.
    static void PlayMusic(const std::string& playlist);
    static void StopMusic() { StopAllPlaylists(); }
    static void PauseMusic() { PauseAllPlaylists(); }
    static void ResumeMusic() { UnpauseAllPlaylists(); }
    static void StopAllPlaylists();
    static void PauseAllPlaylists();
    static void UnpauseAllPlaylists();
    static std::vector<PlaylistController*> PlaylistControllers();
    static float playlistMasterVolume();
    static void set_playlistMasterVolume(float v);
    // Fades every controller's own volume to `target` over `seconds` of real time.
    static void FadeAllPlaylistsToVolume(float target, float seconds);

    // The "QEMOUIShow" / "QEMOUIHide" sounds.
    void QEMOUIShow();
    void QEMOUIHide();
    static void PlayUIShowSound();
    static void PlayUIHideSound();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    const SoundGroup* FindGroup(const std::string& name) const;
    // Puts every playing sound to its current volume (after a persistent volume changed).
    void ApplyVolumes();
    // Logs a warning the first time only (unknown groups and playlists are asked for every frame).
    static void WarnOnce(const std::string& text);
    // Forgets what was reported and sets the playlist master volume back to 1
    // (AudioSystem::Install).
    static void ResetReports();

private:
    struct ActiveSound {
        Handle<AudioSource> source;
        std::string group;
        float baseVolume = 1;  // before the persistent sound volume and the fade
        double started = 0;
        Handle<Transform> anchor;  // placed at / following it
        bool follow = false;
        float fade = 1;  // 1 until a fade-out; then down to 0
        float fadeSpeed = 0;
    };
    AudioSource* Play(const std::string& group, float volume, std::optional<float> pitch, float delay,
                      Transform* anchor, bool follow, const Vector3* position);
    AudioSource* FreeVoice(const SoundGroup& g);
    float Random(float lo, float hi);
    std::vector<ActiveSound> active_;
    std::vector<std::pair<std::string, std::vector<Handle<AudioSource>>>> pools_;
    std::vector<std::pair<std::string, int>> nextVariation_;
    std::mt19937 random_{20260101u};
};

}  // namespace engine
