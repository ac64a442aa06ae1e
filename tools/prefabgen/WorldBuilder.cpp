/*
 * Builds a level's static scenery as a tree of template nodes under one root. Each building method
 * assembles a piece completely, with its meshes and colliders, then hangs it on the root and
 * returns the builder so calls can be chained. Repeatable pieces take a number from one shared
 * counter, so their names depend on the order of the calls.
 */
#include "tools/prefabgen/WorldBuilder.h"


#include <algorithm>
#include <cmath>

namespace prefabgen {
namespace {

// All in metres. The last value is the length a road surface piece aims for, not a fixed one: Road
// stretches or shrinks the pieces to fill the road exactly.
constexpr double kKerbHeight = 0.18, kKerbWidth = 0.3, kPavementWidth = 3.0, kSegment = 10.0;

TemplateNode Solid(const std::string& name, const std::string& primitive, const std::string& material, Vec3 centre,
                   Vec3 size, const std::string& colour = "") {
    // The look is a scaled child so the collider keeps its size in metres on the unscaled parent.
    TemplateNode n(name);
    n.Position(centre).Component("BoxCollider", {{"size", TemplateNode::Array(size)}});
    TemplateNode look("Look");
    look.Scale(size).Mesh(primitive, material, colour);
    n.Child(look);
    return n;
}

}  // namespace

WorldBuilder::WorldBuilder(std::string name) : node_(std::move(name)) {}

// The counter is shared by all kinds: a road followed by a tree gives Road1 and Tree2. Inserting a
// piece therefore renumbers the pieces after it, which matters to anything that finds them by
// name.
std::string WorldBuilder::Next(const std::string& kind) { return kind + std::to_string(++count_); }

WorldBuilder& WorldBuilder::Ground(double size) {
    TemplateNode ground("Ground");
    TemplateNode look("Grass");
    look.Scale({size / 10, 1, size / 10}).Mesh("Plane", "Materials/World/Grass");
    ground.Child(look);
    // Tiles rather than one huge box: ray tests against very large boxes lose precision.
    constexpr double kTile = 50;
    // The cast rounds down, so tiles grow rather than leave a gap: size 120 gives 2 tiles of 60 m
    // a side. Below 50 the count would be 0, so it is held at 1.
    const int tiles = std::max(1, static_cast<int>(size / kTile));
    const double tile = size / tiles;
    for (int i = 0; i < tiles; ++i)
        for (int j = 0; j < tiles; ++j) {
            TemplateNode collider("GroundCollider" + std::to_string(i * tiles + j));
            // The half step puts each box at its tile's middle: for size 100 the centres lie at
            // -25 and 25. The box is 1 m thick and sunk by half of that, which brings its top
            // level with the grass.
            collider.Position({-size / 2 + tile * (i + 0.5), -0.5, -size / 2 + tile * (j + 0.5)})
                .Component("BoxCollider", {{"size", TemplateNode::Array({tile, 1, tile})}});
            ground.Child(collider);
        }
    node_.Child(ground);
    return *this;
}

WorldBuilder& WorldBuilder::DeadZone(double size, bool ring) {
    constexpr double kDepth = 30, kThickness = 10, kMargin = 40, kWall = 4, kWallTop = 6;
    TemplateNode zone("DeadZone");
    auto part = [&zone](const std::string& name, Vec3 centre, Vec3 extent) {
        TemplateNode n(name);
        n.Position(centre)
            .Component("BoxCollider", {{"isTrigger", true}, {"size", TemplateNode::Array(extent)}})
            .Component("DeadZone");
        zone.Child(n);
    };
    const double wide = size + 2 * kMargin;
    // The slab's top lies at -30 and its bottom at -40. It reaches 40 m past each edge, so a world
    // 200 m wide gets a slab of 280 m.
    part("Below", {0, -kDepth - kThickness / 2, 0}, {wide, kThickness, wide});
    if (ring) {
        // The walls are 36 m high and centred at -12, so they span -30 to 6 and meet the slab's
        // top without a gap. For size 200 the centre line is at 103 and the inner face at 101, 1 m
        // outside the ground.
        const double height = kDepth + kWallTop, y = kWallTop - height / 2, edge = size / 2 + 1 + kWall / 2;
        part("North", {0, y, edge}, {wide, height, kWall});
        part("South", {0, y, -edge}, {wide, height, kWall});
        part("East", {edge, y, 0}, {kWall, height, wide});
        part("West", {-edge, y, 0}, {kWall, height, wide});
    }
    node_.Child(zone);
    return *this;
}

WorldBuilder& WorldBuilder::Road(Vec3 from, Vec3 to, double width, bool kerbs) {
    const double dx = to.x - from.x, dz = to.z - from.z;
    const double length = std::sqrt(dx * dx + dz * dz);
    // The angle is measured from +z towards +x, hence dx comes first. A road from the origin to
    // (50, 0, 0) gets a yaw of 90, and its children can then be laid along local z whatever its
    // direction.
    const double yaw = std::atan2(dx, dz) * 180.0 / M_PI;
    TemplateNode road(Next("Road"));
    road.Position({from.x, 0, from.z}).Rotation({0, yaw, 0});
    // Rounds to the nearest count: 47 m gives 5 pieces of 9.4 m, while a 3 m road would round to 0
    // and is held at 1.
    const int segments = std::max(1, static_cast<int>(std::lround(length / kSegment)));
    const double segLen = length / segments;
    for (int i = 0; i < segments; ++i) {
        TemplateNode seg("Surface" + std::to_string(i));
        // Raised 1 cm so the surface does not flicker against the grass at height 0. The pieces
        // have a mesh but no collider.
        seg.Position({0, 0.01, segLen * (i + 0.5)}).Scale({width / 10, 1, segLen / 10}).Mesh("Plane", "Materials/World/Road");
        road.Child(seg);
    }
    if (kerbs) {
        for (double side : {-1.0, 1.0}) {
            const std::string s = side < 0 ? "L" : "R";
            // For a road 8 m wide the kerb is centred at 4.15 and covers 4.0 to 4.3; the pavement
            // is centred at 5.8 and covers 4.3 to 7.3, so the strips touch without overlapping.
            const double kerbX = side * (width / 2 + kKerbWidth / 2);
            road.Child(Solid("Kerb" + s, "Cube", "Materials/World/Kerb", {kerbX, kKerbHeight / 2, length / 2},
                             {kKerbWidth, kKerbHeight, length}));
            const double paveX = side * (width / 2 + kKerbWidth + kPavementWidth / 2);
            road.Child(Solid("Pavement" + s, "Cube", "Materials/World/Pavement", {paveX, kKerbHeight / 2, length / 2},
                             {kPavementWidth, kKerbHeight, length}));
        }
    }
    node_.Child(road);
    return *this;
}

WorldBuilder& WorldBuilder::Paving(Vec3 centre, double sizeX, double sizeZ) {
    TemplateNode pave(Next("Paving"));
    // Slightly higher than the road surface at 0.01, so paving wins where the two overlap at a
    // junction.
    pave.Position({centre.x, 0.012, centre.z}).Scale({sizeX / 10, 1, sizeZ / 10}).Mesh("Plane", "Materials/World/Asphalt");
    node_.Child(pave);
    return *this;
}

WorldBuilder& WorldBuilder::Building(Vec3 centre, Vec3 size, const std::string& colour) {
    // The height of `centre` is ignored: half the building's height is used instead, so it stands
    // on the ground at 0.
    node_.Child(Solid(Next("Building"), "Cube", "Materials/World/Building", {centre.x, size.y / 2, centre.z}, size,
                      colour));
    return *this;
}

WorldBuilder& WorldBuilder::Tree(Vec3 base) {
    TemplateNode tree(Next("Tree"));
    // Only a thin column is solid, from the base to 4 m up; the much wider crown has no collider.
    tree.Position(base).Component("CapsuleCollider", {{"radius", 0.25}, {"height", 4.0},
                                                      {"center", TemplateNode::Array({0, 2, 0})}});
    TemplateNode trunk("Trunk");
    trunk.Position({0, 1.2, 0}).Scale({0.35, 1.2, 0.35}).Mesh("Cylinder", "", "#6B4A2B");
    TemplateNode crown("Crown");
    crown.Position({0, 3.3, 0}).Scale({2.6, 2.6, 2.6}).Mesh("Sphere", "", "#3E8A3A");
    tree.Child(trunk).Child(crown);
    node_.Child(tree);
    return *this;
}

WorldBuilder& WorldBuilder::ParkedVan(Vec3 centre, double yaw, const std::string& colour) {
    TemplateNode van(Next("ParkedVan"));
    van.Position(centre).Rotation({0, yaw, 0}).Layer(0);
    // The box spans 0.05 to 2.25 m, reaching below the drawn body, which starts at 0.2, so the
    // space between the wheels is solid too.
    van.Component("BoxCollider", {{"size", TemplateNode::Array({2.0, 2.2, 5.0})},
                                  {"center", TemplateNode::Array({0, 1.15, 0})}});
    TemplateNode body("Body");
    body.Position({0, 1.15, 0}).Scale({2.0, 1.9, 5.0}).Mesh("Cube", "", colour);
    TemplateNode glass("Windscreen");
    // The pane reaches to 2.51, 1 cm in front of the body's face at 2.5; flush with it or behind,
    // it would flicker or vanish.
    glass.Position({0, 1.6, 2.48}).Scale({1.7, 0.7, 0.06}).Mesh("Cube", "Materials/Vehicles/Glass");
    van.Child(body).Child(glass);
    for (double side : {-1.0, 1.0})
        for (double along : {-1.0, 1.0}) {
            TemplateNode wheel("Wheel");
            // The quarter turn lays the cylinder's axis across the van. The centre height is half
            // the 0.76 diameter, so the wheel touches the ground.
            wheel.Position({side * 0.85, 0.38, along * 1.7}).Rotation({0, 0, 90}).Scale({0.76, 0.14, 0.76})
                .Mesh("Cylinder", "", "#1E1E1E");
            van.Child(wheel);
        }
    node_.Child(van);
    return *this;
}

WorldBuilder& WorldBuilder::Cone(Vec3 base) {
    TemplateNode cone(Next("Cone"));
    cone.Position(base).Component("BoxCollider", {{"size", TemplateNode::Array({0.4, 0.7, 0.4})},
                                                  {"center", TemplateNode::Array({0, 0.35, 0})}});
    TemplateNode look("Look");
    look.Position({0, 0.35, 0}).Scale({0.35, 0.35, 0.35}).Mesh("Cylinder", "", "#F07020");
    cone.Child(look);
    node_.Child(cone);
    return *this;
}

WorldBuilder& WorldBuilder::Add(const TemplateNode& node) {
    node_.Child(node);
    return *this;
}

// The keys are the last part of the "Materials/World/" paths used by the methods above, so
// renaming one means changing both places.
nlohmann::json WorldBuilder::Materials() {
    return {
        {"Grass", {{"mainTexture", "Textures/Grass"}, {"mainTextureScale", {40, 40}}}},
        {"Road", {{"mainTexture", "Textures/Road"}}},
        {"Asphalt", {{"mainTexture", "Textures/Asphalt"}, {"mainTextureScale", {3, 3}}}},
        {"Kerb", {{"mainTexture", "Textures/Kerb"}, {"mainTextureScale", {1, 20}}}},
        {"Pavement", {{"mainTexture", "Textures/Pavement"}, {"mainTextureScale", {1, 20}}}},
        {"Building", {{"mainTexture", "Textures/BuildingWindows"}, {"mainTextureScale", {2, 2}}}},
        {"ParkZone", {{"mainTexture", "Textures/ParkZone"}, {"renderQueue", 3000}}},
        {"FinishLine", {{"mainTexture", "Textures/FinishLine"}}}};
}

}  // namespace prefabgen
