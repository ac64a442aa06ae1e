#include "tools/prefabgen/VehicleModelWriter.h"

#include <array>

#include "tools/prefabgen/TemplateNode.h"
#include "tools/prefabgen/VehicleShape.h"

namespace prefabgen {
namespace {

using json = nlohmann::json;

const char* kGlass = "Materials/Vehicles/Glass";
const char* kTrim = "Materials/Vehicles/Trim";
const char* kHeadlight = "Materials/Vehicles/Headlight";
const char* kTaillight = "Materials/Vehicles/Taillight";
const char* kBeaconRed = "Materials/Vehicles/BeaconRed";
const char* kBeaconBlue = "Materials/Vehicles/BeaconBlue";
const char* kWhite = "Materials/Vehicles/White";

// A box part from its extent in the vehicle's frame (x across, y up, z forward).
TemplateNode Box(const std::string& name, const std::string& material, Vec3 centre, Vec3 size) {
    TemplateNode n(name);
    n.Position(centre).Scale(size).Mesh("Cube", material);
    return n;
}

struct WheelSpot {
    const char* name;
    double side;   // -1 left, +1 right
    double along;  // +1 front, -1 rear
};
constexpr std::array<WheelSpot, 4> kWheels = {{{"FL", -1, 1}, {"FR", 1, 1}, {"RL", -1, -1}, {"RR", 1, -1}}};

TemplateNode CarBody(const VehicleShape& s, const std::string& body) {
    TemplateNode visual("Body");
    const double bodyH = s.bodyTop - s.bodyBottom;
    visual.Child(Box("Lower", body, {0, s.bodyBottom + bodyH / 2, 0}, {s.width, bodyH, s.length}));
    const double front = s.length / 2, rear = -s.length / 2;
    if (s.bus) {
        visual.Child(Box("Windows", kGlass, {0, s.bodyTop - 0.75, 0.2}, {s.width + 0.02, 0.8, s.length - 1.2}));
        visual.Child(Box("Windscreen", kGlass, {0, s.bodyTop - 0.9, front - 0.05}, {s.width - 0.3, 1.3, 0.12}));
        visual.Child(Box("Roof", kTrim, {0, s.bodyTop + 0.05, 0}, {s.width - 0.2, 0.1, s.length - 0.6}));
    } else {
        const double cabinH = s.cabinTop - s.bodyTop;
        const double cabinW = s.width - 2 * s.cabinInset;
        visual.Child(Box("Cabin", body, {0, s.bodyTop + cabinH / 2, s.cabinOffset}, {cabinW, cabinH, s.cabinLength}));
        visual.Child(Box("Glass", kGlass, {0, s.bodyTop + cabinH * 0.55, s.cabinOffset},
                         {cabinW + 0.02, cabinH * 0.6, s.cabinLength * 0.92}));
        if (s.boxBody) {
            const double boxFront = s.cabinOffset - s.cabinLength / 2 - 0.05;
            const double boxLen = boxFront - rear - 0.1;
            const double boxH = s.boxTop - s.bodyTop;
            visual.Child(Box("Box", s.ladder ? body : kWhite, {0, s.bodyTop + boxH / 2, rear + 0.1 + boxLen / 2},
                             {s.width, boxH, boxLen}));
            if (s.redCross) {
                for (double side : {-1.0, 1.0}) {
                    double x = side * (s.width / 2 + 0.01);
                    double y = s.bodyTop + boxH * 0.55, z = rear + 0.1 + boxLen / 2;
                    visual.Child(Box(side < 0 ? "CrossL1" : "CrossR1", kTaillight, {x, y, z}, {0.02, 0.7, 0.22}));
                    visual.Child(Box(side < 0 ? "CrossL2" : "CrossR2", kTaillight, {x, y, z}, {0.02, 0.22, 0.7}));
                }
            }
            if (s.ladder)
                visual.Child(Box("Ladder", kWhite, {0, s.boxTop + 0.15, rear + 0.1 + boxLen / 2},
                                 {0.7, 0.12, boxLen + 1.2}));
        }
        if (s.cargoBed) {
            const double bedFront = s.cabinOffset - s.cabinLength / 2;
            const double bedLen = bedFront - rear;
            for (double side : {-1.0, 1.0})
                visual.Child(Box(side < 0 ? "BedL" : "BedR", body, {side * (s.width / 2 - 0.05), s.bodyTop + 0.2,
                                                                    rear + bedLen / 2}, {0.1, 0.4, bedLen}));
            visual.Child(Box("Tailgate", body, {0, s.bodyTop + 0.2, rear + 0.05}, {s.width, 0.4, 0.1}));
        }
        if (s.spoiler) {
            visual.Child(Box("Spoiler", kTrim, {0, s.bodyTop + 0.25, rear + 0.25}, {s.width - 0.2, 0.06, 0.35}));
            visual.Child(Box("SpoilerPost", kTrim, {0, s.bodyTop + 0.12, rear + 0.25}, {0.6, 0.2, 0.08}));
        }
        if (s.roofRack)
            visual.Child(Box("RoofRack", kTrim, {0, s.cabinTop + 0.08, s.cabinOffset}, {cabinW - 0.1, 0.1,
                                                                                          s.cabinLength - 0.3}));
        if (s.lightBar) {
            const double roof = s.boxBody && !s.ladder ? std::max(s.cabinTop, s.bodyTop) : s.cabinTop;
            const double z = s.cabinOffset;
            visual.Child(Box("BeaconLeft", kBeaconRed, {-0.3, roof + 0.08, z}, {0.5, 0.16, 0.25}));
            visual.Child(Box("BeaconRight", kBeaconBlue, {0.3, roof + 0.08, z}, {0.5, 0.16, 0.25}));
        }
    }
    // Bumpers and lamps front and back.
    visual.Child(Box("BumperFront", kTrim, {0, s.bodyBottom + 0.12, front + 0.04}, {s.width + 0.04, 0.24, 0.12}));
    visual.Child(Box("BumperRear", kTrim, {0, s.bodyBottom + 0.12, rear - 0.04}, {s.width + 0.04, 0.24, 0.12}));
    const double lampY = s.bodyBottom + (s.bus ? 0.6 : 0.4);
    for (double side : {-1.0, 1.0}) {
        const double x = side * (s.width / 2 - 0.28);
        TemplateNode head = Box(side < 0 ? "HeadlightL" : "HeadlightR", kHeadlight, {x, lampY, front + 0.01},
                                {0.36, 0.16, 0.04});
        head.Component("CarLight", {{"lightType", 0}});
        TemplateNode tail = Box(side < 0 ? "TaillightL" : "TaillightR", kTaillight, {x, lampY, rear - 0.01},
                                {0.32, 0.14, 0.04});
        tail.Component("CarLight", {{"lightType", 1}});
        visual.Child(head).Child(tail);
    }
    return visual;
}

}  // namespace

json VehicleModelWriter::Car(const assetgen::VehicleRow& row) {
    const VehicleShape s = VehicleShape::For(row.body);
    const std::string& key = row.key;
    TemplateNode root(key);
    root.Tag("Player");

    root.Child(CarBody(s, BodyMaterial(key)));

    // One box collider over the lower body and one over the cabin: they join the root's body.
    // Triggers that react to the player test the touching collider's own object, so each body
    // collider carries the player's tag as the root does.
    TemplateNode colliders("Colliders");
    const double lowerH = s.bodyTop - s.bodyBottom;
    TemplateNode lower("Lower");
    lower.Tag("Player").Position({0, s.bodyBottom + lowerH / 2, 0})
        .Component("BoxCollider", {{"size", TemplateNode::Array({s.width, lowerH, s.length})}});
    colliders.Child(lower);
    const double top = s.bus ? s.bodyTop : (s.boxBody ? std::max(s.boxTop, s.cabinTop) : s.cabinTop);
    if (top > s.bodyTop + 0.05) {
        TemplateNode upper("Upper");
        upper.Tag("Player");
        const double len = s.boxBody ? s.length - 0.5 : s.cabinLength;
        const double z = s.boxBody ? -0.25 : s.cabinOffset;
        upper.Position({0, (s.bodyTop + top) / 2, z})
            .Component("BoxCollider", {{"size", TemplateNode::Array({s.width - 0.1, top - s.bodyTop, len})}});
        colliders.Child(upper);
    }
    root.Child(colliders);

    // Wheel colliders carry the body; the wheel models follow their poses.
    const double suspension = 0.2;
    TemplateNode wheelColliders("WheelColliders"), wheelModels("Wheels");
    for (const WheelSpot& w : kWheels) {
        const Vec3 spot{w.side * s.track / 2, s.wheelRadius + suspension * 0.5, w.along * s.wheelbase / 2};
        TemplateNode wc(w.name);
        wc.Position(spot).Component("WheelCollider", {
            {"radius", s.wheelRadius},
            {"suspensionDistance", suspension},
            {"mass", 20 + s.mass / 200},
            {"suspensionSpring", {{"spring", s.mass * 22}, {"damper", s.mass * 1.8}, {"targetPosition", 0.5}}},
            {"forwardFriction", {{"extremumSlip", 0.4}, {"extremumValue", 1.0}, {"asymptoteSlip", 0.8},
                                 {"asymptoteValue", 0.5}, {"stiffness", 1.0}}},
            {"sidewaysFriction", {{"extremumSlip", 0.2}, {"extremumValue", 1.0}, {"asymptoteSlip", 0.5},
                                  {"asymptoteValue", 0.75}, {"stiffness", 1.0}}}});
        wheelColliders.Child(wc);

        TemplateNode model(w.name);
        model.Position({spot.x, s.wheelRadius, spot.z});
        TemplateNode tyre("Tyre");
        tyre.Rotation({0, 0, 90})
            .Scale({s.wheelRadius * 2, s.wheelWidth / 2, s.wheelRadius * 2})
            .Mesh("Cylinder", WheelMaterial(key));
        model.Child(tyre);
        wheelModels.Child(model);
    }
    root.Child(wheelColliders);
    root.Child(wheelModels);

    // The parking probe: the footprint the parking zones test against.
    TemplateNode probe("ParkCube");
    probe.Position({0, s.bodyBottom + lowerH / 2, 0})
        .Component("BoxCollider", {{"isTrigger", true},
                                   {"size", TemplateNode::Array({s.width * 0.9, lowerH, s.length * 0.92})}});
    root.Child(probe);

    // The traffic's volume: spawn points it reaches may create a traffic car, and traffic cars
    // leaving it remove themselves. Untagged, so zones and finish lines never take it for the car.
    TemplateNode trafficVolume("CarMainTrigger");
    trafficVolume.Component("BoxCollider", {{"isTrigger", true}, {"size", TemplateNode::Array({110, 16, 110})}});
    root.Child(trafficVolume);

    TemplateNode lights("Lights");
    for (double side : {-1.0, 1.0}) {
        TemplateNode lamp(side < 0 ? "HeadlampL" : "HeadlampR");
        lamp.Position({side * (s.width / 2 - 0.28), s.bodyBottom + 0.4, s.length / 2 + 0.1})
            .Component("Light", {{"type", 0}, {"color", "#FFF4D6"}, {"intensity", 1.2}, {"range", 25}});
        lamp.Active(false);
        lights.Child(lamp);
    }
    root.Child(lights);
    root.Child(TemplateNode("All Audio Sources"));

    std::string fl = key + "/WheelColliders/FL", fr = key + "/WheelColliders/FR";
    std::string rl = key + "/WheelColliders/RL", rr = key + "/WheelColliders/RR";
    // Interpolated: the physics steps at 50 Hz, the car is drawn and followed at the display's rate.
    root.Component("Rigidbody", {{"mass", s.mass}, {"drag", 0.02}, {"angularDrag", 0.4}, {"interpolation", 1},
                                 {"centerOfMass", TemplateNode::Array({0, s.bodyBottom + 0.1, 0})}});
    root.Component("CarController", {
        {"FrontLeftWheelCollider", TemplateNode::Ref(fl, "WheelCollider")},
        {"FrontRightWheelCollider", TemplateNode::Ref(fr, "WheelCollider")},
        {"RearLeftWheelCollider", TemplateNode::Ref(rl, "WheelCollider")},
        {"RearRightWheelCollider", TemplateNode::Ref(rr, "WheelCollider")},
        {"FrontLeftWheelTransform", TemplateNode::Ref(key + "/Wheels/FL")},
        {"FrontRightWheelTransform", TemplateNode::Ref(key + "/Wheels/FR")},
        {"RearLeftWheelTransform", TemplateNode::Ref(key + "/Wheels/RL")},
        {"RearRightWheelTransform", TemplateNode::Ref(key + "/Wheels/RR")},
        {"maxspeed", row.speed},
        {"steerAngle", row.handl},
        {"engineClipIdle", "Sounds/EngineIdle"},
        {"engineClipRunning", "Sounds/EngineRev"},
        {"skidClip", "Sounds/Skid"}});
    root.Component("PartyBus", {{"body", BodyMaterial(key)}, {"wheel", WheelMaterial(key)}, {"CarName", key}});
    root.Component("CarComponent");
    root.Component("MiniMapPoint", {{"type", 0}, {"pointSptite", "UI/MiniMapPlayer"}, {"width", 28}, {"height", 28}});
    // The cockpit: makes the on-screen driving panel when the car is built.
    root.Component("CarMachineCtrl");
    return root.json();
}

json VehicleModelWriter::Helicopter(const assetgen::VehicleRow& row) {
    const std::string& key = row.key;
    const std::string body = BodyMaterial(key);
    TemplateNode root(key);
    root.Tag("Player").Position({0, 0, 0});
    TemplateNode visual("Body");
    TemplateNode cabin("Cabin");
    cabin.Position({0, 1.4, 0.3}).Scale({2.0, 1.8, 3.2}).Mesh("Sphere", body);
    visual.Child(cabin);
    visual.Child(Box("Canopy", kGlass, {0, 1.7, 1.3}, {1.5, 0.9, 1.2}));
    visual.Child(Box("TailBoom", body, {0, 1.6, -3.2}, {0.35, 0.35, 4.2}));
    visual.Child(Box("TailFin", body, {0, 2.2, -5.1}, {0.12, 1.2, 0.6}));
    for (double side : {-1.0, 1.0})
        visual.Child(Box(side < 0 ? "SkidL" : "SkidR", kTrim, {side * 0.9, 0.1, 0.3}, {0.12, 0.12, 3.6}));
    TemplateNode rotor("Rotor");
    rotor.Position({0, 2.55, 0.2});
    rotor.Child(Box("BladeA", kTrim, {0, 0, 0}, {9.0, 0.06, 0.35}));
    rotor.Child(Box("BladeB", kTrim, {0, 0, 0}, {0.35, 0.06, 9.0}));
    visual.Child(rotor);
    root.Child(visual);
    TemplateNode collider("Collider");
    collider.Tag("Player").Position({0, 1.3, -0.5}).Component("BoxCollider", {{"size", TemplateNode::Array({2.2, 2.4, 6.0})}});
    root.Child(collider);
    root.Child(TemplateNode("All Audio Sources"));
    root.Component("Helicopter");
    root.Component("HelicopterDataLoad", {{"id", key}, {"bodyMat", body}});
    return root.json();
}

bool VehicleModelWriter::WriteAll(const assetgen::ContentTables& tables, const assetgen::OutputFolder& out,
                                  std::string& error) {
    const json shared = {
        {"Glass", {{"color", "#22344A"}, {"floats", {{"_Glossiness", 0.9}}}}},
        {"Trim", {{"color", "#2B2B2E"}}},
        {"White", {{"color", "#F2F2F0"}}},
        {"Headlight", {{"color", "#FFF6D8"}, {"colors", {{"_EmissionColor", "#FFF0C0"}}}}},
        {"Taillight", {{"color", "#C01818"}, {"colors", {{"_EmissionColor", "#600000"}}}}},
        {"BeaconRed", {{"color", "#E02020"}, {"colors", {{"_EmissionColor", "#A00000"}}}}},
        {"BeaconBlue", {{"color", "#2050F0"}, {"colors", {{"_EmissionColor", "#0020A0"}}}}}};
    for (auto it = shared.begin(); it != shared.end(); ++it)
        if (!out.Write("Materials/Vehicles/" + it.key() + ".json", it.value().dump(1), error)) return false;

    for (const assetgen::VehicleRow& row : tables.vehicles) {
        const bool car = row.vehicleClass == assetgen::VehicleClass::Car;
        const std::string paint = assetgen::ContentTables::ItemKey(row.key, assetgen::ItemKind::Paint, 1);
        json bodyMat = {{"mainTexture", "CarTex/" + paint}};
        if (!out.Write(BodyMaterial(row.key) + ".json", bodyMat.dump(1), error)) return false;
        if (car) {
            const std::string wheel = assetgen::ContentTables::ItemKey(row.key, assetgen::ItemKind::Wheel, 1);
            json wheelMat = {{"mainTexture", "CarTex/" + wheel}};
            if (!out.Write(WheelMaterial(row.key) + ".json", wheelMat.dump(1), error)) return false;
        }
        const json model = car ? Car(row) : Helicopter(row);
        if (!out.Write(std::string(car ? "Car/" : "Plane/") + row.key + ".json", model.dump(1), error)) return false;
    }
    return true;
}

}  // namespace prefabgen
