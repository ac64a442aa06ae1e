/*
 * Keeps a current state per layer, plus the state being left during a fade, and turns them into
 * part poses. Play and fade requests go through Resolve to find the state and Start to switch to
 * it; the new pose appears at the next Advance. Advance moves the clocks, fires triggers, samples
 * the clips, ends finished fades and then solves the limbs, and this order matters because each
 * step works on the result of the one before. Rest poses, recorded at the first sampling of a
 * part, fill in where one side of a fade has no keys.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"

namespace engine {

PR_REGISTER(Animator) {
    type.Field("speed", &Animator::speed_);
    type.Field("controller", &Animator::controllerPath);
}

void Animator::Awake() {
    // A controller set from code before waking wins over the path.
    if (!controller_ && !controllerPath.empty())
        if (auto c = Resources::Load<AnimatorController>(controllerPath)) set_controller(c);
}

// Drops all playback and running fades, and lets warnings appear again. Set triggers, cached parts
// and recorded rest poses survive, so a rest pose is not re-read from a part that is already
// animated. A null controller leaves zero layers.
void Animator::set_controller(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    layers_.assign(controller_ ? controller_->layers.size() : 0, LayerRuntime{});
    // A layer without states keeps state -1, which the other methods treat as playing nothing.
    for (size_t i = 0; i < layers_.size(); ++i)
        if (!controller_->layers[i].states.empty()) layers_[i].current.state = 0;
    warnedStates_.clear();
    warnedGoals_ = {};
    // Poses the rig at once instead of leaving it unposed until the next Update.
    Sample();
}

bool Animator::HasState(int layer, const std::string& state) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return false;
    return controller_->layers[layer].Find(state) >= 0;
}

// With a negative layer, searches from layer 0 up and writes the layer found back to the caller;
// otherwise looks in that layer alone. The results may be used only when it returns true.
bool Animator::Resolve(const std::string& state, int& layer, int& index) {
    if (controller_) {
        if (layer < 0) {
            for (int l = 0; l < layerCount(); ++l)
                if ((index = controller_->layers[l].Find(state)) >= 0) {
                    layer = l;
                    return true;
                }
        } else if (layer < layerCount() && (index = controller_->layers[layer].Find(state)) >= 0) {
            return true;
        }
    }
    // insert reports whether the name is new, so a request repeated every frame logs once.
    if (warnedStates_.insert(state).second)
        Log::WarningF("Animator on {}: no state \"{}\"", gameObject() ? gameObject()->name() : std::string("?"),
                      state);
    return false;
}

// A fade needs a state to leave; without one, or with no fade time, the switch is immediate.
// Starting a fade during another keeps only the newest state as the one left, and the older one
// drops out of the blend.
void Animator::Start(int layer, int index, float time, float fade) {
    LayerRuntime& l = layers_[layer];
    if (fade > 0 && l.current.state >= 0) {
        // Must be copied before current is overwritten below. The state left keeps its time and
        // goes on playing during the fade.
        l.previous = l.current;
        l.fadeElapsed = 0;
        l.fadeDuration = fade;
    } else {
        l.fadeDuration = 0;
    }
    l.current = {index, time};
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    int index = -1;
    if (!Resolve(state, layer, index)) return;
    // Normalized time counts clip lengths: 0.5 in a 2 second clip starts at 1 second.
    Start(layer, index, normalizedTime * controller_->layers[layer].states[index].clip.length, 0);
}

void Animator::PlayInFixedTime(const std::string& state, int layer, float fixedTime) {
    int index = -1;
    if (!Resolve(state, layer, index)) return;
    Start(layer, index, fixedTime, 0);
}

void Animator::CrossFade(const std::string& state, float normalizedTransition, int layer, float normalizedTime) {
    int index = -1;
    if (!Resolve(state, layer, index)) return;
    const auto& states = controller_->layers[layer].states;
    const int from = layers_[layer].current.state;
    // Read before Start replaces the current state. A transition of 0.25 out of a 2 second clip
    // fades for 0.5 seconds; with nothing playing the length is 0, so there is no fade.
    const float fromLength = from >= 0 ? states[from].clip.length : 0;
    Start(layer, index, normalizedTime * states[index].clip.length, normalizedTransition * fromLength);
}

void Animator::CrossFadeInFixedTime(const std::string& state, float seconds, int layer, float fixedTime) {
    int index = -1;
    if (!Resolve(state, layer, index)) return;
    Start(layer, index, fixedTime, seconds);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= layerCount() || layers_[layer].current.state < 0) return info;
    const auto& p = layers_[layer].current;
    const AnimatorState& s = controller_->layers[layer].states[p.state];
    info.name = s.name;
    info.length = s.clip.length;
    info.loop = s.clip.loop;
    // Time is not wrapped here: 3 seconds into a 2 second clip reports 1.5.
    info.normalizedTime = p.time / std::max(s.clip.length, 1e-4f);
    return info;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[layer].fadeDuration > 0;
}

float Animator::TransitionWeight(int layer) const {
    if (!IsInTransition(layer)) return 1;
    const auto& l = layers_[layer];
    return std::clamp(l.fadeElapsed / l.fadeDuration, 0.0f, 1.0f);
}

void Animator::SetIKPositionWeight(AvatarIKGoal goal, float weight) {
    goal_(goal).positionWeight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::SetIKRotationWeight(AvatarIKGoal goal, float weight) {
    goal_(goal).rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::Update() { Advance(Time::deltaTime()); }

void Animator::Advance(float deltaTime) {
    if (!controller_) return;
    // The animator's speed scales the fade as well as the clips, so at speed 0 a fade stands
    // still. A state's own speed affects only its clip.
    const float dt = deltaTime * speed_;
    for (int li = 0; li < layerCount(); ++li) {
        LayerRuntime& l = layers_[li];
        const auto& states = controller_->layers[li].states;
        if (l.current.state >= 0) l.current.time += dt * states[l.current.state].speed;
        if (l.fadeDuration > 0) {
            l.previous.time += dt * states[l.previous.state].speed;
            l.fadeElapsed += dt;
        }
        if (l.current.state < 0 || triggers_.empty()) continue;
        // The first transition in list order whose trigger is set and whose target exists wins,
        // and a layer takes at most one per step.
        for (const auto& tr : states[l.current.state].transitions) {
            if (!triggers_.count(tr.trigger)) continue;
            int index = controller_->layers[li].Find(tr.to);
            // The trigger stays set when the target state is not in this layer.
            if (index < 0) continue;
            // Using a trigger removes it for the layers after this one too, so one trigger moves a
            // single layer.
            triggers_.erase(tr.trigger);
            // The clocks have already advanced, so the new state is sampled at exactly time 0.
            // With a fade its weight is 0 in this step, and the pose still comes from the state
            // left.
            Start(li, index, 0, tr.duration);
            break;
        }
    }
    Sample();
    // A fade that reached its end was sampled at full weight above; it ends now.
    for (LayerRuntime& l : layers_)
        if (l.fadeDuration > 0 && l.fadeElapsed >= l.fadeDuration) l.fadeDuration = 0;
    // Runs last because Sample overwrites the joints' local poses; limb corrections made earlier
    // would be lost.
    SolveIK();
}

// Finds a part by path and remembers it by handle. When the handle gives nothing, because the part
// was missing or is gone, the search runs again on each call, so a part added later is picked up.
Transform* Animator::Part(const std::string& path) {
    if (path.empty()) return transform();
    auto it = parts_.find(path);
    if (it != parts_.end()) {
        if (Transform* t = it->second.get()) return t;
    }
    Transform* t = transform()->Find(path);
    parts_[path] = t;
    return t;
}

Animator::Rest& Animator::RestOf(Transform* part) {
    const ObjectId id = part->id();
    // Index in the high 32 bits, generation in the low ones: index 3 with generation 2 gives 3 *
    // 2^32 + 2. An object that reuses an index under a new generation gets its own rest pose.
    const uint64_t key = (uint64_t(id.index) << 32) | id.generation;
    auto it = rest_.find(key);
    if (it == rest_.end())
        it = rest_.emplace(key, Rest{part->localPosition(), part->localRotation()}).first;
    return it->second;
}

void Animator::Sample() {
    if (!controller_ || !gameObject()) return;
    // Layers are written in order, so where two animate the same part the later one stands.
    for (int li = 0; li < layerCount(); ++li) {
        const LayerRuntime& l = layers_[li];
        if (l.current.state < 0) continue;
        const auto& states = controller_->layers[li].states;
        const AnimatorState& to = states[l.current.state];
        const float w = TransitionWeight(li);
        const float toTime = to.clip.LocalTime(l.current.time);
        const AnimatorState* from = l.fadeDuration > 0 ? &states[l.previous.state] : nullptr;
        const float fromTime = from ? from->clip.LocalTime(l.previous.time) : 0;
        // Parts of the incoming state: blended from the state left, or from the rest pose where
        // the state left does not animate them.
        for (const PartTrack& track : to.clip.tracks) {
            Transform* part = Part(track.part);
            if (!part) continue;
            // Asked for even outside a fade: the first call must record the part's pose before the
            // writes below change it.
            Rest& rest = RestOf(part);
            const PartTrack* old = nullptr;
            if (from)
                for (const PartTrack& t : from->clip.tracks)
                    if (t.part == track.part) { old = &t; break; }
            // Besides leaving unanimated positions alone, this check keeps an empty key list away
            // from the sampler.
            if (!track.positions.empty()) {
                Vector3 p = AnimationClip::SamplePosition(track.positions, toTime);
                if (w < 1) {
                    Vector3 base = old && !old->positions.empty()
                                       ? AnimationClip::SamplePosition(old->positions, fromTime)
                                       : rest.position;
                    // At weight 0.25, a base of 0 and a sampled value of 4 give 1.
                    p = Vector3::LerpUnclamped(base, p, w);
                }
                part->set_localPosition(p);
            }
            if (!track.rotations.empty()) {
                Quaternion r = AnimationClip::SampleRotation(track.rotations, toTime);
                if (w < 1) {
                    Quaternion base = old && !old->rotations.empty()
                                          ? AnimationClip::SampleRotation(old->rotations, fromTime)
                                          : rest.rotation;
                    r = Quaternion::Slerp(base, r, w);
                }
                part->set_localRotation(r);
            }
        }
        // Parts only the state left animates fade back toward their rest pose.
        if (!from) continue;
        for (const PartTrack& old : from->clip.tracks) {
            bool shared = std::any_of(to.clip.tracks.begin(), to.clip.tracks.end(),
                                      [&](const PartTrack& t) { return t.part == old.part; });
            if (shared) continue;
            Transform* part = Part(old.part);
            if (!part) continue;
            Rest& rest = RestOf(part);
            // At full weight this lands exactly on the rest pose. Once the fade ends nothing on
            // this layer writes the part, so it stays there.
            if (!old.positions.empty())
                part->set_localPosition(Vector3::LerpUnclamped(
                    AnimationClip::SamplePosition(old.positions, fromTime), rest.position, w));
            if (!old.rotations.empty())
                part->set_localRotation(Quaternion::Slerp(
                    AnimationClip::SampleRotation(old.rotations, fromTime), rest.rotation, w));
        }
    }
}

namespace {
// Bends upper -> lower -> end so that `end` reaches `target` (as near as the limb's lengths
// allow), keeping the plane the limb bends in.
void SolveTwoBone(Transform* upper, Transform* lower, Transform* end, const Vector3& target) {
    // World positions from the pose just sampled; bone lengths are measured from them each time,
    // so a scaled rig works without stored lengths.
    const Vector3 a = upper->position(), b = lower->position(), c = end->position();
    const float upperLen = Vector3::Distance(a, b), lowerLen = Vector3::Distance(b, c);
    if (upperLen < 1e-5f || lowerLen < 1e-5f) return;
    Vector3 toTarget = target - a;
    float dist = toTarget.magnitude();
    if (dist < 1e-5f) return;
    const Vector3 dir = toTarget / dist;
    // Keeps the three lengths a real triangle. Bones of 0.4 and 0.3 limit the distance to between
    // 0.1001 and 0.6999, so a target 1.0 away leaves the limb almost straight, pointing at it.
    dist = std::clamp(dist, std::fabs(upperLen - lowerLen) + 1e-4f, upperLen + lowerLen - 1e-4f);
    // The bend direction: where the middle joint sits now, off the line to the target.
    Vector3 bend = Vector3::ProjectOnPlane(b - a, dir);
    // A limb lying straight along the line shows no bend direction. World z is tried first, then y
    // for a target that lies along z.
    if (bend.sqrMagnitude() < 1e-10f) bend = Vector3::ProjectOnPlane(Vector3(0, 0, 1), dir);
    if (bend.sqrMagnitude() < 1e-10f) bend = Vector3::ProjectOnPlane(Vector3(0, 1, 0), dir);
    bend = bend.normalized();
    // Law of cosines at the upper joint. Bones 0.3 and 0.4 with distance 0.5 give cosine 0.6 and
    // sine 0.8, so the middle joint goes 0.18 along the line and 0.24 to the side.
    const float cosA = std::clamp((upperLen * upperLen + dist * dist - lowerLen * lowerLen) / (2 * upperLen * dist),
                                  -1.0f, 1.0f);
    const float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
    const Vector3 middle = a + dir * (upperLen * cosA) + bend * (upperLen * sinA);
    // The turn is in world space, so it multiplies from the left. It carries the lower joints
    // along, which is why their positions are read again before the second turn.
    upper->set_rotation(Quaternion::FromToRotation(b - a, middle - a) * upper->rotation());
    const Vector3 newMiddle = lower->position(), newEnd = end->position();
    // Uses the limited distance, a point the limb can reach, in place of the raw target.
    const Vector3 reach = a + dir * dist;
    lower->set_rotation(Quaternion::FromToRotation(newEnd - newMiddle, reach - newMiddle) * lower->rotation());
}
}  // namespace

void Animator::SolveIK() {
    if (!gameObject()) return;
    std::vector<AnimatorIKReceiver*> receivers;
    for (Component* c : GetComponents<Component>())
        if (auto* r = dynamic_cast<AnimatorIKReceiver*>(c); r && c->isActiveAndEnabled()) receivers.push_back(r);
    // Without an enabled receiver the limbs keep the clip's pose.
    if (receivers.empty()) return;
    // Only weights are cleared. A receiver has to set its weight in every pass to keep a goal
    // active, while positions and rotations stay as last set.
    for (Goal& g : goals_) g.positionWeight = g.rotationWeight = 0;
    for (AnimatorIKReceiver* r : receivers) r->OnAnimatorIK(0);
    // The order must match the goal indices, which also index the controller's chains.
    static const char* kGoalNames[] = {"LeftFoot", "RightFoot", "LeftHand", "RightHand"};
    for (int g = 0; g < 4; ++g) {
        const Goal& goal = goals_[g];
        if (goal.positionWeight <= 0 && goal.rotationWeight <= 0) continue;
        const IKChain& chain = controller_->ikChains[g];
        Transform* upper = chain.empty() ? nullptr : Part(chain.upper);
        Transform* lower = chain.empty() ? nullptr : Part(chain.lower);
        Transform* end = chain.empty() ? nullptr : Part(chain.end);
        if (!upper || !lower || !end) {
            if (!warnedGoals_[g]) {
                // Once per goal until a new controller is set, since this point is reached every
                // frame.
                warnedGoals_[g] = true;
                Log::WarningF("Animator on {}: the rig has no joints for the {} goal, ignored", gameObject()->name(),
                              kGoalNames[g]);
            }
            continue;
        }
        // The weight moves the target, not the joints: 0.5 aims halfway between the animated end
        // and the goal.
        if (goal.positionWeight > 0)
            SolveTwoBone(upper, lower, end, Vector3::Lerp(end->position(), goal.position, goal.positionWeight));
        // Comes after the position solve, whose turns of the upper joints would otherwise change
        // the end's world rotation again.
        if (goal.rotationWeight > 0)
            end->set_rotation(Quaternion::Slerp(end->rotation(), goal.rotation, goal.rotationWeight));
    }
}

}  // namespace engine
