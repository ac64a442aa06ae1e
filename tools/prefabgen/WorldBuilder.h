#pragma once
// Pieces of a level's world, each one template node with its look and its static colliders:
// ground, road segments with kerbs and pavements, buildings, trees, parked vehicles.
#include <string>

#include <nlohmann/json.hpp>

#include "tools/prefabgen/TemplateNode.h"

namespace prefabgen {

class WorldBuilder {
public:
    explicit WorldBuilder(std::string name);

    // A square of grass `size` metres wide with a box collider whose top is at y = 0.
    WorldBuilder& Ground(double size);
    // A straight road from `from` to `to` (on the ground, along x or z), `width` wide, with kerbs
    // and pavements on both sides unless `open` (a junction side or a car park).
    WorldBuilder& Road(Vec3 from, Vec3 to, double width, bool kerbs = true);
    // A paved square (car park, junction) without kerbs.
    WorldBuilder& Paving(Vec3 centre, double sizeX, double sizeZ);
    WorldBuilder& Building(Vec3 centre, Vec3 size, const std::string& colour);
    WorldBuilder& Tree(Vec3 base);
    // A vehicle-sized static obstacle (parked van, container) with a collider.
    WorldBuilder& ParkedVan(Vec3 centre, double yaw, const std::string& colour);
    WorldBuilder& Cone(Vec3 base);
    // The dead zone under a square world `size` metres wide: a trigger slab below the ground that
    // fails the level when the player's parking probe falls into it, and, with `ring` (worlds no
    // helicopter flies over), trigger walls just beyond the edges so driving off ends at once.
    WorldBuilder& DeadZone(double size, bool ring);
    // Any other node (an instance of a shared template, a marker).
    WorldBuilder& Add(const TemplateNode& node);

    const TemplateNode& node() const { return node_; }

    // The world materials every level shares, written once.
    static nlohmann::json Materials();

private:
    TemplateNode node_;
    int count_ = 0;
    std::string Next(const std::string& kind);
};

}  // namespace prefabgen
