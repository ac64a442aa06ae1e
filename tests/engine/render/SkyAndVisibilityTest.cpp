// The sky from the render settings' material, the water shader's kind, projectors as switchable
// spot lights, and the became-visible / became-invisible messages, all headless.
#include "engine/core/FieldCodec.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Screen.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/SceneSky.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using rendertest::MakeCamera;
using rendertest::MakePrimitive;

namespace {

// Runs frames against a NullRenderer and reads back the plan it kept, so sky, lights and
// visibility can be checked without drawing. The tests follow one pattern: change the scene or a
// material, call Frames, then look at passes[0] of the last plan, since a change shows there after
// the next frame. The recorder class sits on a drawn object and lists the visibility messages in
// the order they arrive, which lets a test notice a repeated or missing message as well as a wrong
// one.
class VisibilityRecorder : public MonoBehaviour {
    PR_TYPE(VisibilityRecorder, MonoBehaviour)
public:
    std::vector<std::string> events;
    void OnBecameVisible() { events.push_back("visible"); }
    void OnBecameInvisible() { events.push_back("invisible"); }
};

}  // namespace

// Ties the message names to the methods. The strings have to match the names the engine sends, or
// the recorder's list stays empty.
PR_REGISTER(VisibilityRecorder) {
    type.Method("OnBecameVisible", &VisibilityRecorder::OnBecameVisible);
    type.Method("OnBecameInvisible", &VisibilityRecorder::OnBecameInvisible);
}

// Adds a virtual 1280 x 720 screen and a renderer to the asset fixture. The base SetUp runs first,
// and the base TearDown uninstalls the renderer.
class SkyAndVisibilityTest : public rendertest::AssetFolderTest {
protected:
    void SetUp() override {
        AssetFolderTest::SetUp();
        Screen::SetVirtualSize(1280, 720);
        renderer = Renderer::Install(std::make_unique<NullRenderer>());
    }
    // Not owned: Install takes the unique_ptr, so this pointer is good until Uninstall in
    // TearDown.
    Renderer* renderer = nullptr;
};

TEST_F(SkyAndVisibilityTest, TheSkyMaterialsTintAndExposureColourTheSky) {
    Camera* cam = MakeCamera(Vector3(0, 0, -10), Vector3::zero());
    cam->clearFlags = CameraClearFlags::Skybox;
    Frames(1);
    // Copied before a sky material exists, as the expected colours below are worked out from it.
    const Color base = RenderSettings::skyColor;
    EXPECT_FALSE(renderer->lastPlan().passes[0].sky);  // no material: the plain sky colour
    EXPECT_EQ(renderer->lastPlan().passes[0].clearColor, base);

    auto sky = std::make_shared<Material>(Shader::Find("Skybox/Procedural"));
    GameObject* holder = GameObject::Create("Sky");
    holder->AddComponent<SceneSky>()->material = sky;
    // The component was added to an active object before its material was assigned, so it has to
    // be enabled again to pick the material up.
    holder->SetActive(false);
    holder->SetActive(true);  // takes the material when enabled
    ASSERT_EQ(RenderSettings::skybox, sky);
    struct Case {
        Color tint;
        float exposure;
        Color expected;
    };
    // A tint of 0.5 with exposure 1 leaves the base colour as it is. Halving a tint channel to
    // 0.25 halves that channel, and exposure 0.5 halves red, green and blue alike. The last case
    // would brighten past the range and stops at 1.
    const Case cases[] = {
        {Color(0.5f, 0.5f, 0.5f, 1), 1, base},                                        // neutral
        {Color(0.25f, 0.5f, 0.5f, 1), 1, Color(base.r * 0.5f, base.g, base.b, 1)},    // less red
        {Color(0.5f, 0.5f, 0.5f, 1), 0.5f, Color(base.r * 0.5f, base.g * 0.5f, base.b * 0.5f, 1)},
        {Color(1, 1, 1, 1), 2, Color(1, 1, 1, 1)},                                      // held to 1
    };
    for (const Case& c : cases) {
        // The render settings hold this same material object, so edits reach the next plan without
        // enabling the holder again.
        sky->SetColor("_Tint", c.tint);
        sky->SetFloat("_Exposure", c.exposure);
        Frames(1);
        const CameraPass& pass = renderer->lastPlan().passes[0];
        EXPECT_TRUE(pass.sky);
        EXPECT_NEAR(pass.clearColor.r, c.expected.r, 1e-5f);
        EXPECT_NEAR(pass.clearColor.g, c.expected.g, 1e-5f);
        EXPECT_NEAR(pass.clearColor.b, c.expected.b, 1e-5f);
        // The zenith may be as blue as the clear colour but no bluer.
        EXPECT_LE(pass.skyZenith.b, pass.clearColor.b);
    }
    // A solid-colour camera keeps its own background.
    cam->clearFlags = CameraClearFlags::SolidColor;
    Frames(1);
    EXPECT_FALSE(renderer->lastPlan().passes[0].sky);
    // Black is the default background MakeCamera gave this camera.
    EXPECT_EQ(renderer->lastPlan().passes[0].clearColor, Color::black());
    // The holder going away takes its sky with it.
    DestroyImmediate(holder);
    EXPECT_EQ(RenderSettings::skybox, nullptr);
}

// Covers the word at either end of the name, with Standard as the counter-example; a water shader
// also counts as lit.
TEST_F(SkyAndVisibilityTest, WaterShadersAreKnownByName) {
    EXPECT_TRUE(Shader::Find("FX/Water")->water());
    EXPECT_TRUE(Shader::Find("FX/Water")->lit());
    EXPECT_TRUE(Shader::Find("Water/Simple")->water());
    EXPECT_FALSE(Shader::Find("Standard")->water());
}

TEST_F(SkyAndVisibilityTest, AProjectorShinesAsASpotLightWhileEnabled) {
    MakeCamera(Vector3(0, 10, -10), Vector3::zero());
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->transform()->set_position(Vector3(3, 6, 0));
    // Looking from (3, 6, 0) to (3, 0, 0) is straight down, hence a direction y of -1 below.
    lamp->transform()->LookAt(Vector3(3, 0, 0));
    auto* projector = lamp->AddComponent<Projector>();
    projector->material = std::make_shared<Material>();
    projector->material->set_color(Color(1, 0.8f, 0.4f, 1));
    projector->farClipPlane = 12;
    projector->fieldOfView = 40;
    Frames(1);
    ASSERT_EQ(renderer->lastPlan().passes[0].localLights.size(), 1u);
    // Refers into the last plan, so it is read before the next frame makes a new one.
    const LightInfo& l = renderer->lastPlan().passes[0].localLights[0];
    EXPECT_EQ(l.type, LightType::Spot);
    EXPECT_NEAR((l.position - Vector3(3, 6, 0)).magnitude(), 0, 1e-4f);
    EXPECT_NEAR(l.direction.y, -1, 1e-4f);
    EXPECT_FLOAT_EQ(l.range, 12);
    // The field of view is the full cone: 40 degrees gives a half angle of 20, whose cosine is
    // about 0.94.
    EXPECT_NEAR(l.cosHalfAngle, std::cos(20 * Mathf::Deg2Rad), 1e-5f);
    EXPECT_NEAR(l.color.g, 0.8f, 1e-5f);
    projector->set_enabled(false);
    Frames(1);
    EXPECT_TRUE(renderer->lastPlan().passes[0].localLights.empty());
    projector->set_enabled(true);
    Frames(1);
    EXPECT_EQ(renderer->lastPlan().passes[0].localLights.size(), 1u);
}

TEST_F(SkyAndVisibilityTest, RenderersHearWhenTheyBecomeVisibleOrInvisibleToEveryCamera) {
    Camera* front = MakeCamera(Vector3(0, 0, -10), Vector3::zero());
    GameObject* cube = MakePrimitive(PrimitiveType::Cube, Vector3(0, 0, 0));
    auto* rec = cube->AddComponent<VisibilityRecorder>();
    // Hides the fixture's member of the same name; in this test it means the cube's MeshRenderer.
    auto* renderer = cube->GetComponent<MeshRenderer>();
    // Nothing counts as visible until a frame has been planned.
    EXPECT_FALSE(renderer->isVisible());
    Frames(1);
    EXPECT_TRUE(renderer->isVisible());
    EXPECT_EQ(rec->events, (std::vector<std::string>{"visible"}));
    Frames(2);  // no news while nothing changes
    EXPECT_EQ(rec->events.size(), 1u);

    // Behind the first camera but in view of a second: still visible, no message.
    Camera* back = MakeCamera(Vector3(0, 0, -60), Vector3(0, 0, -100));
    // The first camera at z -10 looks towards +z and loses the cube; the second at z -60 looks
    // towards -z and has it 20 units ahead. Both changes fall in one frame, so there is no moment
    // out of view.
    cube->transform()->set_position(Vector3(0, 0, -80));
    Frames(1);
    EXPECT_TRUE(renderer->isVisible());
    EXPECT_EQ(rec->events.size(), 1u);
    // Out of every view.
    back->set_enabled(false);
    Frames(1);
    EXPECT_FALSE(renderer->isVisible());
    EXPECT_EQ(rec->events, (std::vector<std::string>{"visible", "invisible"}));
    // A layer the camera does not draw counts as out of view.
    cube->transform()->set_position(Vector3::zero());
    cube->set_layer(5);
    // Clears bit 5 alone. The cube is back at the origin, in front of this camera, so the mask is
    // what hides it.
    front->cullingMask = ~(1 << 5);
    Frames(1);
    EXPECT_FALSE(renderer->isVisible());
    front->cullingMask = ~0;
    Frames(1);
    // The masked frame added no second "invisible", because the cube was already out of view.
    EXPECT_EQ(rec->events, (std::vector<std::string>{"visible", "invisible", "visible"}));
}
