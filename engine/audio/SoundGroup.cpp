#include "engine/audio/SoundGroup.h"

namespace engine {
namespace {

template <class T>
void ReadKey(const nlohmann::json& j, const char* key, T& out, FieldReadContext& ctx) {
    auto it = j.find(key);
    if (it != j.end()) FieldCodec<T>::Read(*it, out, ctx);
}

void ReadRange(const nlohmann::json& j, const char* key, float& lo, float& hi, FieldReadContext& ctx) {
    auto it = j.find(key);
    if (it == j.end()) return;
    if (it->is_number()) {
        lo = hi = it->get<float>();
        return;
    }
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        ctx.Warn(std::string("expected [min, max] for ") + key + ", got " + it->dump());
        return;
    }
    lo = (*it)[0].get<float>();
    hi = (*it)[1].get<float>();
    if (hi < lo) std::swap(lo, hi);
}

}  // namespace

void FieldCodec<SoundGroup>::Read(const nlohmann::json& j, SoundGroup& g, FieldReadContext& ctx) {
    if (!j.is_object()) {
        ctx.Warn("expected a sound group object, got " + j.dump());
        return;
    }
    ReadKey(j, "name", g.name, ctx);
    ReadKey(j, "volume", g.volume, ctx);
    ReadRange(j, "randomVolume", g.randomVolumeMin, g.randomVolumeMax, ctx);
    ReadRange(j, "randomPitch", g.randomPitchMin, g.randomPitchMax, ctx);
    ReadKey(j, "voices", g.voices, ctx);
    ReadKey(j, "loop", g.loop, ctx);
    ReadKey(j, "sequential", g.sequential, ctx);
    ReadKey(j, "minDistance", g.minDistance, ctx);
    ReadKey(j, "maxDistance", g.maxDistance, ctx);
    if (g.voices < 1) g.voices = 1;
    auto clips = j.find("clips");
    if (clips == j.end()) return;
    if (!clips->is_array()) {
        ctx.Warn("expected a list of clips in sound group " + g.name);
        return;
    }
    g.variations.clear();
    for (const auto& c : *clips) {
        SoundVariation v;
        if (c.is_string()) {
            FieldCodec<std::shared_ptr<AudioClip>>::Read(c, v.clip, ctx);
        } else if (c.is_object()) {
            ReadKey(c, "clip", v.clip, ctx);
            ReadKey(c, "volume", v.volume, ctx);
            ReadKey(c, "pitch", v.pitch, ctx);
        } else {
            ctx.Warn("expected a clip path in sound group " + g.name + ", got " + c.dump());
            continue;
        }
        g.variations.push_back(std::move(v));
    }
}

nlohmann::json FieldCodec<SoundGroup>::Write(const SoundGroup& g, FieldWriteContext& ctx) {
    nlohmann::json clips = nlohmann::json::array();
    for (const auto& v : g.variations)
        clips.push_back({{"clip", FieldCodec<std::shared_ptr<AudioClip>>::Write(v.clip, ctx)},
                         {"volume", v.volume},
                         {"pitch", v.pitch}});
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
