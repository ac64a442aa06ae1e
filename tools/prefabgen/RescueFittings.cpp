#include "tools/prefabgen/RescueFittings.h"

#include <algorithm>

#include "tools/prefabgen/PersonRig.h"

namespace prefabgen {
namespace {

using json = nlohmann::json;

const char* kWhite = "Materials/Vehicles/White";
const char* kTrim = "Materials/Vehicles/Trim";

TemplateNode Box(const std::string& name, const std::string& material, Vec3 centre, Vec3 size) {
    TemplateNode n(name);
    n.Position(centre).Scale(size).Mesh("Cube", material);
    return n;
}

// The stretcher: frame, mattress, four legs on wheels and two raised handles at its +z end, where
// the doctor stands. The patient's spot lies on the mattress, the patient's head towards -z.
TemplateNode Stretcher() {
    TemplateNode danjia("Danjia");
    danjia.Child(Box("Frame", kTrim, {0, 0.78, 0}, {0.62, 0.06, 2.0}));
    danjia.Child(Box("Mattress", kWhite, {0, 0.84, 0}, {0.58, 0.08, 1.9}));
    for (double x : {-0.26, 0.26})
        for (double z : {-0.85, 0.85}) {
            const std::string name = std::string(x < 0 ? "L" : "R") + (z < 0 ? "Rear" : "Front");
            danjia.Child(Box("Leg" + name, kTrim, {x, 0.42, z}, {0.04, 0.7, 0.04}));
            TemplateNode wheel("Wheel" + name);
            wheel.Position({x, 0.06, z}).Rotation({0, 0, 90}).Scale({0.12, 0.03, 0.12}).Mesh("Cylinder", kTrim);
            danjia.Child(wheel);
        }
    for (double x : {-0.25, 0.25}) {
        // Named from the pusher's side: standing at +z facing the stretcher, his left is +x.
        const std::string side = x > 0 ? "Left" : "Right";
        danjia.Child(Box(side + "Post", kTrim, {x, 0.95, 1.02}, {0.04, 0.3, 0.04}));
        TemplateNode handle(side + "Handle");
        // The handle's rotation is the hand's: palm down, fingers along the handle.
        handle.Position({x, 1.1, 1.08});
        handle.Child(Box("Grip", kTrim, {0, 0, 0}, {0.05, 0.05, 0.16}));
        danjia.Child(handle);
    }
    TemplateNode spot("PatientPos");
    spot.Position({0, 0.88, 0.05});
    danjia.Child(spot);
    return danjia;
}

}  // namespace

void RescueFittings::Car(TemplateNode& root, const VehicleShape& s, const std::string& key, const std::string& bodyPath) {
    // The first-person view's camera target, one rig offset below the eyes the cockpit's cabin is
    // laid out for (the view "CameraCar3" lifts the camera 1.2 above it and 0.3 ahead).
    const double eye = std::max(1.2, s.bodyTop + 0.25);
    TemplateNode target("FristTarget");
    target.Position({0, eye - 1.2, 0});
    root.Child(target);
    // The first-person body is the cabin node "fristBody" the cockpit writer adds to every car.
    json fields = {{"CarBody", TemplateNode::Ref(bodyPath)},
                   {"fristBody", TemplateNode::Ref(key + "/fristBody")},
                   {"fristTarget", TemplateNode::Ref(key + "/FristTarget")}};
    if (s.redCross) {
        // The beacon on the roof: a red glow that pulses while the siren is on.
        TemplateNode beacon("Beacon");
        beacon.Position({0, (s.boxBody ? s.boxTop : s.cabinTop) + 0.25, s.length / 2 - 1.0})
            .Component("LensFlare", {{"brightness", 1.0}, {"color", "#FF3B30"}, {"size", 1.6}})
            .Component("AmbulanceLight", {{"speed", 4.0}});
        root.Child(beacon);

        // The stretcher cut-scene: beside the car's left flank, in view of "CameraDanjia", the
        // doctor pushing the stretcher towards the rear doors.
        const std::string group = key + "/DoctorAndDanjia";
        TemplateNode scene("DoctorAndDanjia");
        scene.Active(false).Position({-(s.width / 2 + 1.1), 0, 0.4}).Rotation({0, 180, 0});
        scene.Child(Stretcher());
        TemplateNode doctor("Doctor");
        doctor.Instance("People/Doctor").Position({0, 0, 1.45}).Rotation({0, 180, 0});
        doctor.Component("DoctorShoveCar", {{"animator", TemplateNode::Ref(group + "/Doctor", "Animator")},
                                            {"leftpos", TemplateNode::Ref(group + "/Danjia/LeftHandle")},
                                            {"rightpos", TemplateNode::Ref(group + "/Danjia/RightHandle")}});
        scene.Child(doctor);
        root.Child(scene);
        fields["ambulanceAudio"] = "Sounds/Siren";
        fields["DoctorAndDanjia"] = TemplateNode::Ref(group);
        fields["patientpos"] = TemplateNode::Ref(group + "/Danjia/PatientPos");
        fields["doctoranim"] = TemplateNode::Ref(group + "/Doctor", "Animator");
    }
    root.Component("CarComponent", fields);
}

void RescueFittings::Helicopter(TemplateNode& root, const std::string& key, double floor, double halfWidth) {
    // The rope ladder under the cabin; its rails rise while the patient is taken in.
    TemplateNode ladder("Ladder");
    ladder.Active(false).Position({0, floor, 0});
    TemplateNode rails("Rails");
    rails.Position({0.6, -1.5, 0.3});
    rails.Child(Box("Mesh", kWhite, {0, 0, 0}, {0.3, 3, 0.1}));
    ladder.Child(rails);
    ladder.Component("Animator", {{"controller", "Rigs/Ladder"}});
    ladder.Component("LadderContro", {{"ladderAnimator", TemplateNode::Ref(key + "/Ladder", "Animator")}});
    root.Child(ladder);
    // The doctor and the lifted patient in the open door on the cabin's left side; one figure per
    // patient of the pool, shown one at a time.
    const double door = -(halfWidth + 0.2);
    TemplateNode doctor("Doctor");
    doctor.Instance("People/Doctor").Active(false).Position({door, floor + 0.12, 0.8}).Rotation({0, -90, 0});
    root.Child(doctor);
    TemplateNode figures("Patients");
    figures.Position({door, floor + 0.12, -0.1}).Rotation({0, -90, 0});
    json patients = json::array();
    for (const std::string& name : PersonRig::PatientPool()) {
        TemplateNode figure(name);
        figure.Instance("People/" + name).Active(false);
        figures.Child(figure);
        patients.push_back(TemplateNode::Ref(key + "/Patients/" + name));
    }
    root.Child(figures);
    root.Component("HelicopterComponent", {{"Ladderanim", TemplateNode::Ref(key + "/Ladder", "Animator")},
                                           {"doctor", TemplateNode::Ref(key + "/Doctor")},
                                           {"patients", patients}});
}

}  // namespace prefabgen
