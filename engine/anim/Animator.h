#pragma once
// Plays the states of an AnimatorController on a rig: the parts named by the clips' tracks, found
// below this object. Each frame (game time, times `speed`) every layer advances, the clips pose
// the parts (a cross-fade blends the state left with the state asked for; later layers override
// the parts they animate), triggers start the current state's transitions, and then the
// inverse-kinematics pass runs: components on this object that implement AnimatorIKReceiver set
// goals for the hands and feet, and a two-bone solver bends each limb toward them.
//
// The current state of a layer is the last one asked for, from the moment it is asked. An
// unknown state name logs one warning per name on this animator and changes nothing.
#include <array>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;  // grows past 1 as a looping state repeats
    float length = 0;
    bool loop = false;
    bool IsName(const std::string& state) const { return name == state; }
};

// Components on the animator's object that place hands and feet implement this.
class AnimatorIKReceiver {
public:
    virtual ~AnimatorIKReceiver() = default;
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

class Animator : public Behaviour {
    PR_TYPE(Animator, Behaviour)
public:
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }
    // Every layer starts in its first state at time 0.
    void set_controller(std::shared_ptr<const AnimatorController> controller);
    // Template field "controller": the catalogue path of the rig data, loaded when the animator
    // wakes without a controller.
    std::string controllerPath;

    float speed() const { return speed_; }
    void set_speed(float value) { speed_ = value; }
    int layerCount() const { return static_cast<int>(layers_.size()); }
    bool HasState(int layer, const std::string& state) const;

    // layer -1: the first layer that holds the state.
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0);
    void PlayInFixedTime(const std::string& state, int layer = -1, float fixedTime = 0);
    // The fade lasts `normalizedTransition` times the length of the state left.
    void CrossFade(const std::string& state, float normalizedTransition, int layer = -1, float normalizedTime = 0);
    void CrossFadeInFixedTime(const std::string& state, float seconds, int layer = -1, float fixedTime = 0);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    // Weight of the current state on the layer: 1 outside a fade.
    float TransitionWeight(int layer) const;

    // A trigger stays set until a transition of the current state uses it or it is reset.
    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    bool GetTrigger(const std::string& name) const { return triggers_.count(name) != 0; }

    // Goals, valid inside OnAnimatorIK; the weights fall back to 0 before every pass.
    void SetIKPosition(AvatarIKGoal goal, const Vector3& position) { goal_(goal).position = position; }
    void SetIKRotation(AvatarIKGoal goal, const Quaternion& rotation) { goal_(goal).rotation = rotation; }
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    float GetIKPositionWeight(AvatarIKGoal goal) const { return goals_[static_cast<int>(goal)].positionWeight; }

    // One step of `deltaTime` seconds of game time (Update calls it with the frame's time).
    void Advance(float deltaTime);

    void Awake() override;
    void Update() override;

private:
    struct Playing {
        int state = -1;
        float time = 0;  // seconds into the state's clip, before wrapping
    };
    struct LayerRuntime {
        Playing current, previous;
        float fadeElapsed = 0, fadeDuration = 0;  // no fade while fadeDuration is 0
    };
    struct Goal {
        Vector3 position;
        Quaternion rotation = Quaternion::identity();
        float positionWeight = 0, rotationWeight = 0;
    };
    struct Rest {
        Vector3 position;
        Quaternion rotation;
    };

    Goal& goal_(AvatarIKGoal g) { return goals_[static_cast<int>(g)]; }
    bool Resolve(const std::string& state, int& layer, int& index);
    void Start(int layer, int index, float time, float fade);
    void Sample();
    void SolveIK();
    Transform* Part(const std::string& path);
    Rest& RestOf(Transform* part);

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<LayerRuntime> layers_;
    std::set<std::string> triggers_;
    std::array<Goal, 4> goals_{};
    std::set<std::string> warnedStates_;
    std::array<bool, 4> warnedGoals_{};
    std::unordered_map<std::string, Handle<Transform>> parts_;
    std::unordered_map<uint64_t, Rest> rest_;  // by the part's object id
    float speed_ = 1;
};

}  // namespace engine
