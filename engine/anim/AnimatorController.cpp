/*
 * Builds animator controllers from JSON. LoadAsset fetches the text and parses it, then hands the
 * tree to FromJson, which walks layers, states, tracks and transitions and then the
 * inverse-kinematics chains. ReadTrack and ReadVector check the shape of the keys and report
 * failure upwards, so FromJson can drop a state as a whole instead of keeping half of its
 * animation. Find later turns a state name into its index within a layer.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

// Linear scan, so with duplicate names the earliest state wins. Returns -1 when no state matches;
// 0 is a valid result and means the default state.
int AnimatorLayer::Find(const std::string& state) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == state) return static_cast<int>(i);
    return -1;
}

namespace {
// Checks all three elements before writing, so `out` keeps its old value on failure.
bool ReadVector(const nlohmann::json& j, Vector3& out) {
    if (!j.is_array() || j.size() != 3) return false;
    for (const auto& v : j)
        if (!v.is_number()) return false;
    out = Vector3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
    return true;
}

// A clip's keys: {"part": "...", "position": [[t, x, y, z], ...], "euler": [[t, x, y, z], ...]}.
bool ReadTrack(const nlohmann::json& j, PartTrack& track) {
    if (!j.is_object()) return false;
    track.part = j.value("part", std::string());
    // Shared by both key lists; `add` decides where a key goes and how its vector is stored.
    auto readKeys = [&j](const char* key, auto&& add) {
        auto it = j.find(key);
        // A missing list is fine: a track may move a part, turn it, or do neither.
        if (it == j.end()) return true;
        if (!it->is_array()) return false;
        for (const auto& k : *it) {
            // Each key is a flat row of four: [0.5, 1, 2, 3] means time 0.5 with the vector (1, 2,
            // 3).
            if (!k.is_array() || k.size() != 4 || !k[0].is_number()) return false;
            Vector3 v;
            if (!ReadVector(nlohmann::json::array({k[1], k[2], k[3]}), v)) return false;
            add(k[0].get<float>(), v);
        }
        return true;
    };
    // Euler angles become quaternions here, at load. The && skips the rotations once the positions
    // have failed.
    bool ok = readKeys("position", [&](float t, const Vector3& v) { track.positions.push_back({t, v}); }) &&
              readKeys("euler", [&](float t, const Vector3& v) { track.rotations.push_back({t, Quaternion::Euler(v)}); });
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    // Keys may come in any order in the data. The stable sort keeps keys that share a time in the
    // order they were written.
    std::stable_sort(track.positions.begin(), track.positions.end(), byTime);
    std::stable_sort(track.rotations.begin(), track.rotations.end(), byTime);
    // On failure the track may already hold some keys, so the caller must discard it.
    return ok;
}
}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& data,
                                                                 const std::string& source) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = source;
    // Data of the wrong kind still gives a controller, just an empty one; null comes only from
    // LoadAsset.
    if (!data.is_object()) {
        Log::ErrorF("Animator controller {}: not an object", source);
        return controller;
    }
    auto layers = data.find("layers");
    if (layers != data.end() && layers->is_array()) {
        for (const auto& l : *layers) {
            if (!l.is_object()) continue;
            AnimatorLayer layer;
            layer.name = l.value("name", std::string("Base Layer"));
            auto states = l.find("states");
            if (states != l.end() && states->is_array()) {
                for (const auto& s : *states) {
                    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
                        Log::ErrorF("Animator controller {}: a state without a name left out", source);
                        continue;
                    }
                    AnimatorState state;
                    state.name = s["name"].get<std::string>();
                    state.clip.name = state.name;
                    state.speed = s.value("speed", 1.0f);
                    // Keeps the length above zero: a given length of 0 or -2 becomes 0.001.
                    state.clip.length = std::max(s.value("length", 1.0f), 1e-3f);
                    state.clip.loop = s.value("loop", true);
                    bool ok = true;
                    if (auto t = s.find("tracks"); t != s.end()) {
                        if (!t->is_array()) ok = false;
                        else
                            for (const auto& tj : *t) {
                                PartTrack track;
                                // One bad track condemns the whole state, so the remaining tracks
                                // are not read.
                                if (!ReadTrack(tj, track)) { ok = false; break; }
                                state.clip.tracks.push_back(std::move(track));
                            }
                    }
                    // A transition lacking its trigger or target is skipped without a log and does
                    // not cost the state. The target stays a name, so it can refer to a state
                    // further down the list.
                    if (auto t = s.find("transitions"); ok && t != s.end() && t->is_array())
                        for (const auto& tr : *t)
                            if (tr.is_object() && tr.contains("trigger") && tr.contains("to"))
                                state.transitions.push_back({tr.value("trigger", std::string()),
                                                             tr.value("to", std::string()),
                                                             tr.value("duration", 0.1f)});
                    if (!ok) {
                        Log::ErrorF("Animator controller {}: state \"{}\" has broken keys, left out", source,
                                    state.name);
                        // If the dropped state was the first, the next one kept moves to index 0
                        // and becomes the layer's default.
                        continue;
                    }
                    layer.states.push_back(std::move(state));
                }
            }
            controller->layers.push_back(std::move(layer));
        }
    }
    // The order must match the values of AvatarIKGoal, because the loop index is also the slot in
    // ikChains.
    static const char* kGoalNames[] = {"LeftFoot", "RightFoot", "LeftHand", "RightHand"};
    if (auto ik = data.find("ik"); ik != data.end() && ik->is_object()) {
        for (int g = 0; g < 4; ++g) {
            auto chain = ik->find(kGoalNames[g]);
            // A goal with no entry keeps its default chain, for which IKChain::empty() is true.
            if (chain == ik->end()) continue;
            if (!chain->is_array() || chain->size() != 3 || !(*chain)[0].is_string() ||
                !(*chain)[1].is_string() || !(*chain)[2].is_string()) {
                Log::ErrorF("Animator controller {}: the {} chain needs three part names", source, kGoalNames[g]);
                continue;
            }
            controller->ikChains[g] = {(*chain)[0].get<std::string>(), (*chain)[1].get<std::string>(),
                                       (*chain)[2].get<std::string>()};
        }
    }
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::LoadAsset(const std::string& catalogPath) {
    auto text = Resources::LoadText(catalogPath);
    if (!text) {
        Log::ErrorF("Animator controller {}: not found", catalogPath);
        return nullptr;
    }
    // The last argument turns off parse exceptions; malformed text comes back as a discarded
    // value, tested below.
    nlohmann::json data = nlohmann::json::parse(*text, nullptr, false);
    if (data.is_discarded()) {
        Log::ErrorF("Animator controller {}: not valid JSON", catalogPath);
        return nullptr;
    }
    return FromJson(data, catalogPath);
}

}  // namespace engine
