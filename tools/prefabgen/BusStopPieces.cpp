/*
 * Builds the shelter as one parent node with the wall, roof, two posts and bench as children in
 * its local frame, so the base position and yaw set once on the parent move the whole stop.
 */
#include "tools/prefabgen/BusStopPieces.h"

namespace prefabgen {

TemplateNode BusStopPieces::Shelter(const std::string& name, Vec3 base, double yaw) {
    TemplateNode shelter(name);
    shelter.Position(base).Rotation({0, yaw, 0});
    // Local frame: +z along the road, the open side toward -x (the kerb), the wall at +x.
    const double length = 4.0, depth = 1.6, height = 2.5, wallX = depth / 2;
    TemplateNode wall("Wall");
    wall.Position({wallX, height / 2, 0}).Scale({0.08, height, length}).Mesh("Cube", "Materials/Vehicles/Glass");
    wall.Component("BoxCollider");
    shelter.Child(wall);
    TemplateNode roof("Roof");
    // The slab's centre is half its thickness above the wall top, so its underside lies at 2.5,
    // level with wall and posts.
    roof.Position({0, height + 0.05, 0}).Scale({depth + 0.4, 0.1, length + 0.3}).Mesh("Cube", "", "#3A4A5A");
    shelter.Child(roof);
    for (double along : {-1.0, 1.0}) {
        TemplateNode post("Post");
        // With length 4.0 the posts stand at z -1.95 and 1.95, their outer faces flush with the
        // wall's ends at 2.0.
        post.Position({wallX - 0.05, height / 2, along * (length / 2 - 0.05)}).Scale({0.1, height, 0.1})
            .Mesh("Cube", "", "#5A6A7A");
        post.Component("BoxCollider");
        shelter.Child(post);
    }
    TemplateNode bench("Bench");
    bench.Position({wallX - 0.3, 0.45, 0}).Scale({0.4, 0.08, length * 0.7}).Mesh("Cube", "", "#8A5A30");
    shelter.Child(bench);
    return shelter;
}

}  // namespace prefabgen
