// The generated rescue content as the play scene uses it: the patient pool of "ingame", every
// helicopter's figure list in pool order, every car's view pieces, the ambulance's cut-scene
// group, and the person rig that every figure plays.
#include "engine/anim/Animator.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "gameplay/vehicles/CarComponent.h"
#include "gameplay/vehicles/DoctorShoveCar.h"
#include "gameplay/vehicles/DriveCarChange.h"
#include "gameplay/vehicles/HelicopterComponent.h"
#include "tests/gameplay/level/levelrule/LevelRuleFixture.h"

using namespace engine;

// The tests instantiate templates directly and inspect the parts they link to; only the first one
// loads the play scene, because it needs the scene's patient pool.
class RescueContentTest : public levelrule::LevelRuleTest {
protected:
    static std::vector<std::string> PoolNames() {
        std::vector<std::string> names;
        for (auto& p : DriveCarChange::single()->allPeople) names.push_back(p ? p->name() : "<none>");
        return names;
    }
    // Gives null when the template cannot be loaded, which the callers check.
    static GameObject* Make(const std::string& path) {
        auto t = Resources::Load<Template>(path);
        return t ? Instantiate(t) : nullptr;
    }
};

TEST_F(RescueContentTest, EveryHelicopterListsThePoolsFiguresInItsOrder) {
    WithGeneratedVehicles();
    ASSERT_TRUE(LoadIngame());
    // Read once from the loaded scene and used as the yardstick for every helicopter below.
    const std::vector<std::string> pool = PoolNames();
    ASSERT_FALSE(pool.empty()) << "the play scene carries a patient pool";
    for (const std::string& name : pool) EXPECT_NE(name, "<none>");
    const std::vector<std::string> planes = Resources::List("Plane");
    int helicopters = 0;
    for (const std::string& path : planes) {
        GameObject* plane = Make(path);
        auto* effects = plane ? plane->GetComponent<HelicopterComponent>() : nullptr;
        if (!effects) continue;  // effects and the water trigger
        ++helicopters;
        SCOPED_TRACE(path);
        std::vector<std::string> figures;
        for (auto& f : effects->patients) figures.push_back(f ? f->name() : "<none>");
        // Comparing whole lists checks names, count and order together: a pool of A, B against
        // figures B, A fails, although both hold the same people.
        EXPECT_EQ(figures, pool);
        // Figures and ladder are hidden until the cut-scene; shown, their animators load the rig.
        effects->Ladderanim->gameObject()->SetActive(true);
        // The doctor and figures must be active before the checks that follow, since a hidden
        // animator has not loaded its rig and would know no states.
        effects->doctor->SetActive(true);
        for (auto& f : effects->patients) if (f) f->SetActive(true);
        for (auto& f : effects->patients)
            if (f) EXPECT_TRUE(f->GetComponent<Animator>() && f->GetComponent<Animator>()->HasState(0, "BenchLieDown"));
        EXPECT_TRUE(effects->Ladderanim && effects->Ladderanim->HasState(0, "LadderAnimation_Up") &&
                    effects->Ladderanim->HasState(0, "LadderAnimation_Down"));
        EXPECT_TRUE(effects->doctor && effects->doctor->GetComponent<Animator>());
        DestroyImmediate(plane);
    }
    // Guards against a loop that passes because it found nothing: entries without the component
    // are skipped and not counted.
    EXPECT_GE(helicopters, 8);
}

TEST_F(RescueContentTest, EveryCarCarriesItsViewPiecesAndTheAmbulanceItsStretcherScene) {
    WithGeneratedVehicles();
    // Comes after the generated vehicles are set up and before the listing, so that the listing
    // includes them.
    Resources::Rescan();
    int cars = 0;
    for (const std::string& path : Resources::List("Car")) {
        GameObject* car = Make(path);
        ASSERT_TRUE(car) << path;
        ++cars;
        SCOPED_TRACE(path);
        auto* effects = car->GetComponent<CarComponent>();
        ASSERT_TRUE(effects);
        EXPECT_TRUE(effects->CarBody && effects->fristBody && effects->fristTarget);
        const bool ambulance = path == "Car/car5";
        // These four comparisons work both ways: the ambulance must have every piece, and any
        // other car must have none. An ambulance part left on an ordinary car fails just like one
        // missing from the ambulance.
        EXPECT_EQ(static_cast<bool>(effects->ambulanceAudio), ambulance);
        EXPECT_EQ(static_cast<bool>(effects->DoctorAndDanjia), ambulance);
        EXPECT_EQ(static_cast<bool>(effects->patientpos), ambulance);
        EXPECT_EQ(static_cast<bool>(effects->doctoranim), ambulance);
        if (ambulance) {
            EXPECT_FALSE(effects->DoctorAndDanjia->activeSelf()) << "hidden outside the cut-scene";
            // The pusher sits on the same object as the doctor's animator, and needs a handle for
            // each hand.
            auto* pusher = effects->doctoranim->GetComponent<DoctorShoveCar>();
            ASSERT_TRUE(pusher);
            EXPECT_TRUE(pusher->leftpos && pusher->rightpos);
        }
        DestroyImmediate(car);
    }
    EXPECT_GE(cars, 5);
}

TEST_F(RescueContentTest, EveryFigurePlaysEveryStateOfThePersonRigAndReachesWithBothHands) {
    static const char* kStates[] = {"CPRChest", "BenchLieDown", "Gesture_Hand_up_look_around",
                                    "BenchSittingIdle", "walk", "IdleStand"};
    const std::vector<std::string> people = Resources::List("People");
    ASSERT_GE(people.size(), 5u);
    // Counted apart from the listing, which also holds a group without an animator: six entries
    // may mean only five figures.
    int figures = 0;
    for (const std::string& path : people) {
        GameObject* figure = Make(path);
        ASSERT_TRUE(figure) << path;
        auto* animator = figure->GetComponent<Animator>();
        if (!animator) {  // the pool group
            DestroyImmediate(figure);
            continue;
        }
        ++figures;
        SCOPED_TRACE(path);
        for (const char* state : kStates) {
            EXPECT_TRUE(animator->HasState(0, state)) << state;
            // Each state is played and advanced 0.3 s by hand, with no frame run, so its poses are
            // really applied and a joint the rig lacks can leave a warning.
            animator->Play(state);
            animator->Advance(0.3f);
        }
        DestroyImmediate(figure);
    }
    EXPECT_GE(figures, 5);
    // Checked once at the end, so it covers every figure and state played above.
    EXPECT_FALSE(log.HasContaining("Animator")) << "no warning about states or joints";
}

// Both hands of a stretcher pusher on the real rig reach their handles (weight 0.85, within reach).
void ExpectHandsOnHandles(DoctorShoveCar* pusher) {
    // A failed assertion leaves only this helper, not the test that called it, so the caller's
    // later checks still run.
    ASSERT_TRUE(pusher && pusher->animator && pusher->leftpos && pusher->rightpos);
    Transform* doctor = pusher->transform();
    const std::pair<const char*, Transform*> hands[] = {
        {"Hips/Spine/LeftUpperArm/LeftLowerArm/LeftHand", pusher->leftpos.get()},
        {"Hips/Spine/RightUpperArm/RightLowerArm/RightHand", pusher->rightpos.get()}};
    // A weight of 0.85 leaves 0.15 of the distance: a hand that starts 0.6 m from its handle ends
    // 0.09 m away, inside the 0.12 m limit. A hand that was not pulled at all would stay at 0.6 m
    // and fail.
    for (auto [path, handle] : hands) {
        SCOPED_TRACE(path);
        Transform* hand = doctor->Find(path);
        ASSERT_TRUE(hand);
        // Weight 0.85 leaves the hand about a sixth of its way from the handle.
        EXPECT_LT(Vector3::Distance(hand->position(), handle->position()), 0.12f);
    }
}

TEST_F(RescueContentTest, TheDoctorsHoldTheStretchersHandlesOnTheRealRig) {
    WithGeneratedVehicles();
    Resources::Rescan();
    GameObject* car = Make("Car/car5");
    ASSERT_TRUE(car);
    auto* effects = car->GetComponent<CarComponent>();
    ASSERT_TRUE(effects && effects->DoctorAndDanjia && effects->doctoranim);
    // The group is hidden by default, and its animator must be running in the frames below for the
    // hands to move.
    effects->DoctorAndDanjia->SetActive(true);
    GameObject* scene = Make("Level/Steps/StretcherScene");
    ASSERT_TRUE(scene);
    // The scene gets a frame to start with its cart still as authored, and only then is the cart
    // shown.
    Frames(1);
    scene->transform()->Find("Cart")->gameObject()->SetActive(true);  // shown when the step starts
    // The hands are placed while frames run, so the positions are read only after a few of them.
    Frames(3);
    {
        SCOPED_TRACE("the ambulance's stretcher group");
        ExpectHandsOnHandles(effects->doctoranim->GetComponent<DoctorShoveCar>());
        // The test never plays a state itself, so "walk" must have been chosen by the group once
        // it was shown.
        EXPECT_EQ(effects->doctoranim->GetCurrentAnimatorStateInfo(0).name, "walk");
    }
    {
        SCOPED_TRACE("the stretcher scene");
        // Hidden children are included in the search, so the pusher is found whether or not its
        // part of the scene is active.
        ExpectHandsOnHandles(scene->GetComponentInChildren<DoctorShoveCar>(true));
    }
    EXPECT_FALSE(log.HasContaining("IK")) << "the rig has every joint the goals need";
    DestroyImmediate(car);
    DestroyImmediate(scene);
}
