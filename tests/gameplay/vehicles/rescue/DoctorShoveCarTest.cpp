// The stretcher-pushing doctor: it walks from creation and its hands reach for the handles with
// weight 0.85 in every inverse-kinematics pass.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "gameplay/vehicles/DoctorShoveCar.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

// Builds a bare doctor with two jointed arms and a cart with two handles, then runs one animator
// step and measures where the hands end up. The Child helper places the joints and handles. The
// doctor stays inactive until its parts are linked, and the hand poses are recorded before the
// step because the expected result is a blend from those poses towards the handles.
class DoctorShoveCarTest : public testsupport::EngineTest {
protected:
    Transform* Child(Transform* parent, const char* name, const Vector3& local) {
        Transform* t = GameObject::Create(name)->transform();
        t->SetParent(parent, false);
        t->set_localPosition(local);
        return t;
    }
};

TEST_F(DoctorShoveCarTest, WalksAndHoldsBothHandlesWithWeight085) {
    GameObject* doctor = GameObject::Create("Doctor");
    doctor->SetActive(false);  // built first, woken with its parts in place
    Transform* root = doctor->transform();
    // One pass per side, with the sign mirroring x. Each arm is 0.3 + 0.3 = 0.6 long and hangs
    // straight down, so the hand starts at y = 1.4 - 0.6 = 0.8.
    for (float side : {-1.0f, 1.0f}) {
        Transform* upper = Child(root, side < 0 ? "LeftUpperArm" : "RightUpperArm", Vector3(side * 0.2f, 1.4f, 0));
        Transform* lower = Child(upper, "LowerArm", Vector3(0, -0.3f, 0));
        Child(lower, "Hand", Vector3(0, -0.3f, 0));
    }
    auto* animator = doctor->AddComponent<Animator>();
    // The joint paths must match the names built above, or the arm chains cannot be found.
    // IdleStand is listed first, so being in "walk" later cannot come from list order.
    animator->set_controller(AnimatorController::FromJson(nlohmann::json::parse(R"({
      "layers": [{"states": [{"name": "IdleStand"}, {"name": "walk", "length": 1}]}],
      "ik": {"LeftHand": ["LeftUpperArm", "LeftUpperArm/LowerArm", "LeftUpperArm/LowerArm/Hand"],
             "RightHand": ["RightUpperArm", "RightUpperArm/LowerArm", "RightUpperArm/LowerArm/Hand"]}})"),
                                                          "person"));
    auto* shove = doctor->AddComponent<DoctorShoveCar>();
    Transform* cart = GameObject::Create("Cart")->transform();
    shove->leftpos = Child(cart, "LeftHandle", Vector3(-0.25f, 1.0f, 0.45f));
    shove->rightpos = Child(cart, "RightHandle", Vector3(0.25f, 1.0f, 0.45f));
    // Only the right handle is turned, which gives the rotation check below a real angle to close.
    shove->rightpos->set_rotation(Quaternion::Euler(0, 90, 0));
    doctor->SetActive(true);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("walk"));

    struct Hand {
        const char* path;
        Transform* handle;
    } hands[] = {{"LeftUpperArm/LowerArm/Hand", shove->leftpos.get()},
                 {"RightUpperArm/LowerArm/Hand", shove->rightpos.get()}};
    // Taken before Advance, since afterwards the hands have already been pulled towards the
    // handles.
    Vector3 animated[2];
    Quaternion animatedRotation[2];
    for (int i = 0; i < 2; ++i) {
        animated[i] = root->Find(hands[i].path)->position();
        animatedRotation[i] = root->Find(hands[i].path)->rotation();
    }
    animator->Advance(1.0f / 60);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(hands[i].path);
        Transform* hand = root->Find(hands[i].path);
        // For the right hand the blend runs from (0.2, 0.8, 0) to (0.25, 1.0, 0.45) and gives
        // about (0.24, 0.97, 0.38). That is roughly 0.58 from the shoulder, inside the 0.6 reach,
        // so the arm can meet it within a millimetre.
        const Vector3 goal = Vector3::Lerp(animated[i], hands[i].handle->position(), DoctorShoveCar::kWeight);
        EXPECT_LT(Vector3::Distance(hand->position(), goal), 1e-3f);
        EXPECT_LT(Vector3::Distance(hand->position(), hands[i].handle->position()), 0.2f) << "close to the handle";
        // Turned most of the way from its animated rotation to the handle's.
        const float whole = Quaternion::Angle(animatedRotation[i], hands[i].handle->rotation());
        // The left handle is unturned, so it has no angle to close and is skipped. For a 90 degree
        // turn the limit is 22.5, while a weight of 0.85 leaves about 13.5.
        if (whole > 1)
            EXPECT_LT(Quaternion::Angle(hand->rotation(), hands[i].handle->rotation()), whole * 0.25f);
    }
    EXPECT_EQ(log.CountContaining("no joints"), 0);
}

}  // namespace
