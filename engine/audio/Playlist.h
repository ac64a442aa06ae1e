#pragma once
// A named list of music clips that a PlaylistController plays one after another. In templates:
//   {"name": "Cover", "songs": ["Music/cover1", {"clip": "Music/cover2", "volume": 0.7}],
//    "shuffle": false, "loop": true, "crossfadeTime": 1.5}
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldContext.h"

namespace engine {

struct PlaylistSong {
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
};

struct Playlist {
    std::string name;
    std::vector<PlaylistSong> songs;
    // A new random order each round, instead of the list's order.
    bool shuffle = false;
    // Start over after the last song; otherwise the music stops there.
    bool loop = true;
    // Seconds over which one song fades into the next (0: one after the other).
    float crossfadeTime = 0;
};

template <>
struct FieldCodec<Playlist> {
    static void Read(const nlohmann::json& j, Playlist& p, FieldReadContext& ctx);
    static nlohmann::json Write(const Playlist& p, FieldWriteContext& ctx);
};

}  // namespace engine
