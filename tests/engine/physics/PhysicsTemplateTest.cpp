/*
 * Builds physics objects from JSON templates and by cloning, then reads the settings back through
 * the components. The JSON passes through Template::Parse and Instantiate, while the layer mask
 * test calls its field codec directly. Together the tests cover full and partial settings, links
 * between colliders and their body, and values of the wrong type, which are logged and leave the
 * defaults standing.
 */
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/core/FieldCodec.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using namespace engine;
using physicstest::PhysicsTest;

namespace {

// Enum fields are stored as plain numbers, for example constraints 16 for FreezeRotationX and
// bounceCombine 3 for Maximum. Nested objects such as the spring and friction curves name only
// some of their keys, so the test can tell a merge into the defaults from a full replacement. The
// children carry no Rigidbody of their own.
const char* kCar = R"({
  "name": "Car",
  "components": [
    {"type": "Rigidbody", "fields": {"mass": 900, "drag": 0.1, "centerOfMass": [0, -0.4, 0.2], "constraints": 16,
                                     "useGravity": false}},
    {"type": "BoxCollider", "fields": {"center": [0, 0.5, 0], "size": [1.8, 0.8, 4],
                                       "material": {"dynamicFriction": 0.2, "bounciness": 0.3, "bounceCombine": 3}}}
  ],
  "children": [
    {"name": "Zone", "components": [{"type": "SphereCollider", "fields": {"radius": 2, "isTrigger": true}}]},
    {"name": "Pole", "components": [{"type": "CapsuleCollider", "fields": {"radius": 0.1, "height": 3, "direction": 2}}]},
    {"name": "Kerb", "components": [{"type": "MeshCollider", "fields": {"sharedMesh": "Primitive/Cube", "convex": true}}]},
    {"name": "Wheel", "position": [0.8, 0.3, 1.3], "components": [{"type": "WheelCollider", "fields": {
        "radius": 0.4, "suspensionDistance": 0.25, "suspensionSpring": {"spring": 20000, "targetPosition": 0.3},
        "forwardFriction": {"stiffness": 1.5}, "sidewaysFriction": {"extremumValue": 1.2, "asymptoteValue": 0.9},
        "mass": 15, "steerAngle": 10}}]}
  ]
})";

}  // namespace

class PhysicsTemplateTest : public PhysicsTest {};

TEST_F(PhysicsTemplateTest, TemplatesCarryBodiesCollidersAndWheels) {
    auto t = Template::Parse(kCar, "test-car");
    ASSERT_TRUE(t);
    GameObject* car = Instantiate(t);
    ASSERT_TRUE(car);
    auto* rb = car->GetComponent<Rigidbody>();
    ASSERT_TRUE(rb);
    EXPECT_FLOAT_EQ(rb->mass(), 900);
    EXPECT_FLOAT_EQ(rb->drag(), 0.1f);
    EXPECT_FALSE(rb->useGravity());
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeRotationX);
    // The explicit centre must hold although the body also has colliders, such as the box centred
    // at y = 0.5, that would shift an automatic one.
    EXPECT_EQ(rb->centerOfMass(), Vector3(0, -0.4f, 0.2f));
    auto* box = car->GetComponent<BoxCollider>();
    EXPECT_EQ(box->size(), Vector3(1.8f, 0.8f, 4));
    EXPECT_FLOAT_EQ(box->material().dynamicFriction, 0.2f);
    EXPECT_FLOAT_EQ(box->material().bounciness, 0.3f);
    EXPECT_EQ(box->material().bounceCombine, PhysicMaterialCombine::Maximum);
    auto* zone = car->transform()->Find("Zone")->gameObject()->GetComponent<SphereCollider>();
    EXPECT_TRUE(zone->isTrigger());
    EXPECT_FLOAT_EQ(zone->radius(), 2);
    auto* pole = car->transform()->Find("Pole")->gameObject()->GetComponent<CapsuleCollider>();
    EXPECT_EQ(pole->direction(), 2);
    auto* kerb = car->transform()->Find("Kerb")->gameObject()->GetComponent<MeshCollider>();
    // The mesh is given as a resource name in the JSON, so a non-null pointer shows that the name
    // was resolved to a mesh.
    ASSERT_TRUE(kerb->sharedMesh());
    EXPECT_TRUE(kerb->convex());
    auto* wheel = car->transform()->Find("Wheel")->gameObject()->GetComponent<WheelCollider>();
    EXPECT_FLOAT_EQ(wheel->radius(), 0.4f);
    EXPECT_FLOAT_EQ(wheel->suspensionSpring().spring, 20000);
    EXPECT_FLOAT_EQ(wheel->suspensionSpring().damper, 4500);  // untouched keys keep their defaults
    EXPECT_FLOAT_EQ(wheel->suspensionSpring().targetPosition, 0.3f);
    EXPECT_FLOAT_EQ(wheel->forwardFriction().stiffness, 1.5f);
    // Only stiffness was given for this curve, so the slip is its default. The sideways curve has
    // a different default, 0.2, so mixing up the two curves would show here.
    EXPECT_FLOAT_EQ(wheel->forwardFriction().extremumSlip, 0.4f);
    EXPECT_FLOAT_EQ(wheel->sidewaysFriction().extremumValue, 1.2f);
    EXPECT_FLOAT_EQ(wheel->sidewaysFriction().extremumSlip, 0.2f);
    EXPECT_FLOAT_EQ(wheel->steerAngle(), 10);
    // They all joined the body.
    EXPECT_EQ(zone->attachedRigidbody(), rb);
    EXPECT_EQ(kerb->attachedRigidbody(), rb);
    EXPECT_EQ(wheel->attachedRigidbody(), rb);
}

TEST_F(PhysicsTemplateTest, ClonesKeepTheirSettings) {
    GameObject* original = DynamicBox("Crate", {0, 0, 0}, {2, 1, 1}, 7);
    auto* rb = original->GetComponent<Rigidbody>();
    rb->set_isKinematic(true);
    GameObject* copy = Instantiate(original);
    auto* copyRb = copy->GetComponent<Rigidbody>();
    EXPECT_FLOAT_EQ(copyRb->mass(), 7);
    EXPECT_TRUE(copyRb->isKinematic());
    EXPECT_EQ(copy->GetComponent<BoxCollider>()->size(), Vector3(2, 1, 1));
    // An automatic centre of mass stays automatic in the copy.
    copy->GetComponent<BoxCollider>()->set_center(Vector3(0, 1, 0));
    // Moving the copy's box by 1 m must move its centre of mass too. Had cloning stored the
    // original's computed centre as an explicit value, it would have stayed at the origin.
    EXPECT_NEAR((copyRb->centerOfMass() - Vector3(0, 1, 0)).magnitude(), 0, 1e-4f);
}

TEST_F(PhysicsTemplateTest, BadValuesAreReportedAndSkipped) {
    auto t = Template::Parse(R"({"name": "Odd", "components": [
        {"type": "BoxCollider", "fields": {"material": 5, "size": [1, 2, 3]}},
        {"type": "WheelCollider", "fields": {"suspensionSpring": "stiff", "forwardFriction": [1, 2]}}]})",
                             "odd");
    // A value of the wrong type costs only its own field: the template still parses, and the size
    // that follows the bad material is still applied.
    ASSERT_TRUE(t);
    GameObject* g = Instantiate(t);
    auto* box = g->GetComponent<BoxCollider>();
    EXPECT_EQ(box->size(), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(box->material().dynamicFriction, 0.6f);
    auto* wheel = g->GetComponent<WheelCollider>();
    EXPECT_FLOAT_EQ(wheel->suspensionSpring().spring, 35000);
    EXPECT_FLOAT_EQ(wheel->forwardFriction().extremumSlip, 0.4f);
    // Each bad field is reported exactly once, with a message naming the kind of object it
    // expected.
    EXPECT_EQ(log.CountContaining("expected a material object"), 1);
    EXPECT_EQ(log.CountContaining("expected a spring object"), 1);
    EXPECT_EQ(log.CountContaining("expected a friction curve object"), 1);
}

TEST_F(PhysicsTemplateTest, LayerMaskFieldsReadNumbersOrNames) {
    LayerMask::SetLayerName(8, "Car");
    struct Holder {
        LayerMask mask;
    };
    struct Ctx : FieldReadContext {
        // Layer masks hold no object references, so this context has nothing to resolve and
        // returns null.
        Object* ResolveReference(const nlohmann::json&, const TypeInfo*) override { return nullptr; }
    } ctx;
    LayerMask m;
    // Names become bits, 256 for Car and 16 for Water, giving 272. The same variable is reused for
    // the reads below, so each must replace the old value rather than add to it.
    FieldCodec<LayerMask>::Read(nlohmann::json::parse(R"(["Car", "Water"])"), m, ctx);
    EXPECT_EQ(m.value, (1 << 8) | (1 << 4));
    FieldCodec<LayerMask>::Read(nlohmann::json(-1), m, ctx);
    // A number is taken as the raw mask; -1 has all bits set and so selects every layer.
    EXPECT_EQ(m.value, -1);
    FieldCodec<LayerMask>::Read(nlohmann::json::parse(R"(["Car", "Nope"])"), m, ctx);
    // Starting from -1, the result is exactly 256: the old bits are cleared, Car is set, and the
    // unknown name is logged and contributes nothing.
    EXPECT_EQ(m.value, 1 << 8);
    EXPECT_EQ(log.CountContaining("unknown layer \"Nope\""), 1);
}
