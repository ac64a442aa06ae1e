#include "tools/prefabgen/PersonStates.h"

#include <utility>

namespace prefabgen {
namespace {

using json = nlohmann::json;

// Joint paths below the figure's root (see PersonRig).
const char* kHips = "Hips";
const char* kSpine = "Hips/Spine";
const char* kHead = "Hips/Spine/Head";
const char* kLUpperArm = "Hips/Spine/LeftUpperArm";
const char* kLLowerArm = "Hips/Spine/LeftUpperArm/LeftLowerArm";
const char* kLHand = "Hips/Spine/LeftUpperArm/LeftLowerArm/LeftHand";
const char* kRUpperArm = "Hips/Spine/RightUpperArm";
const char* kRLowerArm = "Hips/Spine/RightUpperArm/RightLowerArm";
const char* kRHand = "Hips/Spine/RightUpperArm/RightLowerArm/RightHand";
const char* kLUpperLeg = "Hips/LeftUpperLeg";
const char* kLLowerLeg = "Hips/LeftUpperLeg/LeftLowerLeg";
const char* kLFoot = "Hips/LeftUpperLeg/LeftLowerLeg/LeftFoot";
const char* kRUpperLeg = "Hips/RightUpperLeg";
const char* kRLowerLeg = "Hips/RightUpperLeg/RightLowerLeg";
const char* kRFoot = "Hips/RightUpperLeg/RightLowerLeg/RightFoot";

// The hips' rest position: standing, feet on the ground.
constexpr double kHipsY = 0.97;

struct Key {
    double t, x, y, z;
};
using Keys = std::vector<Key>;

json KeyList(const Keys& keys) {
    json list = json::array();
    for (const Key& k : keys) list.push_back({k.t, k.x, k.y, k.z});
    return list;
}

class State {
public:
    State(std::string name, double length, bool loop) : name_(std::move(name)), length_(length), loop_(loop) {}
    State& Euler(const char* part, const Keys& keys) { return Track(part, "euler", keys); }
    State& Move(const char* part, const Keys& keys) { return Track(part, "position", keys); }
    // A joint held at one angle for the whole clip.
    State& Hold(const char* part, double x, double y, double z) { return Euler(part, {{0, x, y, z}}); }
    json Build() const { return {{"name", name_}, {"length", length_}, {"loop", loop_}, {"tracks", tracks_}}; }
    const std::string& name() const { return name_; }

private:
    State& Track(const char* part, const char* kind, const Keys& keys) {
        for (json& t : tracks_)
            if (t["part"] == part) {
                t[kind] = KeyList(keys);
                return *this;
            }
        tracks_.push_back({{"part", part}, {kind, KeyList(keys)}});
        return *this;
    }
    std::string name_;
    double length_;
    bool loop_;
    json tracks_ = json::array();
};

// A slow breath on the spine over `length` seconds, leaning by `lean` degrees.
Keys Breath(double length, double lean = 0, double depth = 2) {
    return {{0, lean, 0, 0}, {length / 2, lean + depth, 0, 0}, {length, lean, 0, 0}};
}

// A stride cycle: the legs swing opposite to the arms, each knee lifts once in its own half and
// the hips bob twice. Walking and running differ only in these figures.
struct Gait {
    double length;           // one stride, seconds
    double quarters[3];      // a quarter, a half and three quarters of the stride
    double hipsLow, hipsHigh;
    double thighBack, thighFore;  // the left thigh at the start and at the half; the right mirrors it
    double knee, kneeLift;        // a shin's bend, and at its lift
    double armSwing, armOut;      // the upper arms' swing, and their spread to the side
    double forearm, lean;         // held bends of the lower arms and the spine
};

State& Stride(State& s, const Gait& g) {
    const auto [q1, half, q3] = g.quarters;
    const double end = g.length;
    return s.Move(kHips, {{0, 0, g.hipsLow, 0}, {q1, 0, g.hipsHigh, 0}, {half, 0, g.hipsLow, 0},
                          {q3, 0, g.hipsHigh, 0}, {end, 0, g.hipsLow, 0}})
        .Euler(kLUpperLeg, {{0, g.thighBack, 0, 0}, {half, g.thighFore, 0, 0}, {end, g.thighBack, 0, 0}})
        .Euler(kRUpperLeg, {{0, g.thighFore, 0, 0}, {half, g.thighBack, 0, 0}, {end, g.thighFore, 0, 0}})
        .Euler(kLLowerLeg, {{0, g.knee, 0, 0}, {q1, g.kneeLift, 0, 0}, {half, g.knee, 0, 0}, {end, g.knee, 0, 0}})
        .Euler(kRLowerLeg, {{0, g.knee, 0, 0}, {half, g.knee, 0, 0}, {q3, g.kneeLift, 0, 0}, {end, g.knee, 0, 0}})
        .Euler(kLUpperArm, {{0, g.armSwing, 0, -g.armOut}, {half, -g.armSwing, 0, -g.armOut}, {end, g.armSwing, 0, -g.armOut}})
        .Euler(kRUpperArm, {{0, -g.armSwing, 0, g.armOut}, {half, g.armSwing, 0, g.armOut}, {end, -g.armSwing, 0, g.armOut}})
        .Hold(kLLowerArm, g.forearm, 0, 0)
        .Hold(kRLowerArm, g.forearm, 0, 0)
        .Hold(kSpine, g.lean, 0, 0);
}

// Every state of the person rig. Angles are local Euler degrees; x bends a limb forward when
// negative (a hanging leg at -90 points ahead), z spreads an arm sideways.
std::vector<State> States() {
    std::vector<State> states;

    states.emplace_back("IdleStand", 3.0, true);
    states.back()
        .Euler(kSpine, Breath(3.0))
        .Euler(kLUpperArm, {{0, 0, 0, -4}, {1.5, 0, 0, -6}, {3, 0, 0, -4}})
        .Euler(kRUpperArm, {{0, 0, 0, 4}, {1.5, 0, 0, 6}, {3, 0, 0, 4}})
        .Hold(kLLowerArm, -8, 0, 0)
        .Hold(kRLowerArm, -8, 0, 0);

    // One stride a second: legs swing opposite to the arms, the hips bob twice.
    states.emplace_back("walk", 1.0, true);
    Stride(states.back(), {.length = 1.0,
                           .quarters = {0.25, 0.5, 0.75},
                           .hipsLow = kHipsY,
                           .hipsHigh = kHipsY + 0.03,
                           .thighBack = -25,
                           .thighFore = 25,
                           .knee = 5,
                           .kneeLift = 35,
                           .armSwing = 20,
                           .armOut = 4,
                           .forearm = -15,
                           .lean = 4});

    // Kneeling beside the patient, arms straight down onto the chest, pumping twice a second.
    states.emplace_back("CPRChest", 0.5, true);
    states.back()
        .Move(kHips, {{0, 0, 0.56, 0}, {0.25, 0, 0.53, 0}, {0.5, 0, 0.56, 0}})
        .Hold(kLUpperLeg, -10, 0, 0)
        .Hold(kRUpperLeg, -10, 0, 0)
        .Hold(kLLowerLeg, 100, 0, 0)
        .Hold(kRLowerLeg, 100, 0, 0)
        .Hold(kLFoot, -60, 0, 0)
        .Hold(kRFoot, -60, 0, 0)
        .Euler(kSpine, {{0, 38, 0, 0}, {0.25, 48, 0, 0}, {0.5, 38, 0, 0}})
        .Euler(kLUpperArm, {{0, -40, 0, 8}, {0.25, -48, 0, 8}, {0.5, -40, 0, 8}})
        .Euler(kRUpperArm, {{0, -40, 0, -8}, {0.25, -48, 0, -8}, {0.5, -40, 0, -8}})
        .Hold(kLLowerArm, 0, 0, 0)
        .Hold(kRLowerArm, 0, 0, 0)
        .Hold(kHead, -20, 0, 0);

    // Lying on the back along the figure's forward axis (head at -z), breathing.
    states.emplace_back("BenchLieDown", 4.0, true);
    states.back()
        .Move(kHips, {{0, 0, 0.12, 0}})
        .Hold(kHips, -90, 0, 0)
        .Euler(kSpine, Breath(4.0, 0, 1.5))
        .Hold(kLUpperArm, 0, 0, -8)
        .Hold(kRUpperArm, 0, 0, 8)
        .Hold(kLLowerArm, -10, 0, 0)
        .Hold(kRLowerArm, -10, 0, 0)
        .Hold(kLFoot, 60, 0, 0)
        .Hold(kRFoot, 60, 0, 0)
        .Hold(kHead, 10, 0, 0);

    // Seated: thighs ahead, shins hanging, hands on the knees.
    states.emplace_back("BenchSittingIdle", 3.0, true);
    states.back()
        .Move(kHips, {{0, 0, 0.5, 0}})
        .Hold(kLUpperLeg, -90, 0, 0)
        .Hold(kRUpperLeg, -90, 0, 0)
        .Hold(kLLowerLeg, 90, 0, 0)
        .Hold(kRLowerLeg, 90, 0, 0)
        .Euler(kSpine, Breath(3.0, -4))
        .Hold(kLUpperArm, -30, 0, -4)
        .Hold(kRUpperArm, -30, 0, 4)
        .Hold(kLLowerArm, -40, 0, 0)
        .Hold(kRLowerArm, -40, 0, 0);

    // Standing, one arm up and waving, the head turning from side to side.
    states.emplace_back("Gesture_Hand_up_look_around", 2.0, true);
    states.back()
        .Euler(kRUpperArm, {{0, 0, 0, 150}, {0.5, 0, 0, 170}, {1, 0, 0, 150}, {1.5, 0, 0, 170}, {2, 0, 0, 150}})
        .Euler(kRLowerArm, {{0, 0, 0, 10}, {0.5, 0, 0, -10}, {1, 0, 0, 10}, {1.5, 0, 0, -10}, {2, 0, 0, 10}})
        .Euler(kHead, {{0, 0, -35, 0}, {1, 0, 35, 0}, {2, 0, -35, 0}})
        .Hold(kLUpperArm, 0, 0, -5)
        .Euler(kSpine, Breath(2.0));

    // Running: a long stride twice a second, arms pumping, leaning into it.
    states.emplace_back("run", 0.6, true);
    Stride(states.back(), {.length = 0.6,
                           .quarters = {0.15, 0.3, 0.45},
                           .hipsLow = kHipsY - 0.03,
                           .hipsHigh = kHipsY + 0.02,
                           .thighBack = -45,
                           .thighFore = 35,
                           .knee = 20,
                           .kneeLift = 80,
                           .armSwing = 40,
                           .armOut = 6,
                           .forearm = -80,
                           .lean = 12});

    // Climbing a ladder: hands reach up in turn, knees lift opposite.
    states.emplace_back("ClimbUp", 1.0, true);
    states.back()
        .Euler(kLUpperArm, {{0, -150, 0, 0}, {0.5, -110, 0, 0}, {1, -150, 0, 0}})
        .Euler(kRUpperArm, {{0, -110, 0, 0}, {0.5, -150, 0, 0}, {1, -110, 0, 0}})
        .Hold(kLLowerArm, -20, 0, 0)
        .Hold(kRLowerArm, -20, 0, 0)
        .Euler(kLUpperLeg, {{0, -10, 0, 0}, {0.5, -60, 0, 0}, {1, -10, 0, 0}})
        .Euler(kRUpperLeg, {{0, -60, 0, 0}, {0.5, -10, 0, 0}, {1, -60, 0, 0}})
        .Euler(kLLowerLeg, {{0, 10, 0, 0}, {0.5, 70, 0, 0}, {1, 10, 0, 0}})
        .Euler(kRLowerLeg, {{0, 70, 0, 0}, {0.5, 10, 0, 0}, {1, 70, 0, 0}})
        .Hold(kHead, -15, 0, 0);

    // Strolling on the spot while waiting: a small weight shift, arms loose.
    states.emplace_back("IdleWalk", 2.0, true);
    states.back()
        .Euler(kLUpperLeg, {{0, -8, 0, 0}, {1, 8, 0, 0}, {2, -8, 0, 0}})
        .Euler(kRUpperLeg, {{0, 8, 0, 0}, {1, -8, 0, 0}, {2, 8, 0, 0}})
        .Euler(kLUpperArm, {{0, 6, 0, -4}, {1, -6, 0, -4}, {2, 6, 0, -4}})
        .Euler(kRUpperArm, {{0, -6, 0, 4}, {1, 6, 0, 4}, {2, -6, 0, 4}})
        .Euler(kSpine, Breath(2.0, 2));

    // Treading water: upright, arms sweeping out and in, legs kicking slowly.
    states.emplace_back("SwimIdle", 1.5, true);
    states.back()
        .Euler(kLUpperArm, {{0, -30, 0, -60}, {0.75, -30, 0, -20}, {1.5, -30, 0, -60}})
        .Euler(kRUpperArm, {{0, -30, 0, 60}, {0.75, -30, 0, 20}, {1.5, -30, 0, 60}})
        .Euler(kLUpperLeg, {{0, -20, 0, 0}, {0.75, 10, 0, 0}, {1.5, -20, 0, 0}})
        .Euler(kRUpperLeg, {{0, 10, 0, 0}, {0.75, -20, 0, 0}, {1.5, 10, 0, 0}})
        .Hold(kLLowerLeg, 30, 0, 0)
        .Hold(kRLowerLeg, 30, 0, 0)
        .Hold(kHead, -10, 0, 0);
    // Driving: seated, both hands on the steering wheel ahead of the chest (at ten to two on a rim
    // 0.56 ahead of the shoulders and 0.05 below them; see CarCabinWriter). Turning, one hand
    // climbs the rim while the other drops, the body leans into the turn.
    struct Grip {
        double leftX, leftZ, rightX, rightZ, lean;
    };
    auto drive = [&](const char* name, const Grip& g) {
        states.emplace_back(name, 2.0, true);
        states.back()
            .Move(kHips, {{0, 0, 0.5, 0}})
            .Hold(kLUpperLeg, -90, 0, 0)
            .Hold(kRUpperLeg, -90, 0, 0)
            .Hold(kLLowerLeg, 90, 0, 0)
            .Hold(kRLowerLeg, 90, 0, 0)
            .Euler(kSpine, {{0, 0, 0, g.lean}, {1, 1, 0, g.lean}, {2, 0, 0, g.lean}})
            .Hold(kLUpperArm, g.leftX, 0, g.leftZ)
            .Hold(kRUpperArm, g.rightX, 0, g.rightZ)
            .Hold(kLLowerArm, -30, 0, 0)
            .Hold(kRLowerArm, -30, 0, 0)
            .Hold(kHead, 0, 0, -g.lean / 2);
    };
    drive("IdleDrive", {-80.5, 7.6, -80.5, -7.6, 0});
    drive("DriveTurnRight", {-92, 2, -68, -12, -4});
    drive("DriveTurnLeft", {-68, 12, -92, -2, 4});

    return states;
}

}  // namespace

json PersonStates::RigData() {
    json states = json::array();
    for (const State& s : States()) states.push_back(s.Build());
    return {{"layers", json::array({{{"name", "Base Layer"}, {"states", states}}})},
            {"ik", {{"LeftHand", {kLUpperArm, kLLowerArm, kLHand}},
                    {"RightHand", {kRUpperArm, kRLowerArm, kRHand}},
                    {"LeftFoot", {kLUpperLeg, kLLowerLeg, kLFoot}},
                    {"RightFoot", {kRUpperLeg, kRLowerLeg, kRFoot}}}}};
}

std::vector<std::string> PersonStates::Names() {
    std::vector<std::string> names;
    for (const State& s : States()) names.push_back(s.name());
    return names;
}

}  // namespace prefabgen
