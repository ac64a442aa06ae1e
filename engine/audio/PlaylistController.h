#pragma once
// Plays a playlist's songs one after another (in order or shuffled, looping or not, with an
// optional crossfade), on two sources of its own object. The game finds it as the scene object
// named "PlaylistController". Playlists come from its own list, else from the audio managers.
// A paused playlist still counts as playing (it resumes where it stopped).
#include <random>
#include <string>
#include <vector>

#include "engine/audio/Playlist.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {

class AudioSource;

class PlaylistController : public MonoBehaviour {
    PR_TYPE(PlaylistController, MonoBehaviour)
public:
    // Started when the controller starts, unless a playlist is already playing.
    std::string startPlaylistName;
    float playlistVolume = 1;
    std::vector<Playlist> playlists;

    static constexpr const char* kObjectName = "PlaylistController";

    // An unknown name logs a warning and keeps the current music. Starting the playlist that
    // plays starts it again from its first song.
    void StartPlaylist(const std::string& name);
    void StopPlaylist();
    void PausePlaylist();
    void UnpausePlaylist();
    void PlayNextSong();
    // Fades playlistVolume to `target` over `seconds` of real time (at once for 0).
    void FadeToVolume(float target, float seconds);

    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    // The playlist started last ("" before any).
    const std::string& playlistName() const { return current_.name; }
    // The song that plays, or null.
    const PlaylistSong* currentSong() const;
    int currentSongIndex() const { return playing_ ? order_[position_] : -1; }
    AudioSource* activeSource() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Puts both sources to their current volume.
    void ApplyVolume();

private:
    void EnsureSources();
    void PlaySongAt(size_t position, bool crossfade);
    void BuildOrder();
    float SongVolume(int songIndex) const;
    Playlist current_;
    std::vector<int> order_;
    size_t position_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    Handle<AudioSource> sources_[2];
    int active_ = 0;
    float crossfade_ = 1;       // 0 -> 1 while the active source fades in
    int fadingSongIndex_ = -1;  // the song fading out on the other source
    float volumeTarget_ = 1, volumeSpeed_ = 0;
    std::mt19937 random_{20260102u};
};

}  // namespace engine
