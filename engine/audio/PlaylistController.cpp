/*
 * Plays a copy of the chosen playlist on two audio sources: the active one carries the current
 * song, the other the song fading out. StartPlaylist picks the list and builds the order,
 * PlaySongAt starts a song, and Update advances the fades and calls PlayNextSong when a song ends
 * or its crossfade is due. order_ holds song indexes in playing order and position_ points into
 * order_, not into the song list. ApplyVolume turns the fade state into the volumes of both
 * sources.
 */
#include "engine/audio/PlaylistController.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

PR_REGISTER(PlaylistController) {
    type.Field("startPlaylistName", &PlaylistController::startPlaylistName);
    type.Field("playlistVolume", &PlaylistController::playlistVolume);
    type.Field("playlists", &PlaylistController::playlists);
    type.Method("StartPlaylist", &PlaylistController::StartPlaylist);
    type.Method("StopPlaylist", &PlaylistController::StopPlaylist);
    type.Method("PausePlaylist", &PlaylistController::PausePlaylist);
    type.Method("UnpausePlaylist", &PlaylistController::UnpausePlaylist);
    type.Method("PlayNextSong", &PlaylistController::PlayNextSong);
}

namespace {

// A clip without length has nothing to play, so PlaySongAt skips it just like a missing one.
bool Playable(const PlaylistSong& s) { return s.clip && s.clip->lengthAsDouble() > 0; }

}  // namespace

void PlaylistController::Awake() { EnsureSources(); }

void PlaylistController::Start() {
    if (!startPlaylistName.empty() && !playing_) StartPlaylist(startPlaylistName);
}

void PlaylistController::OnDestroy() { playing_ = paused_ = false; }

void PlaylistController::EnsureSources() {
    for (auto& s : sources_) {
        // Sources that exist are kept, so the call can be repeated; PlaySongAt does so before each
        // song.
        if (s) continue;
        auto* src = gameObject()->AddComponent<AudioSource>();
        src->playOnAwake = false;
        // The source must not loop by itself, because Update takes a source that stopped as the
        // end of its song.
        src->loop = false;
        src->spatialBlend = 0;
        s = src;
    }
}

AudioSource* PlaylistController::activeSource() const { return sources_[active_].get(); }

const PlaylistSong* PlaylistController::currentSong() const {
    if (!playing_ || order_.empty()) return nullptr;
    return &current_.songs[order_[position_]];
}

float PlaylistController::SongVolume(int songIndex) const {
    if (songIndex < 0 || songIndex >= static_cast<int>(current_.songs.size())) return 0;
    return current_.songs[songIndex].volume;
}

void PlaylistController::BuildOrder() {
    order_.resize(current_.songs.size());
    // Three songs give 0, 1, 2, which a shuffle may turn into 2, 0, 1. The generator has a fixed
    // seed, so the same calls give the same orders on each run.
    std::iota(order_.begin(), order_.end(), 0);
    if (current_.shuffle) std::shuffle(order_.begin(), order_.end(), random_);
}

void PlaylistController::StartPlaylist(const std::string& name) {
    if (name.empty()) return;
    const Playlist* found = nullptr;
    // The search runs to the end, so the last of several lists with the same name wins. The audio
    // manager is asked only when the controller's own list has no match.
    for (const auto& p : playlists)
        if (p.name == name) found = &p;
    if (!found) found = AudioManager::FindPlaylist(name);
    if (!found) {
        AudioManager::WarnOnce("Playlist not found: " + name);
        return;
    }
    // Must be worked out before paused_ is cleared below: a paused or silent source gives nothing
    // to fade from.
    const bool audible = playing_ && !paused_ && activeSource() && activeSource()->isPlaying();
    // Being a copy, the running playlist is not affected by later changes to the playlists field.
    current_ = *found;
    BuildOrder();
    paused_ = false;
    if (order_.empty()) {
        StopPlaylist();
        return;
    }
    PlaySongAt(0, audible && current_.crossfadeTime > 0);
}

void PlaylistController::PlaySongAt(size_t position, bool crossfade) {
    EnsureSources();
    // Songs that cannot sound (missing clips) are passed over; a list of none stops.
    size_t tries = 0;
    // Counting the tries limits the search to one lap. With three songs, looping, and songs at 1
    // and 2 unplayable, a start at 1 goes to 2 and then to 0, and plays there after two tries.
    while (tries < order_.size() && !Playable(current_.songs[order_[position]])) {
        ++tries;
        ++position;
        if (position >= order_.size()) {
            // Leaves position at the end of the order, which the check after the loop treats as
            // nothing left to play.
            if (!current_.loop) break;
            position = 0;
        }
    }
    if (tries >= order_.size() || position >= order_.size()) {
        AudioManager::WarnOnce("Playlist has no song to play: " + current_.name);
        StopPlaylist();
        return;
    }
    const int previousSong = playing_ && !order_.empty() && position_ < order_.size() ? order_[position_] : -1;
    if (crossfade && previousSong >= 0) {
        // The other source may still be fading out an earlier song; it is stopped to take the new
        // one. After the swap the song that was active keeps sounding as the fading one.
        if (AudioSource* other = sources_[1 - active_].get()) other->Stop();
        active_ = 1 - active_;
        fadingSongIndex_ = previousSong;
        crossfade_ = 0;
    } else {
        for (auto& s : sources_)
            if (s) s->Stop();
        fadingSongIndex_ = -1;
        // A value of 1 means no fade is running: the active source has its full volume and the
        // other none.
        crossfade_ = 1;
    }
    position_ = position;
    playing_ = true;
    AudioSource* src = sources_[active_].get();
    if (!src) return;
    src->clip = current_.songs[order_[position_]].clip;
    src->loop = false;
    ApplyVolume();  // before Play: the voice starts at its volume
    src->Play();
}

void PlaylistController::StopPlaylist() {
    for (auto& s : sources_)
        if (s) s->Stop();
    playing_ = paused_ = false;
    fadingSongIndex_ = -1;
    crossfade_ = 1;
}

void PlaylistController::PausePlaylist() {
    if (!playing_) return;
    paused_ = true;
    for (auto& s : sources_)
        if (s) s->Pause();
}

void PlaylistController::UnpausePlaylist() {
    if (!paused_) return;
    paused_ = false;
    for (auto& s : sources_)
        if (s) s->UnPause();
}

void PlaylistController::PlayNextSong() {
    if (!playing_ || order_.empty()) return;
    size_t next = position_ + 1;
    if (next >= order_.size()) {
        if (!current_.loop) {
            StopPlaylist();
            return;
        }
        // A new round: shuffled lists get a new order (the song that just played is remembered
        // for the crossfade through position_).
        int playingSong = order_[position_];
        BuildOrder();
        // Looks up where the song that just played landed in the new order. If song 2 ended the
        // order 0, 1, 2 and the new one is 2, 0, 1, position_ becomes 0 and still names song 2.
        position_ = static_cast<size_t>(std::find(order_.begin(), order_.end(), playingSong) - order_.begin());
        next = 0;
    }
    PlaySongAt(next, current_.crossfadeTime > 0 && !paused_);
}

void PlaylistController::FadeToVolume(float target, float seconds) {
    // A target that is not finite counts as full volume.
    target = std::clamp(std::isfinite(target) ? target : 1.0f, 0.0f, 1.0f);
    // Written as a negation so that a NaN duration also takes the immediate path.
    if (!(seconds > 0)) {
        playlistVolume = target;
        volumeSpeed_ = 0;
        ApplyVolume();
        return;
    }
    volumeTarget_ = target;
    // The speed has no sign; Update picks the direction. Going from 0.2 to 0.8 over 3 seconds
    // gives 0.2 per second.
    volumeSpeed_ = std::fabs(target - playlistVolume) / seconds;
}

void PlaylistController::ApplyVolume() {
    // Both sources share this factor and split the crossfade between them. With a master of 0.5
    // and crossfade_ at 0.25, a new song of volume 0.8 gets 0.1 and an old one of volume 1 gets
    // 0.375.
    const float master = AudioManager::playlistMasterVolume() * AudioManager::MusicVolume() * playlistVolume;
    if (AudioSource* a = sources_[active_].get())
        a->volume = playing_ ? SongVolume(order_.empty() ? -1 : order_[position_]) * master * crossfade_ : 0.0f;
    // With no song fading the index is -1, for which SongVolume returns 0.
    if (AudioSource* b = sources_[1 - active_].get()) b->volume = SongVolume(fadingSongIndex_) * master * (1 - crossfade_);
}

void PlaylistController::Update() {
    // Unscaled time keeps the fades at real speed when game time is slowed or halted.
    const float dt = Time::unscaledDeltaTime();
    if (volumeSpeed_ > 0) {
        float step = volumeSpeed_ * dt;
        // Landing exactly on the target when the step would reach it avoids overshooting back and
        // forth.
        if (std::fabs(volumeTarget_ - playlistVolume) <= step) {
            playlistVolume = volumeTarget_;
            volumeSpeed_ = 0;
        } else {
            playlistVolume += volumeTarget_ > playlistVolume ? step : -step;
        }
    }
    // While paused, the fade of playlistVolume goes on but the crossfade stands still.
    if (!playing_ || paused_) {
        ApplyVolume();
        return;
    }
    const float fadeTime = current_.crossfadeTime;
    if (crossfade_ < 1) {
        // With a fade of 2 seconds, an update of 0.5 seconds adds 0.25, so four of them complete
        // it.
        crossfade_ = fadeTime > 0 ? std::min(1.0f, crossfade_ + dt / fadeTime) : 1.0f;
        if (crossfade_ >= 1) {
            if (AudioSource* other = sources_[1 - active_].get()) other->Stop();
            fadingSongIndex_ = -1;
        }
    }
    AudioSource* src = activeSource();
    if (src) {
        const PlaylistSong* song = currentSong();
        const double length = song && song->clip ? song->clip->lengthAsDouble() : 0;
        // The final song of a list that does not loop has no successor, so it plays out instead of
        // fading early.
        const bool last = position_ + 1 >= order_.size() && !current_.loop;
        // A 180 second song with a 2 second crossfade hands over at 178. The early handover waits
        // until the song's own fade-in is done and is not used for clips no longer than the fade;
        // those simply play to their end.
        if (!src->isPlaying()) PlayNextSong();
        else if (fadeTime > 0 && crossfade_ >= 1 && !last && length > fadeTime && src->time() >= length - fadeTime)
            PlayNextSong();
    }
    // Comes last because PlayNextSong may have swapped the sources or stopped the music.
    ApplyVolume();
}

}  // namespace engine
