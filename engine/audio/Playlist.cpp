/*
 * Converts a playlist to and from JSON. Read warns and leaves the playlist as it was when the
 * value is not an object, and otherwise hands each key to ClipListReader. Write puts out every
 * setting and each song as an object with clip and volume.
 */
#include "engine/audio/Playlist.h"

#include "engine/audio/ClipListReader.h"
#include "engine/core/FieldCodec.h"

namespace engine {

void FieldCodec<Playlist>::Read(const nlohmann::json& j, Playlist& p, FieldReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Warn("expected a playlist object, got " + j.dump());
        return;
    }
    ClipListReader::ReadKey(j, "name", p.name, ctx);
    ClipListReader::ReadKey(j, "shuffle", p.shuffle, ctx);
    ClipListReader::ReadKey(j, "loop", p.loop, ctx);
    ClipListReader::ReadKey(j, "crossfadeTime", p.crossfadeTime, ctx);
    // A negative time becomes 0, which the player takes as no crossfade.
    if (p.crossfadeTime < 0) p.crossfadeTime = 0;
    // The list's label contains the name, so the name has to be read first.
    ClipListReader::ReadList(j, "songs", "playlist " + p.name, p.songs, ctx,
                             [&ctx](const nlohmann::json& s, PlaylistSong& song) {
                                 ClipListReader::ReadKey(s, "clip", song.clip, ctx);
                                 ClipListReader::ReadKey(s, "volume", song.volume, ctx);
                             });
}

nlohmann::json FieldCodec<Playlist>::Write(const Playlist& p, FieldWriteContext& ctx) {
    nlohmann::json songs = nlohmann::json::array();
    for (const auto& s : p.songs)
        songs.push_back({{"clip", FieldCodec<std::shared_ptr<AudioClip>>::Write(s.clip, ctx)}, {"volume", s.volume}});
    return {{"name", p.name}, {"songs", songs}, {"shuffle", p.shuffle}, {"loop", p.loop}, {"crossfadeTime", p.crossfadeTime}};
}

}  // namespace engine
