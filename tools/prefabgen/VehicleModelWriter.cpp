/*
 * Generates the template files for the player's cars and helicopters, with the materials, effects
 * and garage copies that go with them. WriteAll drives it: per table row it writes the materials,
 * builds one model as JSON, saves it, and derives the garage copy by stripping that same model.
 * Cars take their dimensions from a VehicleShape and helicopters from a built-in table of looks,
 * and nearly all positions are computed from those. Components find other nodes through path
 * strings beginning with the vehicle's key, so renaming or moving a node means changing the paths
 * too. Cabin, rescue fittings and wheel sensors come from other writers, called once the basic
 * parts exist.
 */
#include "tools/prefabgen/VehicleModelWriter.h"

#include <array>
#include <functional>
#include <set>

#include "tools/prefabgen/CarCabinWriter.h"
#include "tools/prefabgen/RescueFittings.h"
#include "tools/prefabgen/TemplateNode.h"
#include "tools/prefabgen/VehicleShape.h"
#include "tools/prefabgen/WheelSensors.h"

namespace prefabgen {
namespace {

using json = nlohmann::json;

// These seven paths must match the names in WriteAll's `shared` table, which writes the material
// files behind them.
const char* kGlass = "Materials/Vehicles/Glass";
const char* kTrim = "Materials/Vehicles/Trim";
const char* kHeadlight = "Materials/Vehicles/Headlight";
const char* kTaillight = "Materials/Vehicles/Taillight";
const char* kBeaconRed = "Materials/Vehicles/BeaconRed";
const char* kBeaconBlue = "Materials/Vehicles/BeaconBlue";
const char* kWhite = "Materials/Vehicles/White";

// The boarding path on a vehicle's "ParkCube" probe: one point a node, walked in order, the last
// the top of the climb.
void AddBoardingPath(TemplateNode& probe, const std::string& key, const std::vector<std::array<double, 3>>& points) {
    // The references assume the probe is named "ParkCube" and hangs directly under the root `key`.
    // The point positions are in the probe's own frame, so callers subtract the probe's height.
    json list = json::array();
    for (size_t i = 0; i < points.size(); ++i) {
        const std::string name = "BoardPath" + std::to_string(i);
        TemplateNode point(name);
        point.Position({points[i][0], points[i][1], points[i][2]});
        probe.Child(point);
        list.push_back(TemplateNode::Ref(key + "/ParkCube/" + name));
    }
    probe.Component("BusRoadInfo", {{"list", list}});
}

// A box part from its extent in the vehicle's frame (x across, y up, z forward).
TemplateNode Box(const std::string& name, const std::string& material, Vec3 centre, Vec3 size) {
    // The cube mesh is one unit wide, so the scale is the size in metres. No collider is added;
    // those are built separately with simpler shapes.
    TemplateNode n(name);
    n.Position(centre).Scale(size).Mesh("Cube", material);
    return n;
}

// One table serves both the wheel colliders and the wheel models, so the two sets get the same
// names, and the controller's references rely on these names.
struct WheelSpot {
    const char* name;
    double side;   // -1 left, +1 right
    double along;  // +1 front, -1 rear
};
constexpr std::array<WheelSpot, 4> kWheels = {{{"FL", -1, 1}, {"FR", 1, 1}, {"RL", -1, -1}, {"RR", 1, -1}}};

TemplateNode CarBody(const VehicleShape& s, const std::string& body) {
    TemplateNode visual("Body");
    // The root's y = 0 is where the tyres touch the ground, and the shape's heights are measured
    // from there.
    const double bodyH = s.bodyTop - s.bodyBottom;
    visual.Child(Box("Lower", body, {0, s.bodyBottom + bodyH / 2, 0}, {s.width, bodyH, s.length}));
    const double front = s.length / 2, rear = -s.length / 2;
    // A bus is one tall body with glass laid over it. The cabin, box, cargo bed, spoiler, rack and
    // light bar belong to the other branch, so their flags have no effect on a bus.
    if (s.bus) {
        // The 2 cm of extra width lets the glass stand 1 cm proud on each side; flush faces would
        // flicker.
        visual.Child(Box("Windows", kGlass, {0, s.bodyTop - 0.75, 0.2}, {s.width + 0.02, 0.8, s.length - 1.2}));
        visual.Child(Box("Windscreen", kGlass, {0, s.bodyTop - 0.9, front - 0.05}, {s.width - 0.3, 1.3, 0.12}));
        visual.Child(Box("Roof", kTrim, {0, s.bodyTop + 0.05, 0}, {s.width - 0.2, 0.1, s.length - 0.6}));
    } else {
        const double cabinH = s.cabinTop - s.bodyTop;
        const double cabinW = s.width - 2 * s.cabinInset;
        visual.Child(Box("Cabin", body, {0, s.bodyTop + cabinH / 2, s.cabinOffset}, {cabinW, cabinH, s.cabinLength}));
        // The glass band covers 25 to 85 percent of the cabin's height: centred at 55 percent and
        // 60 percent tall. Its ends stay inside the painted cabin, so it shows at the sides.
        visual.Child(Box("Glass", kGlass, {0, s.bodyTop + cabinH * 0.55, s.cabinOffset},
                         {cabinW + 0.02, cabinH * 0.6, s.cabinLength * 0.92}));
        if (s.boxBody) {
            // The box begins 5 cm behind the cabin and stops 10 cm before the rear. With a length
            // of 6, a cabin 2 long and an offset of 1.5, it runs from -2.9 to 0.45, which is 3.35
            // m.
            const double boxFront = s.cabinOffset - s.cabinLength / 2 - 0.05;
            const double boxLen = boxFront - rear - 0.1;
            const double boxH = s.boxTop - s.bodyTop;
            visual.Child(Box("Box", s.ladder ? body : kWhite, {0, s.bodyTop + boxH / 2, rear + 0.1 + boxLen / 2},
                             {s.width, boxH, boxLen}));
            if (s.redCross) {
                // Each cross is two thin bars sharing a centre, one upright and one lying along
                // the vehicle. Centred 1 cm outside the panel and 2 cm thick, they lie against it
                // without sinking in.
                for (double side : {-1.0, 1.0}) {
                    double x = side * (s.width / 2 + 0.01);
                    double y = s.bodyTop + boxH * 0.55, z = rear + 0.1 + boxLen / 2;
                    visual.Child(Box(side < 0 ? "CrossL1" : "CrossR1", kTaillight, {x, y, z}, {0.02, 0.7, 0.22}));
                    visual.Child(Box(side < 0 ? "CrossL2" : "CrossR2", kTaillight, {x, y, z}, {0.02, 0.22, 0.7}));
                }
            }
            // The ladder is 1.2 m longer than the box, so it overhangs by 0.6 m at both ends.
            if (s.ladder)
                visual.Child(Box("Ladder", kWhite, {0, s.boxTop + 0.15, rear + 0.1 + boxLen / 2},
                                 {0.7, 0.12, boxLen + 1.2}));
        }
        if (s.cargoBed) {
            // The bed uses all the space from the cabin's back to the rear. Its walls are 0.1
            // thick and centred 5 cm inside the edge, so their outer faces are flush with the
            // body.
            const double bedFront = s.cabinOffset - s.cabinLength / 2;
            const double bedLen = bedFront - rear;
            for (double side : {-1.0, 1.0})
                visual.Child(Box(side < 0 ? "BedL" : "BedR", body, {side * (s.width / 2 - 0.05), s.bodyTop + 0.2,
                                                                    rear + bedLen / 2}, {0.1, 0.4, bedLen}));
            visual.Child(Box("Tailgate", body, {0, s.bodyTop + 0.2, rear + 0.05}, {s.width, 0.4, 0.1}));
        }
        if (s.spoiler) {
            visual.Child(Box("Spoiler", kTrim, {0, s.bodyTop + 0.25, rear + 0.25}, {s.width - 0.2, 0.06, 0.35}));
            // The post ends at 0.22 above the body, exactly where the blade's underside begins.
            visual.Child(Box("SpoilerPost", kTrim, {0, s.bodyTop + 0.12, rear + 0.25}, {0.6, 0.2, 0.08}));
        }
        if (s.roofRack)
            visual.Child(Box("RoofRack", kTrim, {0, s.cabinTop + 0.08, s.cabinOffset}, {cabinW - 0.1, 0.1,
                                                                                          s.cabinLength - 0.3}));
        if (s.lightBar) {
            const double roof = s.boxBody && !s.ladder ? std::max(s.cabinTop, s.bodyTop) : s.cabinTop;
            const double z = s.cabinOffset;
            // Two blocks 0.5 wide at 0.3 either side leave a 0.1 gap in the middle. Raised by half
            // their height, they rest on the roof.
            visual.Child(Box("BeaconLeft", kBeaconRed, {-0.3, roof + 0.08, z}, {0.5, 0.16, 0.25}));
            visual.Child(Box("BeaconRight", kBeaconBlue, {0.3, roof + 0.08, z}, {0.5, 0.16, 0.25}));
        }
    }
    // Bumpers and lamps front and back.
    visual.Child(Box("BumperFront", kTrim, {0, s.bodyBottom + 0.12, front + 0.04}, {s.width + 0.04, 0.24, 0.12}));
    visual.Child(Box("BumperRear", kTrim, {0, s.bodyBottom + 0.12, rear - 0.04}, {s.width + 0.04, 0.24, 0.12}));
    // A bus carries its lamps higher on the taller front.
    const double lampY = s.bodyBottom + (s.bus ? 0.6 : 0.4);
    for (double side : {-1.0, 1.0}) {
        const double x = side * (s.width / 2 - 0.28);
        TemplateNode head = Box(side < 0 ? "HeadlightL" : "HeadlightR", kHeadlight, {x, lampY, front + 0.01},
                                {0.36, 0.16, 0.04});
        // The light type tells front lamps (0) from rear ones (1).
        head.Component("CarLight", {{"lightType", 0}});
        TemplateNode tail = Box(side < 0 ? "TaillightL" : "TaillightR", kTaillight, {x, lampY, rear - 0.01},
                                {0.32, 0.14, 0.04});
        tail.Component("CarLight", {{"lightType", 1}});
        visual.Child(head).Child(tail);
    }
    return visual;
}

}  // namespace

// Builds the complete car in the root's frame, x across, y up and z forward. The fittings and the
// cockpit are added after the body and wheels, and the wheel sensors work on the finished JSON.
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
    // A bus ends at the body's top, so it gets no upper collider. The others take the cabin, or
    // the higher of cabin and box. The 5 cm margin avoids a paper-thin or inverted box when there
    // is hardly anything above the body.
    const double top = s.bus ? s.bodyTop : (s.boxBody ? std::max(s.boxTop, s.cabinTop) : s.cabinTop);
    if (top > s.bodyTop + 0.05) {
        TemplateNode upper("Upper");
        upper.Tag("Player");
        // For box bodies the upper collider is half a metre shorter and shifted back by a quarter,
        // so it is flush at the rear and 0.5 m short of the front. Other cars get one just over
        // the cabin.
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
        // The mounting point is half the suspension travel, 0.1, above the wheel's centre. With
        // the spring's target at 0.5 the wheel hangs near y = radius, where the model is placed,
        // so the tyre starts on the ground.
        const Vec3 spot{w.side * s.track / 2, s.wheelRadius + suspension * 0.5, w.along * s.wheelbase / 2};
        TemplateNode wc(w.name);
        // Spring and damper grow with the mass, so light and heavy vehicles sag and settle alike.
        // At a mass of 1400 they are 30800 and 2520, and the wheel weighs 27.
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
        // The cylinder's axis is upright and two units long: the quarter turn lays it across the
        // car and half the wheel's width gives the full tread. It is kept on a child so the node
        // that follows the collider's pose stays unturned.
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
    // A little smaller than the lower collider, 90 percent of its width and 92 of its length, so a
    // car with its edges just over a line can still count as parked.
    probe.Position({0, s.bodyBottom + lowerH / 2, 0})
        .Component("BoxCollider", {{"isTrigger", true},
                                   {"size", TemplateNode::Array({s.width * 0.9, lowerH, s.length * 0.92})}});
    if (key == "car4") {
        // The bus's boarding path, in the probe's frame: up to the front door on the right, to
        // its step, then the top of the step inside, above both.
        const double ground = -(s.bodyBottom + lowerH / 2), door = s.length / 2 - 1.5;
        // From 2.5 m outside the side wall to 0.4 m outside, both on the ground, then 0.6 m inside
        // and 1.2 m up.
        const std::vector<std::array<double, 3>> points = {
            {s.width / 2 + 2.5, ground, door}, {s.width / 2 + 0.4, ground, door}, {s.width / 2 - 0.6, ground + 1.2, door}};
        AddBoardingPath(probe, key, points);
    }
    root.Child(probe);

    // The traffic's volume: spawn points it reaches may create a traffic car, and traffic cars
    // leaving it remove themselves. Untagged, so zones and finish lines never take it for the car.
    TemplateNode trafficVolume("CarMainTrigger");
    // Reaches 55 m from the car's middle in each direction along the ground. It has to be a
    // trigger, or it would push against the whole street.
    trafficVolume.Component("BoxCollider", {{"isTrigger", true}, {"size", TemplateNode::Array({110, 16, 110})}});
    root.Child(trafficVolume);

    TemplateNode lights("Lights");
    for (double side : {-1.0, 1.0}) {
        TemplateNode lamp(side < 0 ? "HeadlampL" : "HeadlampR");
        lamp.Position({side * (s.width / 2 - 0.28), s.bodyBottom + 0.4, s.length / 2 + 0.1})
            .Component("Light", {{"type", 0}, {"color", "#FFF4D6"}, {"intensity", 1.2}, {"range", 25}});
        // The light sources start switched off; the lamp boxes on the body are separate nodes and
        // stay visible.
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
    // Colliders are referred to as components, wheel models as plain nodes. A left and right or
    // front and rear mix-up here would steer the wrong wheels, so the names follow kWheels.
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
    // Holds material names rather than references, so Showroom can keep this component on a copy
    // with another root name.
    root.Component("PartyBus", {{"body", BodyMaterial(key)}, {"wheel", WheelMaterial(key)}, {"CarName", key}});
    RescueFittings::Car(root, s, key, key + "/Body");
    root.Component("MiniMapPoint", {{"type", 0}, {"pointSptite", "UI/MiniMapPlayer"}, {"width", 28}, {"height", 28}});
    // The cockpit: makes the on-screen driving panel when the car is built, and drives the cabin
    // (shown in the driver's view) and the lamps, wipers and smoke outside.
    TemplateNode fristBody("fristBody");
    fristBody.Active(false);
    // The path handed over must be the place where `fristBody` ends up, directly under the root.
    // The returned JSON becomes the settings of the controller component below.
    const json cockpit = CarCabinWriter::Fit(root, fristBody, key + "/fristBody", s, key);
    root.Child(fristBody);
    root.Component("CarMachineCtrl", cockpit);
    json car = root.json();
    // Takes the serialised car, so it has to come after the last change to `root`; whatever is
    // added to the node later would not be in the result.
    WheelSensors::Add(car);
    return car;
}

namespace {

// How far the skids hang below the root: the flight model's ground probe (1 unit down from the
// root) then reaches the ground when the helicopter stands on it.
constexpr double kSkidDrop = -0.6;

// What tells the eight helicopters apart.
struct HelicopterLook {
    // Lengths are in metres. `boomLength` is the tail alone, so the whole helicopter is about
    // cabin plus boom long.
    double cabinLength, cabinWidth, cabinHeight, boomLength, rotorSpan;
    double mass, drag;
    bool twinRotor;  // a second main rotor at the tail (the heavy lifters)
    bool easy;       // starts in easy steering
};

HelicopterLook LookFor(const std::string& key) {
    int n = 1;
    // Uses the first number in the key and falls back to 1 without digits. Keys count from 1 and
    // wrap after eight: 10 takes the second look. A number of 0 would index before the table.
    if (const auto digits = key.find_first_of("0123456789"); digits != std::string::npos) n = std::stoi(key.substr(digits));
    const int i = (n - 1) % 8;
    static const HelicopterLook looks[8] = {
        {3.2, 2.0, 1.8, 4.2, 9.0, 1200, 0.6, false, true},  {3.0, 1.8, 1.6, 3.8, 8.4, 1000, 0.5, false, true},
        {3.6, 2.2, 1.9, 4.6, 10.0, 1500, 0.7, false, true}, {3.4, 2.0, 2.0, 4.0, 9.4, 1400, 0.7, false, false},
        {4.2, 2.4, 2.2, 4.8, 10.6, 2200, 0.9, true, true},  {3.8, 2.1, 1.7, 5.0, 9.8, 1300, 0.5, false, false},
        {4.6, 2.6, 2.4, 5.2, 11.0, 2600, 1.0, true, false}, {3.3, 1.9, 1.7, 4.4, 9.2, 1100, 0.4, false, false}};
    return looks[i];
}

// A rotor: the spinning hub with its blade model and the blur disc shown at speed.
TemplateNode Rotor(const std::string& name, const std::string& rootPath, Vec3 at, double span, Vec3 tilt = {}) {
    // `rootPath` is the path of the node the rotor will hang under, and the references to blades
    // and blur are built from it. A wrong one leaves the hub without its parts.
    TemplateNode rotor(name);
    rotor.Position(at).Rotation(tilt);
    TemplateNode hub("Hub");
    hub.Rotation({-90, 0, 0});  // the hub's local z points up: the rotor spins about it
    TemplateNode blades("Blades");
    // With the hub tipped over, its x and y lie level, so the two crossed bars sweep a flat circle
    // and their 0.06 is the thickness.
    blades.Child(Box("BladeA", kTrim, {0, 0, 0}, {span, 0.35, 0.06}));
    blades.Child(Box("BladeB", kTrim, {0, 0, 0}, {0.35, span, 0.06}));
    hub.Child(blades);
    TemplateNode blur("Blur");
    // The quarter turn cancels the hub's, so the cylinder stands upright again and flattens into a
    // disc as wide as the blades.
    blur.Active(false).Rotation({90, 0, 0}).Scale({span, 0.02, span}).Mesh("Cylinder", kGlass);
    hub.Child(blur);
    const std::string hubPath = rootPath + "/" + name + "/Hub";
    hub.Component("Airscrew", {{"wingObj", TemplateNode::Ref(hubPath + "/Blades")},
                               {"wingShadow", TemplateNode::Ref(hubPath + "/Blur")}});
    rotor.Child(hub);
    return rotor;
}

}  // namespace

// The root carries the physics and the plain colliders, while "body" holds what is seen and can
// tilt on its own. Heights are first measured from the skids' level and then lowered by kSkidDrop.
json VehicleModelWriter::Helicopter(const assetgen::VehicleRow& row) {
    const std::string& key = row.key;
    const std::string body = BodyMaterial(key);
    const HelicopterLook look = LookFor(key);
    const double L = look.cabinLength, W = look.cabinWidth, H = look.cabinHeight;
    TemplateNode root(key);
    root.Tag("Player").Position({0, 0, 0});

    // The visual body (the flight model tilts and bobs it): "Center" where fire and explosion
    // appear, "Up" with the upper-hull colliders that take the damage.
    TemplateNode visual("body");
    // The root sits above the skids by as much as the ground probe needs to touch when landed.
    const double F = kSkidDrop;
    TemplateNode shell("Shell");
    // The shell is lowered as a whole, so positions inside it omit F. Nodes outside the shell have
    // to add F themselves to line up with it.
    shell.Position({0, F, 0});
    TemplateNode cabin("Cabin");
    cabin.Position({0, 0.3 + H / 2, 0.3}).Scale({W, H, L}).Mesh("Sphere", body);
    shell.Child(cabin);
    shell.Child(Box("Canopy", kGlass, {0, 0.4 + H * 0.6, 0.3 + L * 0.35}, {W * 0.75, H * 0.5, L * 0.38}));
    // The boom runs 0.4 m into the cabin so no gap shows at the rounded back. With a cabin of 3.2
    // and a boom of 4.2 its centre is at -3.3 and it spans -5.4 to -1.2.
    shell.Child(Box("TailBoom", body, {0, 0.25 + H * 0.6, -L / 2 - look.boomLength / 2 + 0.4},
                     {0.35, 0.35, look.boomLength}));
    // 10 cm ahead of the boom's end; the fin and the tail rotor share it.
    const double tailZ = -L / 2 - look.boomLength + 0.5;
    shell.Child(Box("TailFin", body, {0, 0.9 + H * 0.6, tailZ}, {0.12, 1.2, 0.6}));
    for (double side : {-1.0, 1.0})
        shell.Child(Box(side < 0 ? "SkidL" : "SkidR", kTrim, {side * W * 0.45, 0.1, 0.3}, {0.12, 0.12, L + 0.4}));
    const std::string bodyPath = key + "/body";
    const std::string shellPath = bodyPath + "/Shell";
    shell.Child(Rotor("MainRotor", shellPath, {0, 0.55 + H, 0.2}, look.rotorSpan));
    // A heavy lifter has a second level rotor, a tenth smaller and set higher so that its blades
    // pass above the first. The rest get a small rotor tipped on its side at the fin.
    if (look.twinRotor) shell.Child(Rotor("RearRotor", shellPath, {0, 0.9 + H, tailZ + 0.6}, look.rotorSpan * 0.9));
    else shell.Child(Rotor("TailRotor", shellPath, {0.25, 0.9 + H * 0.6, tailZ}, 1.6, {0, 0, 90}));
    TemplateNode centre("Center");
    // The same point as the cabin's centre, with F written out because this node is outside the
    // shell.
    centre.Position({0, F + 0.3 + H / 2, 0.3});
    visual.Child(centre);
    TemplateNode up("Up");
    up.Position({0, F + 0.3 + H * 0.85, 0});
    TemplateNode roof("Roof");
    // Reaches from 67.5 percent of the cabin's height up to just above its top. The hull below
    // ends at 70 percent, so the two overlap a little and leave no slit between them.
    roof.Component("BoxCollider", {{"size", TemplateNode::Array({W * 0.9, H * 0.35, L * 0.8})}});
    up.Child(roof);
    TemplateNode mast("Mast");
    mast.Position({0, H * 0.3, 0.2}).Component("BoxCollider", {{"size", TemplateNode::Array({0.5, 0.5, 0.5})}});
    up.Child(mast);
    visual.Child(up);
    // The cockpit view: the outside shell hides while the pilot's view shows.
    TemplateNode inside("Inside");
    inside.Active(false);
    inside.Child(Box("Dash", kTrim, {0, 0.6 + H * 0.3, 0.3 + L * 0.3}, {W * 0.7, 0.25, 0.3}));
    shell.Child(inside);
    visual.Child(shell);
    root.Child(visual);

    // The hull the world collides with: the lower body, below the upper hull.
    TemplateNode hull("Collider");
    // From the skids' level to the upper hull.
    hull.Tag("Player").Position({0, F + (0.3 + H * 0.7) / 2, 0.3})
        .Component("BoxCollider", {{"size", TemplateNode::Array({W, 0.3 + H * 0.7, L})}});
    root.Child(hull);
    TemplateNode boom("BoomCollider");
    // Same centre and length as the visible boom but thicker, 0.5 against 0.35, with F added.
    boom.Tag("Player").Position({0, F + 0.25 + H * 0.6, -L / 2 - look.boomLength / 2 + 0.4})
        .Component("BoxCollider", {{"size", TemplateNode::Array({0.5, 0.5, look.boomLength})}});
    root.Child(boom);

    // The parking probe, a direct child: the zones take its parent as the vehicle.
    TemplateNode probe("ParkCube");
    const double probeY = F + 0.3 + H * 0.35;
    probe.Position({0, probeY, 0.3})
        .Component("BoxCollider", {{"isTrigger", true}, {"size", TemplateNode::Array({W * 0.9, H * 0.6, L * 0.9})}});
    // The boarding path, in the probe's frame: ahead of the ladder, its foot (the lowered ladder
    // reaches 3 below the floor), then the top of the climb in the cabin, above both.
    {
        // Subtracting `probeY` converts a height in the root's frame to the probe's. With H = 1.8
        // the probe is at 0.33, so the foot is at -3.93 and the cabin floor at -0.63.
        const double foot = F - 3 - probeY;
        const std::vector<std::array<double, 3>> points = {
            {0.6, foot, 3}, {0.6, foot, 0}, {0.6, F + 0.3 - probeY, 0}};
        AddBoardingPath(probe, key, points);
    }
    root.Child(probe);

    // The water cannon's nozzle and jet, pointing down and ahead.
    TemplateNode nozzle("Water");
    // Sits at the cabin's nose. Playing and emission both start off, so no water runs until
    // something switches them on.
    nozzle.Position({0, F + 0.2, 0.3 + L / 2}).Rotation({60, 0, 0})
        .Component("ParticleSystem", {{"playOnAwake", false}, {"emissionEnabled", false}, {"emissionRate", 40},
                                      {"startSpeed", 12}, {"startLifetime", 1.2}, {"startSize", 0.5},
                                      {"endSize", 2.5}, {"gravityModifier", 1}, {"shapeAngle", 6},
                                      {"shapeRadius", 0.15}, {"simulationSpace", 1},
                                      {"startColor", "#BFE4FFCC"}, {"endColor", "#FFFFFF00"}});
    root.Child(nozzle);
    TemplateNode shadow("wingShadow");
    // A flat disc at the skids' level as wide as the main rotor, hidden at first and handed to the
    // control component below.
    shadow.Position({0, F + 0.02, 0.2}).Scale({look.rotorSpan, 0.01, look.rotorSpan}).Mesh("Cylinder", kTrim);
    shadow.Active(false);
    root.Child(shadow);
    // The dust under a low-flying helicopter: a probe pointing down and the dust systems.
    TemplateNode probeRay("DustRay");
    // Turned to look straight down from a little above the root; ReachLand gets it together with
    // the dust.
    probeRay.Position({0, 0.3, 0}).Rotation({90, 0, 0});
    root.Child(probeRay);
    TemplateNode dust("Dust");
    dust.Component("ParticleSystem", {{"playOnAwake", false}, {"emissionRate", 30}, {"startSpeed", 4},
                                      {"startLifetime", 1}, {"startSize", 1.5}, {"endSize", 3},
                                      {"shapeAngle", 80}, {"shapeRadius", 2}, {"simulationSpace", 1},
                                      {"startColor", "#C8B89080"}, {"endColor", "#C8B89000"}});
    TemplateNode dustRing("Ring");
    dustRing.Rotation({-90, 0, 0}).Component("ParticleSystem", {{"playOnAwake", false}, {"emissionRate", 20},
                                                                {"startSpeed", 6}, {"startLifetime", 0.8},
                                                                {"startSize", 1}, {"shapeAngle", 85},
                                                                {"shapeRadius", 1}, {"simulationSpace", 1},
                                                                {"startColor", "#D0C0A060"}});
    dust.Child(dustRing);
    root.Child(dust);
    // The hook the helicopter tasks lower.
    TemplateNode hook("Hook");
    // The cable is 4 long and ends at -4, and the claw's top is at -3.95, so they overlap and look
    // joined.
    TemplateNode claw = Box("Claw", kTrim, {0, -4.1, 0.3}, {0.4, 0.3, 0.4});
    TemplateNode connect("ConnectPoint");
    connect.Position({0, -0.4, 0});
    claw.Child(connect);
    hook.Active(false).Position({0, F, 0}).Child(Box("Cable", kTrim, {0, -2, 0.3}, {0.05, 4, 0.05})).Child(claw);
    hook.Component("Animator", {{"controller", "Rigs/Hook"}});
    // Both references go through the names "Hook", "Claw" and "ConnectPoint", so the nesting above
    // must stay as it is.
    hook.Component("HookAnimation", {{"hookAnimator", TemplateNode::Ref(key + "/Hook", "Animator")},
                                     {"connectPoint", TemplateNode::Ref(key + "/Hook/Claw/ConnectPoint")}});
    root.Child(hook);
    // Wreck pieces: hidden parts copied into the world when it breaks apart.
    TemplateNode wreck("Wreck");
    wreck.Active(false).Position({0, F, 0});
    // The pieces use the shell's positions under the same F, so they appear where the intact parts
    // were. The cabin piece is smaller than the real cabin.
    wreck.Child(Box("CabinWreck", body, {0, 0.3 + H / 2, 0.3}, {W, H * 0.8, L * 0.8}));
    wreck.Child(Box("BoomWreck", body, {0, 0.25 + H * 0.6, -L / 2 - look.boomLength / 2 + 0.4},
                    {0.35, 0.35, look.boomLength}));
    wreck.Child(Box("RotorWreck", kTrim, {0, 0.55 + H, 0.2}, {look.rotorSpan * 0.6, 0.06, 0.35}));
    root.Child(wreck);
    root.Child(TemplateNode("All Audio Sources"));

    // Bits 4 and 6 lock the turn about x and z; bit 5, the yaw, stays free so the helicopter can
    // still be steered.
    root.Component("Rigidbody", {{"mass", look.mass}, {"drag", look.drag}, {"angularDrag", 2}, {"interpolation", 1},
                                 // The visual tilt is the body's; the hull itself stays upright.
                                 {"constraints", (1 << 4) | (1 << 6)}});
    // The effect paths are the files WriteAll saves next to the first helicopter, without the
    // extension. The wreck parts are named by their path under the hidden "Wreck" node.
    root.Component("Helicopter", {{"body", TemplateNode::Ref(bodyPath)},
                                  {"isEasyMode", look.easy},
                                  {"maxSpeed", row.speed},
                                  {"hitEffect", "Plane/Effects/HelicopterHit"},
                                  {"fireEffct", "Plane/Effects/HelicopterFire"},
                                  {"expoEffct", "Plane/Effects/HelicopterExplosion"},
                                  {"breakBodys", json::array({TemplateNode::Ref(key + "/Wreck/CabinWreck"),
                                                              TemplateNode::Ref(key + "/Wreck/BoomWreck"),
                                                              TemplateNode::Ref(key + "/Wreck/RotorWreck")})}});
    root.Component("HelicopterCtrl", {{"water", TemplateNode::Ref(key + "/Water", "ParticleSystem")},
                                      {"waterTrigger", "Plane/WaterTrigger"},
                                      {"wingShadow", TemplateNode::Ref(key + "/wingShadow")},
                                      {"ladder", TemplateNode::Ref(key + "/Ladder")},
                                      {"hook", TemplateNode::Ref(key + "/Hook")}});
    root.Component("HelicopterAudioCtrl", {{"audioClip", "Sounds/HelicopterRotor"}});
    RescueFittings::Helicopter(root, key, F, W / 2);
    root.Component("ReachLand", {{"ray", TemplateNode::Ref(key + "/DustRay")},
                                 {"particleSystem", TemplateNode::Ref(key + "/Dust", "ParticleSystem")}});
    // Like PartyBus on a car, this is the appearance part that survives in the garage copy, so it
    // holds a key and a material name and no node reference.
    root.Component("HelicopterDataLoad", {{"id", key}, {"bodyMat", body}});
    root.Component("FirstViewObj", {{"insideObj", TemplateNode::Ref(shellPath + "/Inside")},
                                    {"outSideObj", TemplateNode::Ref(shellPath + "/Cabin")}});
    root.Component("MiniMapPoint", {{"type", 0}});
    return root.json();
}

// The effects the helicopter spawns and the water volume its cannon drops.
json VehicleModelWriter::HelicopterEffect(const std::string& name, const std::string& colour, double size,
                                          double life) {
    // `life` is both how long it emits and how long a particle lasts, so the effect is visible for
    // twice that. With 0.6 it emits about 36 particles and the last is gone after 1.2 s. They
    // double in size while fading to clear grey.
    TemplateNode root(name);
    root.Component("ParticleSystem", {{"loop", false}, {"duration", life}, {"emissionRate", 60},
                                      {"startSpeed", 5}, {"startLifetime", life}, {"startSize", size},
                                      {"endSize", size * 2}, {"shapeAngle", 60}, {"simulationSpace", 1},
                                      {"startColor", colour}, {"endColor", "#30303000"}});
    return root.json();
}

json VehicleModelWriter::WaterTrigger() {
    // A trigger that falls from the nozzle, so it reaches fires below a hovering helicopter.
    TemplateNode root("waterTrigger");
    // The rigid body makes it fall, and as a trigger it passes through whatever it meets instead
    // of landing on it.
    root.Component("Rigidbody", {{"mass", 1}, {"drag", 0.2}})
        .Component("SphereCollider", {{"isTrigger", true}, {"radius", 1.5}})
        .Component("WaterVolume");
    return root.json();
}

// The garage stand's copy of a vehicle model: the same meshes and the appearance component, with
// no body, colliders, controllers, lights, effects or sounds.
json VehicleModelWriter::Showroom(const json& model, const std::string& name) {
    // A list of what to keep rather than what to drop, so a component newly added to the models
    // stays out of the garage until it is named here.
    static const std::set<std::string> kept{"MeshFilter", "MeshRenderer", "PartyBus", "HelicopterDataLoad"};
    // Works on a deep copy, because WriteAll's model is passed in as const and must stay intact.
    json copy = model;
    std::function<void(json&)> strip = [&](json& node) {
        // Figures (template instances: the rescue people) stay out of the garage.
        if (node.contains("children") && node["children"].is_array()) {
            // Filtered before the descent below, so the removed figures are not walked. Inside
            // this block `kept` is the new child list, hiding the set of component names of the
            // same name.
            json kept = json::array();
            for (json& child : node["children"])
                if (!child.contains("template")) kept.push_back(child);
            node["children"] = kept;
        }
        if (node.contains("components") && node["components"].is_array()) {
            json components = json::array();
            for (const json& c : node["components"])
                if (c.contains("type") && c["type"].is_string() && kept.count(c["type"].get<std::string>())) components.push_back(c);
            node["components"] = components;
        }
        // The lambda is held in a std::function so it can call itself for the children that are
        // left.
        if (node.contains("children") && node["children"].is_array())
            for (json& child : node["children"]) strip(child);
    };
    strip(copy);
    // Paths inside the original begin with the old root name. Renaming is harmless here because
    // the two appearance components, as built above, hold no such paths.
    copy["name"] = name;
    if (copy.contains("tag")) copy.erase("tag");
    return copy;
}

// Stops at the first failed write with its error, so a false result means the set on disk may be
// incomplete.
bool VehicleModelWriter::WriteAll(const assetgen::ContentTables& tables, const assetgen::OutputFolder& out,
                                  std::string& error) {
    // The keys become file names and must match the constants at the top, otherwise a part refers
    // to a material that is not written here.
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

    // The effects and the water trigger are the same for all helicopters, so they are written
    // once, with the first one in the table; a table with cars alone gets none.
    bool wroteHelicopterParts = false;
    for (const assetgen::VehicleRow& row : tables.vehicles) {
        const bool car = row.vehicleClass == assetgen::VehicleClass::Car;
        // Item number 1 supplies the texture the vehicle starts with.
        const std::string paint = assetgen::ContentTables::ItemKey(row.key, assetgen::ItemKind::Paint, 1);
        json bodyMat = {{"mainTexture", "CarTex/" + paint}};
        if (!out.Write(BodyMaterial(row.key) + ".json", bodyMat.dump(1), error)) return false;
        // Helicopters have no wheels, so no wheel material is written for them.
        if (car) {
            const std::string wheel = assetgen::ContentTables::ItemKey(row.key, assetgen::ItemKind::Wheel, 1);
            json wheelMat = {{"mainTexture", "CarTex/" + wheel}};
            if (!out.Write(WheelMaterial(row.key) + ".json", wheelMat.dump(1), error)) return false;
        }
        const json model = car ? Car(row) : Helicopter(row);
        if (!car && !wroteHelicopterParts) {
            wroteHelicopterParts = true;
            // The chain of || ends at the first failure, so `error` still holds that failure's
            // message.
            if (!out.Write("Plane/WaterTrigger.json", WaterTrigger().dump(1), error) ||
                !out.Write("Plane/Effects/HelicopterHit.json",
                           HelicopterEffect("HelicopterHit", "#FFD070FF", 0.4, 0.6).dump(1), error) ||
                !out.Write("Plane/Effects/HelicopterFire.json",
                           HelicopterEffect("HelicopterFire", "#FF6020FF", 1.2, 30).dump(1), error) ||
                !out.Write("Plane/Effects/HelicopterExplosion.json",
                           HelicopterEffect("HelicopterExplosion", "#FFA040FF", 3, 2).dump(1), error))
                return false;
        }
        if (!out.Write(std::string(car ? "Car/" : "Plane/") + row.key + ".json", model.dump(1), error)) return false;
        // The garage name is used for the file and for the copy's root node, so the two agree.
        const std::string show = assetgen::ContentTables::ShowroomModelName(row.key);
        if (!out.Write("ShowBus/" + show + ".json", Showroom(model, show).dump(1), error)) return false;
    }
    return true;
}

}  // namespace prefabgen
