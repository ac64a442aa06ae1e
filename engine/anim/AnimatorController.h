#pragma once
// What an animator can play: layers of named states, each state a clip with its own speed and
// the transitions its triggers start, and the rig's joint chains for the inverse-kinematics goals.
// Rigs share one controller; it is read-only once built.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Asset.h"

namespace engine {

enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

struct AnimatorTransition {
    std::string trigger;
    std::string to;
    float duration = 0.1f;  // seconds
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;  // the first is the layer's default state
    int Find(const std::string& state) const;
};

// Three parts from the limb's root to its end ("LeftUpperArm", "LeftLowerArm", "LeftHand").
struct IKChain {
    std::string upper, lower, end;
    bool empty() const { return end.empty(); }
};

class AnimatorController : public Asset {
public:
    std::string name;
    std::vector<AnimatorLayer> layers;
    std::array<IKChain, 4> ikChains;  // by AvatarIKGoal

    // Builds a controller from its data; a broken entry is logged and left out, the rest kept.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& data, const std::string& source);
    // The rig data at a catalogue path (for Resources::Load); null, logged, when missing or broken.
    static std::shared_ptr<AnimatorController> LoadAsset(const std::string& catalogPath);
};

}  // namespace engine
