/*
 * Converts a sound group to and from JSON. Read hands plain keys to ClipListReader and the two
 * random ranges to ReadRange, and leaves the group untouched, with a warning, when the value is
 * not an object. Write puts out all settings, with each variation as a full object under "clips".
 */
#include "engine/audio/SoundGroup.h"

#include "engine/audio/ClipListReader.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/JsonRead.h"

namespace engine {
namespace {

// A missing key or a malformed value leaves both bounds as they were; only the malformed value
// gives a warning.
void ReadRange(const nlohmann::json& j, const char* key, float& lo, float& hi, FieldReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_number()) {
        // A single number fixes the range: 0.9 means from 0.9 to 0.9.
        lo = hi = JsonNumberAs<float>(*it);
        return;
    }
    // The size is checked before the elements are looked at, so a short array is never indexed
    // past its end.
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        ctx.Warn(std::string("expected [min, max] for ") + key + ", got " + it->dump());
        return;
    }
    lo = JsonNumberAs<float>((*it)[0]);
    hi = JsonNumberAs<float>((*it)[1]);
    // Bounds in the wrong order are accepted: [1.05, 0.95] is read as 0.95 to 1.05.
    if (hi < lo) std::swap(lo, hi);
}

}  // namespace

void FieldCodec<SoundGroup>::Read(const nlohmann::json& j, SoundGroup& g, FieldReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Warn("expected a sound group object, got " + j.dump());
        return;
    }
    ClipListReader::ReadKey(j, "name", g.name, ctx);
    ClipListReader::ReadKey(j, "volume", g.volume, ctx);
    ReadRange(j, "randomVolume", g.randomVolumeMin, g.randomVolumeMax, ctx);
    ReadRange(j, "randomPitch", g.randomPitchMin, g.randomPitchMax, ctx);
    ClipListReader::ReadKey(j, "voices", g.voices, ctx);
    ClipListReader::ReadKey(j, "loop", g.loop, ctx);
    ClipListReader::ReadKey(j, "sequential", g.sequential, ctx);
    ClipListReader::ReadKey(j, "minDistance", g.minDistance, ctx);
    ClipListReader::ReadKey(j, "maxDistance", g.maxDistance, ctx);
    // Zero or a negative count is raised to 1, so a group can have at least one instance.
    if (g.voices < 1) g.voices = 1;
    ClipListReader::ReadList(j, "clips", "sound group " + g.name, g.variations, ctx,
                             [&ctx](const nlohmann::json& c, SoundVariation& v) {
                                 ClipListReader::ReadKey(c, "clip", v.clip, ctx);
                                 ClipListReader::ReadKey(c, "volume", v.volume, ctx);
                                 ClipListReader::ReadKey(c, "pitch", v.pitch, ctx);
                             });
}

nlohmann::json FieldCodec<SoundGroup>::Write(const SoundGroup& g, FieldWriteContext& ctx) {
    nlohmann::json clips = nlohmann::json::array();
    for (const auto& v : g.variations)
        clips.push_back({{"clip", FieldCodec<std::shared_ptr<AudioClip>>::Write(v.clip, ctx)},
                         {"volume", v.volume},
                         {"pitch", v.pitch}});
    // A braced pair of numbers becomes a JSON array, so a range read from the single number 0.9 is
    // written as [0.9, 0.9], which ReadRange accepts too.
    return {{"name", g.name},
            {"clips", clips},
            {"volume", g.volume},
            {"randomVolume", {g.randomVolumeMin, g.randomVolumeMax}},
            {"randomPitch", {g.randomPitchMin, g.randomPitchMax}},
            {"voices", g.voices},
            {"loop", g.loop},
            {"sequential", g.sequential},
            {"minDistance", g.minDistance},
            {"maxDistance", g.maxDistance}};
}

}  // namespace engine
