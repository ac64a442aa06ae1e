#include "tools/prefabgen/StuntPieces.h"

#include <cmath>

#include "tools/prefabgen/TownWriter.h"

namespace prefabgen {
namespace {

using json = nlohmann::json;

TemplateNode Look(const std::string& name, Vec3 at, Vec3 size, const std::string& colour, const std::string& mesh = "Cube") {
    TemplateNode n(name);
    n.Position(at).Scale(size).Mesh(mesh, "", colour);
    return n;
}

json TriggerBox(Vec3 size, Vec3 centre = {}) {
    return {{"isTrigger", true}, {"size", TemplateNode::Array(size)}, {"center", TemplateNode::Array(centre)}};
}

json Fire() {
    return {{"emissionRate", 30}, {"startSpeed", 1.5}, {"startLifetime", 0.8}, {"startSize", 0.9},
            {"startColor", "#FF9A2E"}, {"endColor", "#FF3D0000"}, {"endSize", 0.4}, {"shapeRadius", 0.3}};
}

// A star to collect, `height` above the ground.
TemplateNode Star(const std::string& name, Vec3 at) {
    TemplateNode s(name);
    s.Position(at).Component("BoxCollider", TriggerBox({1.6, 1.6, 1.6}))
        .Component("StarItem", {{"eatEffect", StuntPieces::kStarEffect}});
    s.Child(Look("Look", {0, 0, 0}, {1.2, 0.12, 1.2}, "#FFD23F", "Cylinder").Rotation({90, 0, 0}));
    return s;
}

// A breakable road object resting on the ground: a dynamic body asleep until touched.
TemplateNode RoadObject(const std::string& name, const std::string& event, Vec3 at, Vec3 size, double mass,
                        const std::string& colour, const std::string& mesh = "Cube") {
    TemplateNode n(name);
    n.Position({at.x, size.y / 2, at.z})
        .Component("Rigidbody", {{"mass", mass}})
        .Component("BoxCollider", {{"size", TemplateNode::Array(size)}})
        .Component("RoadDyItem", {{"itemName", event}, {"destoryTime", 4}, {"playSoundOnlyOneTime", true}});
    n.Child(Look("Look", {0, 0, 0}, size, colour, mesh));
    return n;
}

// A sloped slab whose top face rises by `rise` over `length` from the ground at `fromX`, toward +x
// (`dir` 1) or -x (`dir` -1), `width` wide (along z).
TemplateNode Ramp(const std::string& name, double fromX, double z, double length, double rise, double width, int dir = 1) {
    const double angle = std::atan2(rise, length), slope = std::hypot(length, rise), thick = 0.4;
    const double c = std::cos(angle), s = std::sin(angle);
    TemplateNode r(name);
    // The slab's centre lies half its thickness below the middle of its top face.
    r.Position({fromX + dir * (length / 2 + thick / 2 * s), rise / 2 - thick / 2 * c, z})
        .Rotation({0, 0, dir * angle * 180 / M_PI})
        .Component("BoxCollider", {{"size", TemplateNode::Array({slope, thick, width})}});
    r.Child(Look("Look", {0, 0, 0}, {slope, thick, width}, "#B07A45"));
    return r;
}

// A ring standing on the line at `x`: a frame of three solid bars (touching one puts the two
// flames out when `flames`) and the stunt trigger in its opening.
TemplateNode Ring(const std::string& path, const std::string& name, double x, const std::string& event, bool slow,
                  bool flames, const std::string& colour) {
    const double width = 7, height = 4.5, bar = 0.5;
    TemplateNode ring(name);
    ring.Position({x, 0, 0});
    for (double side : {-1.0, 1.0})
        ring.Component("BoxCollider", {{"size", TemplateNode::Array({bar, height, bar})},
                                       {"center", TemplateNode::Array({0, height / 2, side * (width / 2 + bar / 2)})}});
    ring.Component("BoxCollider", {{"size", TemplateNode::Array({bar, bar, width + 2 * bar})},
                                   {"center", TemplateNode::Array({0, height + bar / 2, 0})}});
    for (double side : {-1.0, 1.0})
        ring.Child(Look(side < 0 ? "PostL" : "PostR", {0, height / 2, side * (width / 2 + bar / 2)}, {bar, height, bar}, colour));
    ring.Child(Look("Top", {0, height + bar / 2, 0}, {bar, bar, width + 2 * bar}, colour));
    if (flames) {
        for (double side : {-1.0, 1.0}) {
            TemplateNode f(side < 0 ? "Flame0" : "Flame1");
            f.Position({0, height + bar, side * (width / 2 + bar / 2)}).Rotation({-90, 0, 0}).Component("ParticleSystem", Fire());
            ring.Child(f);
        }
        ring.Component("FireRing", {{"t0", TemplateNode::Ref(path + "/" + name + "/Flame0")},
                                    {"t1", TemplateNode::Ref(path + "/" + name + "/Flame1")}});
    }
    TemplateNode opening("Opening");
    opening.Component("BoxCollider", TriggerBox({1, height, width}, {0, height / 2, 0}))
        .Component("StuntTrigger", {{"stuntName", event}, {"keepTime", 1}, {"slowMode", slow}});
    ring.Child(opening);
    return ring;
}

// A crushable car, its length along x: whole and crushed models, the smoke of the crush. The
// crush sets the item's z scale to 3.6, so the item stands at that scale from the start and its
// parts are made 3.6 times thinner in z: crushed, nothing stretches.
TemplateNode CrushCar(const std::string& path, const std::string& name, double x, double z) {
    constexpr double kZ = 3.6;
    const double length = 4.4, width = 1.9, height = 0.9;
    TemplateNode car(name);
    car.Position({x, height / 2, z}).Scale({1, 1, kZ})
        .Component("BoxCollider", {{"size", TemplateNode::Array({length, height, width / kZ})}});
    TemplateNode whole("Normal");
    whole.Child(Look("Body", {0, -0.1, 0}, {length, height * 0.7, width / kZ}, "#8E9AAF"));
    whole.Child(Look("Cabin", {-0.3, 0.35, 0}, {2.2, 0.5, width * 0.9 / kZ}, "#B8D8F0"));
    TemplateNode crushed("Broken");
    crushed.Child(Look("Body", {0, -0.25, 0}, {length * 1.05, height * 0.35, width * 1.1 / kZ}, "#6B7280"));
    TemplateNode smoke("Smoke");
    smoke.Position({0, 0.5, 0}).Rotation({-90, 0, 0})
        .Component("ParticleSystem", {{"playOnAwake", false}, {"loop", false}, {"duration", 0.4}, {"emissionRate", 80},
                                      {"startSpeed", 3}, {"startLifetime", 1.0}, {"startSize", 1.2},
                                      {"startColor", "#9E9E9EC0"}, {"endColor", "#9E9E9E00"}});
    car.Child(whole).Child(crushed).Child(smoke);
    const std::string self = path + "/" + name;
    car.Component("CarItem", {{"normalState", TemplateNode::Ref(self + "/Normal")},
                              {"breakState", TemplateNode::Ref(self + "/Broken")},
                              {"par", TemplateNode::Ref(self + "/Smoke", "ParticleSystem")}});
    return car;
}

// The free ride's task levels (levels 3 to 19, the level rule's task range) keep their towns
// plain: the stunt park is the rides' and the other levels' (a task played inside a ride leaves
// its own town out in any case).
bool IsFreeRideTask(const std::string& levelRoot) {
    if (levelRoot.rfind("Level", 0) != 0) return false;
    const std::string number = levelRoot.substr(5);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return false;
    const int n = std::stoi(number);
    return n >= 3 && n <= 19;
}

}  // namespace

void StuntPieces::Add(const TownMap& map, const std::string& levelRoot, WorldBuilder& w) {
    if (IsFreeRideTask(levelRoot)) return;
    const TownPlace* field = map.FindPlace("OpenField");
    const TownPlace* start = map.FindPlace("FreeRideStart");
    if (!field || !start) return;
    const std::string path = TownWriter::Path(levelRoot) + "/" + kParkName;
    TemplateNode park(kParkName);
    park.Position(field->position);

    // The straight line, along +x at z = 0.
    for (int i = 0; i < 3; ++i) park.Child(Star("Star" + std::to_string(i + 1), {-60.0 + 8 * i, 1, 0}));
    park.Child(Ring(path, "FireRing", -25, "FireRing", false, true, "#5A5A5A"));
    for (int i = 0; i < 3; ++i)
        park.Child(Ring(path, "SkyRing" + std::to_string(i + 1), -5.0 + 10 * i, "SkyRing", i == 1, false, "#00B8D4"));
    for (int i = 0; i < 5; ++i)
        park.Child(RoadObject("Cone" + std::to_string(i + 1), "Cone", {30.0 + 3 * i, 0, (i % 2 ? 0.4 : -0.4)}, {0.45, 0.75, 0.45},
                              3, "#FF6D00"));
    for (int i = 0; i < 3; ++i)
        park.Child(RoadObject("Barrel" + std::to_string(i + 1), "Barrel", {52.0 + 3 * i, 0, 0}, {0.7, 1.0, 0.7}, 25, "#D32F2F",
                              "Cylinder"));
    for (int i = 0; i < 4; ++i)
        park.Child(RoadObject("Box" + std::to_string(i + 1), "Box", {68.0 + 2 * i, 0, (i % 2 ? 0.5 : -0.5)}, {0.9, 0.9, 0.9}, 15,
                              "#A1887F"));
    for (int i = 0; i < 3; ++i)
        park.Child(RoadObject("Fence" + std::to_string(i + 1), "Fence", {84.0 + 2.5 * i, 0, 0}, {0.4, 1.1, 3.0}, 20, "#C8A165"));
    TemplateNode firework("FireWork");
    firework.Position({100, 0, 0}).Component("BoxCollider", TriggerBox({2, 4, 8}, {0, 2, 0}))
        .Component("FireWork", {{"effect", TemplateNode::Ref(path + "/FireWork/Sparks", "ParticleSystem")}});
    TemplateNode sparks("Sparks");
    sparks.Position({0, 1, 6}).Rotation({-90, 0, 0})
        .Component("ParticleSystem", {{"playOnAwake", false}, {"loop", false}, {"duration", 0.6}, {"emissionRate", 120},
                                      {"startSpeed", 14}, {"startLifetime", 1.4}, {"startSize", 0.5}, {"gravityModifier", 0.6},
                                      {"startColor", "#FFE066"}, {"endColor", "#FF2D5500"}, {"shapeAngle", 25}});
    firework.Child(sparks);
    park.Child(firework);

    // The ramps, 25 m south of the line: two jumps in a row, the second one slowing the game.
    for (int i = 0; i < 2; ++i) {
        const double fromX = -50.0 + 30 * i, z = -25;
        park.Child(Ramp("Ramp" + std::to_string(i + 1), fromX, z, 8, 1.4, 5));
        TemplateNode top("RampTop" + std::to_string(i + 1));
        top.Position({fromX + 8.5, 0, z}).Component("BoxCollider", TriggerBox({1, 4, 5}, {0, 3, 0}))
            .Component("StuntTrigger", {{"stuntName", "Ramp"}, {"keepTime", 3}, {"slowMode", i == 1}});
        park.Child(top);
    }

    // Three crushable cars bumper to bumper, 50 m south of the line, with a ramp up and down.
    const double crushZ = -50, first = -20;
    park.Child(Ramp("CrushRampUp", first - 2.2 - 6, crushZ, 6, 0.9, 3));
    for (int i = 0; i < 3; ++i) park.Child(CrushCar(path, "CrushCar" + std::to_string(i + 1), first + 4.4 * i, crushZ));
    park.Child(Ramp("CrushRampDown", first + 4.4 * 2 + 2.2 + 6, crushZ, 6, 0.9, 3, -1));
    w.Add(park);

    // A row of stars on the free ride's first street, straight ahead of its start.
    TemplateNode row("StarRow");
    row.Position(start->position).Rotation({0, start->yaw, 0});
    for (int i = 0; i < 3; ++i) row.Child(Star("Star" + std::to_string(i + 1), {0, 0.9, 10.0 + 6 * i}));
    w.Add(row);
}

bool StuntPieces::WriteTemplates(const assetgen::OutputFolder& out, std::string& error) {
    TemplateNode eat("StarEat");
    eat.Component("ParticleSystem", {{"loop", false}, {"duration", 0.3}, {"emissionRate", 90}, {"startSpeed", 5},
                                     {"startLifetime", 0.6}, {"startSize", 0.35}, {"startColor", "#FFE066"},
                                     {"endColor", "#FFFFFF00"}, {"shapeAngle", 80}});
    return out.Write(std::string(kStarEffect) + ".json", eat.json().dump(1), error);
}

}  // namespace prefabgen
