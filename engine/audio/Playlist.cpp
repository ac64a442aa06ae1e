#include "engine/audio/Playlist.h"

namespace engine {
namespace {

template <class T>
void ReadKey(const nlohmann::json& j, const char* key, T& out, FieldReadContext& ctx) {
    auto it = j.find(key);
    if (it != j.end()) FieldCodec<T>::Read(*it, out, ctx);
}

}  // namespace

void FieldCodec<Playlist>::Read(const nlohmann::json& j, Playlist& p, FieldReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Warn("expected a playlist object, got " + j.dump());
        return;
    }
    ReadKey(j, "name", p.name, ctx);
    ReadKey(j, "shuffle", p.shuffle, ctx);
    ReadKey(j, "loop", p.loop, ctx);
    ReadKey(j, "crossfadeTime", p.crossfadeTime, ctx);
    if (p.crossfadeTime < 0) p.crossfadeTime = 0;
    auto songs = j.find("songs");
    if (songs == j.end()) return;
    if (!songs->is_array()) {
        ctx.Warn("expected a list of songs in playlist " + p.name);
        return;
    }
    p.songs.clear();
    for (const auto& s : *songs) {
        PlaylistSong song;
        if (s.is_string()) {
            FieldCodec<std::shared_ptr<AudioClip>>::Read(s, song.clip, ctx);
        } else if (s.is_object()) {
            ReadKey(s, "clip", song.clip, ctx);
            ReadKey(s, "volume", song.volume, ctx);
        } else {
            ctx.Warn("expected a clip path in playlist " + p.name + ", got " + s.dump());
            continue;
        }
        p.songs.push_back(std::move(song));
    }
}

nlohmann::json FieldCodec<Playlist>::Write(const Playlist& p, FieldWriteContext& ctx) {
    nlohmann::json songs = nlohmann::json::array();
    for (const auto& s : p.songs)
        songs.push_back({{"clip", FieldCodec<std::shared_ptr<AudioClip>>::Write(s.clip, ctx)}, {"volume", s.volume}});
    return {{"name", p.name}, {"songs", songs}, {"shuffle", p.shuffle}, {"loop", p.loop}, {"crossfadeTime", p.crossfadeTime}};
}

}  // namespace engine
