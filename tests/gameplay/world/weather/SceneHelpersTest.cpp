// The scene helpers: ground snap, scrolling textures, replacement, turning and bobbing markers,
// lamps that switch their projector with their visibility, self-removing effects.
#include <gtest/gtest.h>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Projector.h"
#include "engine/render/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/render/Light.h"
#include "gameplay/world/AutoMove.h"
#include "gameplay/world/ColorDoor.h"
#include "gameplay/world/DelayDistroy.h"
#include "gameplay/world/Dontde.h"
#include "gameplay/world/FixToTarget.h"
#include "gameplay/world/LampCull.h"
#include "gameplay/world/LightChange.h"
#include "gameplay/world/Pai.h"
#include "gameplay/world/Replace.h"
#include "gameplay/world/RotateFollow.h"
#include "gameplay/world/RotateMeat.h"
#include "gameplay/world/SetGroundPosition.h"
#include "gameplay/world/SetParent.h"
#include "gameplay/world/TransformInfo.h"
#include "gameplay/world/UvAnimation.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TempAssetRoot.h"

using namespace engine;

// Exercises small scene components one at a time in a bare engine world, with no level loaded. A
// case builds the objects it needs, lets the engine run with Frames or RunFor or calls the
// component directly, and then reads back transforms, materials, log lines or handles. Physics is
// installed for the whole fixture because the ground snap finds its floor among colliders, which
// Box places by centre and size. The tween system and the null renderer are installed only by the
// cases that depend on them, before those cases create their objects.
class SceneHelpersTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PhysicsSystem::Install(Engine::Get());
    }
    void TearDown() override {
        EngineTest::TearDown();
        PhysicsSystem::Uninstall();
    }
    // Centre and size are in world units, so the top lies at centre.y plus half of size.y: a
    // centre of -0.05 with a height of 0.1 puts the top at 0.
    GameObject* Box(const std::string& name, const Vector3& centre, const Vector3& size, bool trigger = false) {
        GameObject* g = GameObject::Create(name);
        g->transform()->set_position(centre);
        auto* c = g->AddComponent<BoxCollider>();
        c->set_size(size);
        c->set_isTrigger(trigger);
        return g;
    }
};

TEST_F(SceneHelpersTest, TheGroundSnap) {
    struct Case {
        const char* what;
        float start;                 // the object's height
        std::vector<std::pair<std::string, std::pair<float, bool>>> boxes;  // name, (top, trigger)
        // The rule behind the numbers is the top of the highest counted hit plus 0.05; with no hit
        // the ray's lower end, 1 below the start, stands in for it. A start of 1.5 thus gives 1.5
        // - 1 + 0.05 = 0.55.
        float expected;
    };
    // The tallest of the three boxes sits in the middle of its list, so taking the first or the
    // last one would fail. In the Zone case, a trigger wrongly counted would give 0.25 instead of
    // -0.45.
    const Case cases[] = {
        {"0.5 above a floor", 0.5f, {{"Floor", {0, false}}}, 0.05f},
        {"out of reach: the ray's bottom", 1.5f, {{"Floor", {0, false}}}, 0.55f},
        {"a trigger named Ground counts", 0.5f, {{"Floor", {-0.5f, false}}, {"GroundPlate", {0.2f, true}}}, 0.25f},
        {"another trigger does not", 0.5f, {{"Floor", {-0.5f, false}}, {"Zone", {0.2f, true}}}, -0.45f},
        {"the highest hit wins", 0.5f, {{"Floor", {-0.8f, false}}, {"Step", {0.3f, false}}, {"Kerb", {-0.2f, false}}},
         0.35f},
        {"nothing at all", 0.5f, {}, -0.45f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<GameObject*> made;
        // The table stores tops, so half the 0.1 thickness comes off to get the centre: a top of
        // 0.2 becomes a centre at 0.15.
        for (const auto& [name, b] : c.boxes) made.push_back(Box(name, {0, b.first - 0.05f, 0}, {4, 0.1f, 4}, b.second));
        // The object carries a collider of its own, right under it, which must not count.
        GameObject* prop = Box("Prop", {0, c.start, 0}, {1, 0.4f, 1});
        // Shifts the prop's box to span 0.5 to 0.1 below its origin. From a start of 0.5 its top
        // is at 0.4, so counting it would give 0.45 in place of 0.05.
        prop->GetComponent<BoxCollider>()->set_center(Vector3(0, -0.3f, 0));
        auto* snap = prop->AddComponent<SetGroundPosition>();
        snap->SetTOGround();
        EXPECT_NEAR(prop->transform()->position().y, c.expected, 1e-4f);
        EXPECT_NEAR(snap->groundPosiiton.y, c.expected, 1e-4f);
        EXPECT_TRUE(prop->activeSelf());
        // Removed at once, since the next case casts down the same column: a Step left at 0.3
        // would turn the result of the empty case into 0.35.
        for (GameObject* g : made) DestroyImmediate(g);
        DestroyImmediate(prop);
    }
}

TEST_F(SceneHelpersTest, TheGroundSnapKeepsAnInactiveObjectInactive) {
    Box("Floor", {0, -0.05f, 0}, {4, 0.1f, 4});
    GameObject* prop = GameObject::Create("Prop");
    prop->transform()->set_position(Vector3(0, 0.5f, 0));
    auto* snap = prop->AddComponent<SetGroundPosition>();
    prop->SetActive(false);
    snap->SetTOGround();
    EXPECT_FALSE(prop->activeSelf());
    EXPECT_NEAR(prop->transform()->position().y, 0.05f, 1e-4f);
}

TEST_F(SceneHelpersTest, TheGroundSnapRunsAtCreationOrAtStartAsAsked) {
    Box("Floor", {0, -0.05f, 0}, {4, 0.1f, 4});
    struct Case {
        bool inAwake, atStart;
        float afterCreation, afterFrame;
    };
    // A height of 0.5 means untouched and 0.05 means snapped, so the pairs show which of the two
    // moments moved the object.
    const Case cases[] = {{true, false, 0.05f, 0.05f}, {false, true, 0.5f, 0.05f}, {false, false, 0.5f, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inAwake * 2 + c.atStart);
        // The flags travel in the template because they must already be set when Instantiate
        // creates the component; the first check runs before any frame.
        auto t = Template::FromJson(
            {{"name", "Prop"},
             {"position", {0, 0.5, 0}},
             {"components", {{{"type", "SetGroundPosition"},
                              {"fields", {{"setTOGroundInAwake", c.inAwake}, {"setTOGroundStart", c.atStart}}}}}}},
            "test");
        GameObject* prop = Instantiate(t);
        EXPECT_NEAR(prop->transform()->position().y, c.afterCreation, 1e-4f);
        Frames(1);
        EXPECT_NEAR(prop->transform()->position().y, c.afterFrame, 1e-4f);
        DestroyImmediate(prop);
    }
}

TEST_F(SceneHelpersTest, UvAnimationStepsByATenthAndWrapsWithoutATextureChange) {
    GameObject* g = GameObject::Create("River");
    auto* uv = g->AddComponent<UvAnimation>();
    uv->material = std::make_shared<Material>();
    std::vector<float> offsets;
    for (int i = 0; i < 11; ++i) {
        uv->changeUV();
        offsets.push_back(uv->material->mainTextureOffset().y);
        EXPECT_EQ(uv->material->mainTextureOffset().x, 0);
    }
    // 0.1 .. 0.9 in single precision, the tenth sum just above 1 wraps to 0 and leaves 0.9, then 0.1.
    float expected = 0;
    for (int i = 0; i < 9; ++i) {
        // Summed in float one step at a time, as the offsets are compared exactly; i * 0.1f could
        // round differently.
        expected += 0.1f;
        EXPECT_EQ(offsets[static_cast<size_t>(i)], expected) << "step " << i + 1;
    }
    EXPECT_EQ(offsets[9], offsets[8]);
    EXPECT_EQ(offsets[10], 0.1f);
    // In the frame loop: a step each frame and one more each second from 0.1 s after start.
    uv->startOffset = 0;
    // Starting from 0 keeps the steps of one frame well below the wrap at 1, where the value would
    // drop instead of grow.
    const float before = uv->startOffset;
    Frames(1);  // start (and its first frame step)
    EXPECT_GT(uv->startOffset, before);
}

TEST_F(SceneHelpersTest, ReplaceLogsAndPutsItsTemplateInItsPlace) {
    testsupport::TempAssetRoot root("parkrescue-replace");
    root.Write("Props/StreetLamp.json", R"({"name": "StreetLamp", "position": [0, 9, 0], "rotation": [0, 45, 0]})");
    root.PutFirst();
    GameObject* parent = GameObject::Create("Street");
    parent->transform()->set_position(Vector3(5, 0, 0));
    auto stand = Template::FromJson(
        {{"name", "LampStandIn"},
         {"components", {{{"type", "Replace"}, {"fields", {{"replaceObj", "Props/StreetLamp"}}}}}}},
        "test");
    log.Clear();
    GameObject* standIn = Instantiate(stand, Vector3(7, 1, 2), Quaternion::Euler(0, 90, 0), parent->transform());
    EXPECT_EQ(log.Count("xdcfds"), 1);
    Handle<GameObject> gone(standIn);
    Frames(1);
    EXPECT_FALSE(gone);
    ASSERT_EQ(parent->transform()->childCount(), 1);
    Transform* placed = parent->transform()->GetChild(0);
    EXPECT_EQ(placed->gameObject()->name(), "StreetLamp(Clone)");
    // Where the stand-in stood, not where the template says.
    EXPECT_NEAR((placed->position() - Vector3(7, 1, 2)).magnitude(), 0, 1e-4f);
    EXPECT_NEAR(placed->eulerAngles().y, 90, 1e-3f);
    // Without a template it still goes, with a warning.
    GameObject* empty = Instantiate(Template::FromJson({{"name", "Empty"}, {"components", {{{"type", "Replace"}}}}}, "test"));
    Handle<GameObject> h(empty);
    Frames(1);
    EXPECT_FALSE(h);
    EXPECT_TRUE(log.HasContaining("no template"));
    testsupport::UseBuildAssets();
}

TEST_F(SceneHelpersTest, RotateMeatTurnsAboutTheVerticalOnly) {
    GameObject* g = GameObject::Create("Marker");
    g->transform()->set_rotation(Quaternion::Euler(30, 10, 20));  // a tilted start is levelled
    auto* turn = g->AddComponent<RotateMeat>();
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        const Vector3 e = g->transform()->eulerAngles();
        EXPECT_NEAR(std::fmod(e.x + 360, 360), 0, 1e-3f);
        EXPECT_NEAR(std::fmod(e.z + 360, 360), 0, 1e-3f);
    }
    // The turn runs at 60 degrees a second of game time, so after half a second the total is 30.
    EXPECT_NEAR(turn->totalRotation, 60 * Time::time(), 1e-2f);
}

TEST_F(SceneHelpersTest, FollowersCopyTheirTargets) {
    GameObject* target = GameObject::Create("Target");
    target->transform()->set_position(Vector3(3, 4, 5));
    target->transform()->set_rotation(Quaternion::Euler(20, 70, 0));
    GameObject* fixed = GameObject::Create("Fixed");
    fixed->AddComponent<FixToTarget>()->target = target->transform();
    GameObject* pitch = GameObject::Create("Pitch");
    pitch->AddComponent<RotateFollow>()->target = target->transform();
    Frames(1);
    EXPECT_EQ(fixed->transform()->position(), Vector3(3, 4, 5));
    EXPECT_NEAR((fixed->transform()->forward() - target->transform()->forward()).magnitude(), 0, 1e-4f);
    // RotateFollow takes over the pitch of 20 but leaves the yaw of 70 behind.
    EXPECT_NEAR(pitch->transform()->localEulerAngles().x, 20, 1e-3f);
    EXPECT_NEAR(pitch->transform()->localEulerAngles().y, 0, 1e-3f);

    TransformInfo info;
    info.SaveInfo(target->transform());
    // Moves the target away from the saved pose, so LoadInfo has to bring it back from stored
    // values, not from the transform.
    target->transform()->set_position(Vector3::zero());
    target->transform()->set_rotation(Quaternion::identity());
    info.LoadInfo(target->transform());
    EXPECT_NEAR((target->transform()->position() - Vector3(3, 4, 5)).magnitude(), 0, 1e-4f);
    EXPECT_NEAR(target->transform()->eulerAngles().y, 70, 1e-3f);
}

TEST_F(SceneHelpersTest, BobbingDetachingAndSelfRemoving) {
    TweenSystem::Install();
    GameObject* marker = GameObject::Create("Marker");
    marker->transform()->set_position(Vector3(0, 2, 0));
    auto* bob = marker->AddComponent<AutoMove>();
    bob->Move_Y_Hight = 1;
    bob->MoveSpeed = 1;
    // With both values at 1 the rise from 2 to 3 takes one second and the way down another; 0.05
    // leaves room for the last frame.
    RunFor(1.0);
    EXPECT_NEAR(marker->transform()->position().y, 3, 0.05f);
    RunFor(1.0);
    EXPECT_NEAR(marker->transform()->position().y, 2, 0.05f);  // and back

    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->set_position(Vector3(1, 1, 1));
    GameObject* child = GameObject::Create("Child");
    child->transform()->SetParent(parent->transform(), false);
    child->AddComponent<SetParent>();
    // Leaving the parent must keep the world position; a child that kept its local zero would jump
    // to the origin.
    Frames(1);
    EXPECT_EQ(child->transform()->parent(), nullptr);
    EXPECT_EQ(child->transform()->position(), Vector3(1, 1, 1));

    GameObject* effect = GameObject::Create("Effect");
    effect->AddComponent<DelayDistroy>()->dalaySecond = 2;
    Handle<GameObject> h(effect);
    RunFor(1.9);
    EXPECT_TRUE(h);
    RunFor(0.2);
    EXPECT_FALSE(h);
}

TEST_F(SceneHelpersTest, DontdeSurvivesAndItsCleanUpEndsAfterOnePass) {
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Dontde>();
    Frames(1);
    EXPECT_EQ(keeper->scene()->name(), "DontDestroyOnLoad");
    GameObject* a = GameObject::Create("Tree");
    GameObject* b = GameObject::Create("Tree");
    // Destroying the upper tree takes the lower one with it, so a pass that meets both must cope
    // with one that is already gone.
    b->transform()->SetParent(a->transform(), false);  // a tree under a tree
    GameObject* hidden = GameObject::Create("Tree");
    hidden->SetActive(false);
    GameObject* other = GameObject::Create("Bush");
    Handle<GameObject> ha(a), hb(b), hh(hidden), ho(other);
    // The clean-up is called by its method name and no frame follows, so the trees, the inactive
    // one included, must be gone on return.
    keeper->SendMessage("sas");
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hb);
    EXPECT_FALSE(hh);
    EXPECT_TRUE(ho);
}

TEST_F(SceneHelpersTest, AStreetLampsProjectorIsOnOnlyWhileTheLampIsInView) {
    Renderer::Install(std::make_unique<NullRenderer>());
    GameObject* cam = GameObject::Create("Main Camera");
    cam->set_tag("MainCamera");
    cam->AddComponent<Camera>();
    // With no rotation the camera looks along +z, so the lamp is ten units ahead; the half turn
    // below puts it behind.
    cam->transform()->set_position(Vector3(0, 2, -10));
    GameObject* lamp = PrimitiveMeshes::CreatePrimitive(PrimitiveType::Cube);
    lamp->transform()->set_position(Vector3(0, 3, 0));
    GameObject* pool = GameObject::Create("Pool");
    pool->transform()->SetParent(lamp->transform(), false);
    auto* projector = pool->AddComponent<Projector>();
    lamp->AddComponent<LampCull>()->light = projector;
    EXPECT_TRUE(projector->enabled());
    Frames(1);  // started (off), then seen: on after the frame is drawn
    EXPECT_TRUE(projector->enabled());
    cam->transform()->set_rotation(Quaternion::Euler(0, 180, 0));  // looking away
    Frames(1);
    EXPECT_FALSE(projector->enabled());
    cam->transform()->set_rotation(Quaternion::identity());
    Frames(1);
    EXPECT_TRUE(projector->enabled());
    // The fixture's TearDown does not remove the renderer itself, so the case does it here.
    Renderer::Uninstall();
}

// The colour loops at the ends of their steps: the light runs red, green, blue and back the other
// way; the door starts its three colours again from the first; the sign board pulses to half
// grey and back.
TEST_F(SceneHelpersTest, ColourLoopsOfTheLightTheDoorAndTheSignBoard) {
    TweenSystem::Install();
    GameObject* lamp = GameObject::Create("PartyLight");
    auto* light = lamp->AddComponent<Light>();
    lamp->AddComponent<LightChange>();
    GameObject* door = PrimitiveMeshes::CreatePrimitive(PrimitiveType::Cube);
    door->AddComponent<ColorDoor>();
    GameObject* board = PrimitiveMeshes::CreatePrimitive(PrimitiveType::Cube);
    board->AddComponent<Pai>();
    auto* doorRenderer = door->GetComponent<MeshRenderer>();
    auto* boardRenderer = board->GetComponent<MeshRenderer>();
    const Color white = Color::white(), red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
    const Color d1(0.5f, 0, 0, 0.5f), d2(0, 0.5f, 0, 0.5f), d3(0.5f, 0.46078432f, 0.007843138f, 0.5f);
    const Color grey(0.5f, 0.5f, 0.5f, 0.5f);
    struct Sample {
        const char* what;
        double at;
        Color expected;
    };
    // Kept in order of time, because the loop runs the difference to the previous sample. The door
    // moves on every 0.3 s, the light every 0.5 s and the board every 0.8 s, so the door is back
    // at its first colour at 1.2 s.
    const Sample samples[] = {
        {"door", 0.3, d1},   {"light", 0.5, red},   {"door", 0.6, d2},    {"board", 0.8, grey}, {"door", 0.9, d3},
        {"light", 1.0, green}, {"door", 1.2, d1},  {"light", 1.5, blue},  {"board", 1.6, white},
        {"light", 2.0, green}, {"board", 2.4, grey}, {"light", 2.5, red}, {"light", 3.0, white}, {"light", 3.5, red},
    };
    // Sample times count from after this frame, not from the creation of the objects.
    Frames(1);  // started
    double now = 0;
    for (const Sample& s : samples) {
        SCOPED_TRACE(std::string(s.what) + " at " + std::to_string(s.at));
        RunFor(s.at - now);
        now = s.at;
        const Color c = std::string(s.what) == "light" ? light->color
                        : std::string(s.what) == "door" ? doorRenderer->material()->color()
                                                        : boardRenderer->material()->color();
        // Between steps the colour is moving: a channel going evenly from 0 to 1 in 0.5 s gains
        // 0.06 in 0.03 s, so the tolerance absorbs a small timing offset.
        EXPECT_NEAR(c.r, s.expected.r, 0.06f);
        EXPECT_NEAR(c.g, s.expected.g, 0.06f);
        EXPECT_NEAR(c.b, s.expected.b, 0.06f);
        EXPECT_NEAR(c.a, s.expected.a, 0.06f);
    }
}
