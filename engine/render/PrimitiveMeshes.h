#pragma once
// The built-in shapes and their sizes: a cube of side 1, a sphere of diameter 1,
// a cylinder and a capsule 2 tall and 1 wide (along y), a 10 x 10 plane facing up (11 x 11
// vertices) and a 1 x 1 quad facing -z. All are centred on the origin.
#include <memory>
#include <string>

#include "engine/render/Mesh.h"

namespace engine {

class GameObject;
class Material;

enum class PrimitiveType { Sphere = 0, Capsule = 1, Cylinder = 2, Cube = 3, Plane = 4, Quad = 5 };

class PrimitiveMeshes {
public:
    // A new mesh of the shape.
    static std::shared_ptr<Mesh> Build(PrimitiveType type);
    // The shared mesh, catalogue path "Primitive/<Name>" (what templates and clones refer to).
    static std::shared_ptr<Mesh> Shared(PrimitiveType type);
    static const char* Name(PrimitiveType type);
    // "Cube" (or "Box"), "Sphere", ...; false for an unknown name.
    static bool TypeFromName(const std::string& name, PrimitiveType& type);
    // A new object with a MeshFilter of the shape and a MeshRenderer with the default material.
    static GameObject* CreatePrimitive(PrimitiveType type);

    static constexpr int kSphereLongitudes = 24, kSphereLatitudes = 16;
    static constexpr int kCylinderSegments = 24;
    static constexpr int kCapsuleLongitudes = 24, kCapsuleHemisphereRings = 8;
};

}  // namespace engine
