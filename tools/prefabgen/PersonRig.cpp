/*
 * Builds person figures as trees of unscaled joints with scaled primitives hung on them, and
 * writes them with the rig data they share. Figure assembles the body from Joint, Part and Limb,
 * taking colours and build from a PersonLook, and points its Animator at kRigPath. The clips in
 * PersonStates find joints by path, so joint names and nesting here must agree with the paths
 * there. PoolGroup refers to figures by template path instead of building them again.
 */
#include "tools/prefabgen/PersonRig.h"

#include "tools/prefabgen/PersonStates.h"
#include "tools/prefabgen/TemplateNode.h"

namespace prefabgen {
namespace {

using json = nlohmann::json;

// A joint: an empty transform, so the part's mesh (its scaled child) never scales the joints below.
TemplateNode Joint(const std::string& name, Vec3 at) {
    TemplateNode j(name);
    j.Position(at);
    return j;
}

// A coloured primitive centred at `centre` in its joint's space. Meshes are leaves, so their scale
// reaches nothing else.
TemplateNode Part(const std::string& name, const std::string& colour, Vec3 centre, Vec3 size,
                  const std::string& primitive = "Cube") {
    TemplateNode n(name);
    n.Position(centre).Scale(size).Mesh(primitive, "", colour);
    return n;
}

// Upper part, lower part and end joint of a limb hanging down (-y) from its root.
TemplateNode Limb(const std::string& side, bool arm, const PersonLook& look, double x, double y) {
    // These names form the paths used by the clips and by kLeftHand and kRightHand, e.g. "Left"
    // with `arm` set gives LeftUpperArm/LeftLowerArm/LeftHand.
    const std::string upperName = side + (arm ? "UpperArm" : "UpperLeg");
    const std::string lowerName = side + (arm ? "LowerArm" : "LowerLeg");
    const std::string endName = side + (arm ? "Hand" : "Foot");
    const double upperLen = arm ? 0.3 : 0.44, lowerLen = arm ? 0.27 : 0.42;
    const double upperW = arm ? 0.1 : (look.female ? 0.13 : 0.15), lowerW = arm ? 0.085 : 0.12;
    const std::string& upperColour = arm ? look.shirt : look.trousers;
    // Female figures get bare forearms; the others have sleeves down to the hand.
    const std::string& lowerColour = arm ? (look.female ? look.skin : look.shirt) : look.trousers;
    TemplateNode upper = Joint(upperName, {x, y, 0});
    // Centring the mesh half a length down puts its top at the joint, so it swings from there. An
    // arm's upper mesh spans 0 to -0.3, and the lower joint sits at -0.3.
    upper.Child(Part("Mesh", upperColour, {0, -upperLen / 2, 0}, {upperW, upperLen, upperW}));
    TemplateNode lower = Joint(lowerName, {0, -upperLen, 0});
    lower.Child(Part("Mesh", lowerColour, {0, -lowerLen / 2, 0}, {lowerW, lowerLen, lowerW}));
    TemplateNode end = Joint(endName, {0, -lowerLen, 0});
    if (arm) end.Child(Part("Mesh", look.skin, {0, -0.05, 0}, {0.075, 0.1, 0.045}));
    else end.Child(Part("Mesh", look.shoes, {0, -0.03, 0.05}, {0.11, 0.06, 0.25}));
    lower.Child(end);
    upper.Child(lower);
    return upper;
}

}  // namespace

const char* PersonRig::kRigPath = "Rigs/Person";
const char* PersonRig::kHips = "Hips";
const char* PersonRig::kLeftHand = "Hips/Spine/LeftUpperArm/LeftLowerArm/LeftHand";
const char* PersonRig::kRightHand = "Hips/Spine/RightUpperArm/RightLowerArm/RightHand";

// Each name becomes a template path under "People/", shared with the passengers, so it must be
// unique across both tables.
const std::vector<PersonLook>& PersonRig::Looks() {
    static const std::vector<PersonLook> looks = {
        // The patients: everyday clothes.
        {"PatientMan", false, "#3E6FB0", "#2E3440", "#E0B48C", "#3A2A1E", "#1E1E1E", 1.0},
        {"PatientWoman", true, "#C0504D", "#3B3F58", "#F0C8A0", "#6A3E1E", "#4A2A2A", 0.95},
        {"PatientBoy", false, "#E2A33B", "#44546A", "#C8956C", "#1E1A16", "#303030", 0.8},
        {"PatientGrandma", true, "#8064A2", "#5A5A5A", "#EAC6A6", "#C8C8C8", "#3A3A3A", 0.92},
        // The doctors: white coat, green trousers.
        {"Doctor", false, "#F4F4F2", "#2F8F6F", "#D9A884", "#2A2018", "#F4F4F2", 1.02},
        {"DoctorWoman", true, "#F4F4F2", "#2F8F6F", "#F0C8A0", "#3A2416", "#F4F4F2", 0.96},
        // The bystanders at an accident.
        {"BystanderMan", false, "#5B8C3A", "#3C3C46", "#B98560", "#16120E", "#2A2A2A", 1.0},
        {"BystanderWoman", true, "#D9884A", "#2C4A6E", "#F2CDA8", "#A0602A", "#5A2A1A", 0.96},
        // The driver in every car's cabin.
        {"Driver", false, "#2D5F8A", "#30343C", "#D9A884", "#2A2018", "#1E1E1E", 1.0},
    };
    return looks;
}

// Each name must also be in Looks, because PoolGroup instances "People/<name>" and WriteAll writes
// only the figures listed there.
std::vector<std::string> PersonRig::PatientPool() { return {"PatientMan", "PatientWoman", "PatientBoy", "PatientGrandma"}; }

json PersonRig::Figure(const PersonLook& look) {
    TemplateNode root(look.name);
    // Height scales the root alone, so the same clip positions fit every figure: at 0.8 the hips'
    // 0.97 becomes 0.776.
    root.Scale({look.height, look.height, look.height});
    const double shoulderW = look.female ? 0.2 : 0.23;
    // Repeated as kHipsY in PersonStates; change both together. The foot joint ends up at 0.97 -
    // 0.06 - 0.44 - 0.42 = 0.05, which brings the shoe down to about the ground.
    TemplateNode hips = Joint("Hips", {0, 0.97, 0});
    hips.Child(Part("Mesh", look.trousers, {0, 0, 0}, {look.female ? 0.34 : 0.32, 0.2, 0.2}));
    if (look.female) hips.Child(Part("Skirt", look.trousers, {0, -0.16, 0}, {0.38, 0.3, 0.24}));
    TemplateNode spine = Joint("Spine", {0, 0.1, 0});
    // The torso is narrower than the shoulder span so that it just overlaps the arms: with 0.23 it
    // is 0.4 wide and ends at 0.2, while the arm's inner side is at 0.18.
    spine.Child(Part("Mesh", look.shirt, {0, 0.26, 0}, {shoulderW * 2 - 0.06, 0.5, 0.22}));
    TemplateNode head = Joint("Head", {0, 0.58, 0});
    head.Child(Part("Mesh", look.skin, {0, 0.12, 0.01}, {0.2, 0.24, 0.22}, "Sphere"));
    head.Child(Part("Hair", look.hair, {0, 0.2, -0.02}, {0.22, 0.1, 0.23}));
    if (look.female) head.Child(Part("LongHair", look.hair, {0, 0.06, -0.1}, {0.22, 0.3, 0.06}));
    spine.Child(head);
    // Left is -x. Arms hang from the spine and follow its lean; legs hang from the hips and don't.
    spine.Child(Limb("Left", true, look, -shoulderW, 0.48));
    spine.Child(Limb("Right", true, look, shoulderW, 0.48));
    hips.Child(spine);
    hips.Child(Limb("Left", false, look, -0.09, -0.06));
    hips.Child(Limb("Right", false, look, 0.09, -0.06));
    root.Child(hips);
    root.Component("Animator", {{"controller", kRigPath}});
    return root.json();
}

json PersonRig::PoolGroup() {
    TemplateNode group("PatientPool");
    for (const std::string& name : PatientPool()) {
        TemplateNode figure(name);
        figure.Instance("People/" + name).Active(false);
        group.Child(figure);
    }
    return group.json();
}

bool PersonRig::WriteAll(const assetgen::OutputFolder& out, std::string& error) {
    // The Animator names the rig without the extension, which is added only for the file. The
    // first failed write ends the run, and files already written stay.
    if (!out.Write(std::string(kRigPath) + ".json", PersonStates::RigData().dump(1), error)) return false;
    for (const PersonLook& look : Looks())
        if (!out.Write("People/" + look.name + ".json", Figure(look).dump(1), error)) return false;
    return out.Write("People/PatientPool.json", PoolGroup().dump(1), error);
}

}  // namespace prefabgen
