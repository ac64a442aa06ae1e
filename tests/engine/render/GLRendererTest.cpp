// The OpenGL renderer drawing real frames (in a hidden window; skipped where no OpenGL 3.3
// display can be opened): meshes, lighting, overlays with textures and clips, the fade, render
// textures, uploads after changes, the screenshot, and agreement with the null renderer's counts.
#include <cstdlib>

#include "engine/core/Screen.h"
#include "engine/platform/Display.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using rendertest::MakeCamera;
using rendertest::MakePrimitive;

namespace {

const Vector2 kUV[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

void Rectangle(DrawList2D& list, const Texture* t, const Rect& r, Color32 c = Color32(255, 255, 255, 255)) {
    const Vector2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    list.AddQuad(t, corners, kUV, c);
}

::testing::AssertionResult Near(Color32 got, Color32 want, int tolerance = 3) {
    auto off = [&](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > tolerance; };
    if (off(got.r, want.r) || off(got.g, want.g) || off(got.b, want.b))
        return ::testing::AssertionFailure() << "got " << got.ToString() << ", want " << want.ToString();
    return ::testing::AssertionSuccess();
}

}  // namespace

class GLRendererTest : public rendertest::AssetFolderTest {
protected:
    void SetUp() override {
        AssetFolderTest::SetUp();
        DisplayOptions o;
        o.width = 320;
        o.height = 180;
        o.hidden = true;
        o.vsync = false;
        o.screenshotPath = screenshot;
        if (!Display::Start(o)) {
            // Under the test X server a window must open; elsewhere there may be no display.
            if (std::getenv("PR_REQUIRE_DISPLAY")) FAIL() << "no OpenGL 3.3 window on the test X server";
            GTEST_SKIP() << "no OpenGL 3.3 display here";
        }
        log.Clear();
    }
    void TearDown() override {
        Display::Stop();
        Screen::SetVirtualSize(1280, 720);
        AssetFolderTest::TearDown();
    }
    Color32 Pixel(int x, int y) {
        auto frame = Renderer::current()->CaptureFrame();
        return frame ? frame->GetPixel32(x, y) : Color32(1, 2, 3, 4);
    }
    std::string screenshot;
};

TEST_F(GLRendererTest, DrawsARedCubeOverTheBackground) {
    MakeCamera(Vector3(0, 0, -5), Vector3::zero(), Color::blue());
    MakePrimitive(PrimitiveType::Cube, Vector3::zero(), Color::red(), "Unlit/Color");
    Frames(2);
    ASSERT_STREQ(Renderer::current()->name(), "gl");
    EXPECT_TRUE(Near(Pixel(160, 90), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(Pixel(2, 2), Color32(0, 0, 255, 255)));
    EXPECT_TRUE(Near(Pixel(317, 177), Color32(0, 0, 255, 255)));
    EXPECT_EQ(Renderer::current()->stats().drawCalls, 1);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(GLRendererTest, LightsShadeLitMeshes) {
    MakeCamera(Vector3(0, 0, -5), Vector3::zero());
    auto* cube = MakePrimitive(PrimitiveType::Cube, Vector3::zero(), Color::white());
    Frames(1);
    Color32 ambientOnly = Pixel(160, 90);
    auto* sun = GameObject::Create("sun")->AddComponent<Light>();
    sun->transform()->set_forward(Vector3(0, 0, 1));  // shining at the face the camera sees
    Frames(1);
    Color32 lit = Pixel(160, 90);
    EXPECT_GT(lit.r, ambientOnly.r + 100);
    EXPECT_TRUE(Near(lit, Color32(255, 255, 255, 255), 2));  // full light plus ambient saturates
    // Turned away from the light, the face falls back to the ambient light.
    sun->transform()->set_forward(Vector3(0, 0, -1));
    Frames(1);
    EXPECT_TRUE(Near(Pixel(160, 90), ambientOnly, 2));
    // A per-object colour tints without touching the material.
    sun->transform()->set_forward(Vector3(0, 0, 1));
    MaterialPropertyBlock block;
    block.SetColor("_Color", Color::green());
    cube->GetComponent<MeshRenderer>()->SetPropertyBlock(block);
    Frames(1);
    EXPECT_TRUE(Near(Pixel(160, 90), Color32(0, 255, 0, 255), 2));
}

TEST_F(GLRendererTest, LocalLightsReachOnlyTheObjectsInTheirRange) {
    // Three lit cubes drawn left to right; a point light sits in front of the outer two only.
    // Each draw gets just the lights that reach it, so the middle cube (drawn between the two lit
    // ones) must stay at the ambient light and the last cube must be lit again, not left with the
    // middle cube's empty light list. With one shared material the cubes would batch into one
    // instanced draw: the batch must split where the lights differ.
    for (const bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "one shared material" : "a material each");
        std::vector<GameObject*> made{MakeCamera(Vector3(0, 0, -8), Vector3::zero())->gameObject()};
        auto common = std::make_shared<Material>();
        GameObject* cubes[3];
        for (int i = 0; i < 3; ++i) {
            cubes[i] = MakePrimitive(PrimitiveType::Cube, Vector3(-2.5f + 2.5f * i, 0, 0));
            if (shared) cubes[i]->GetComponent<MeshRenderer>()->set_sharedMaterial(common);
            made.push_back(cubes[i]);
        }
        Frames(1);
        const int xs[3] = {160 - 49, 160, 160 + 49};
        Color32 ambient[3];
        for (int i = 0; i < 3; ++i) ambient[i] = Pixel(xs[i], 90);
        for (int i : {0, 2}) {
            auto* lamp = GameObject::Create("lamp")->AddComponent<Light>();
            lamp->type = LightType::Point;
            lamp->range = 1.6f;
            lamp->intensity = 2;
            lamp->transform()->set_position(cubes[i]->transform()->position() + Vector3(0, 0, -0.9f));
            made.push_back(lamp->gameObject());
        }
        Frames(1);
        EXPECT_EQ(Renderer::current()->lastPlan().passes.at(0).opaqueBatches.size(), 3u);
        EXPECT_GT(Pixel(xs[0], 90).r, ambient[0].r + 60);
        EXPECT_TRUE(Near(Pixel(xs[1], 90), ambient[1], 2));
        EXPECT_GT(Pixel(xs[2], 90).r, ambient[2].r + 60);
        EXPECT_TRUE(Near(Pixel(xs[0], 90), Pixel(xs[2], 90), 2));
        for (GameObject* g : made) DestroyImmediate(g);
    }
}

TEST_F(GLRendererTest, OpaqueDrawsKeepTheirDepthAndTieOrder) {
    // Opaque meshes go through a depth pass before colour: a nearer mesh hides a farther one
    // whatever the order, every pixel of a lone mesh survives the second pass, and of two
    // coplanar meshes the one drawn last (the later material) still shows.
    MakeCamera(Vector3(0, 0, -5), Vector3::zero(), Color::blue());
    auto* back = MakePrimitive(PrimitiveType::Quad, Vector3(0, 0, 1), Color::green(), "Unlit/Color");
    back->transform()->set_localScale(Vector3(4, 4, 1));
    MakePrimitive(PrimitiveType::Cube, Vector3(-1, 0, 0), Color::red(), "Unlit/Color");
    auto* first = MakePrimitive(PrimitiveType::Quad, Vector3(1.2f, 0, 0), Color::white(), "Unlit/Color");
    auto* second = MakePrimitive(PrimitiveType::Quad, Vector3(1.2f, 0, 0), Color::black(), "Unlit/Color");
    (void)first;
    (void)second;
    Frames(2);
    EXPECT_TRUE(Near(Pixel(160 - 32, 90), Color32(255, 0, 0, 255)));  // the cube over the back quad
    EXPECT_TRUE(Near(Pixel(160, 60), Color32(0, 255, 0, 255)));       // the back quad alone
    EXPECT_TRUE(Near(Pixel(2, 2), Color32(0, 0, 255, 255)));
    EXPECT_TRUE(Near(Pixel(160 + 39, 90), Color32(0, 0, 0, 255)));      // the later of the coplanar pair
    // No pixel of the back quad's middle is lost to a depth mismatch between the two passes.
    auto frame = Renderer::current()->CaptureFrame();
    ASSERT_NE(frame, nullptr);
    int blue = 0;
    for (int y = 50; y < 130; ++y)
        for (int x = 115; x < 205; ++x)
            if (frame->GetPixel32(x, y).b > 200) ++blue;
    EXPECT_EQ(blue, 0);
}

TEST_F(GLRendererTest, OverlaysKeepTextureOrientationClipsAndSortingOrder) {
    // A 2x2 texture: red bottom left, green bottom right, blue top left, white top right.
    auto tex = std::make_shared<Texture>(2, 2);
    tex->filterMode = FilterMode::Point;
    tex->SetPixel(0, 0, Color::red());
    tex->SetPixel(1, 0, Color::green());
    tex->SetPixel(0, 1, Color::blue());
    tex->SetPixel(1, 1, Color::white());
    DrawList2D under, over;
    Rectangle(under, tex.get(), Rect(0, 0, 100, 100));
    Rectangle(under, nullptr, Rect(200, 100, 50, 50), Color32(255, 255, 0, 255));
    over.PushClip(Rect(200, 0, 20, 20));
    Rectangle(over, nullptr, Rect(150, 0, 150, 50), Color32(255, 0, 255, 255));
    over.PopClip();
    Rectangle(over, nullptr, Rect(225, 125, 50, 50), Color32(0, 255, 255, 255));  // over the yellow one
    Engine::Get().AddHook(FramePhase::UI, [&] {
        Renderer::SubmitOverlay(&over, 2);
        Renderer::SubmitOverlay(&under, 1);
    });
    Frames(1);
    EXPECT_TRUE(Near(Pixel(25, 25), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(Pixel(75, 25), Color32(0, 255, 0, 255)));
    EXPECT_TRUE(Near(Pixel(25, 75), Color32(0, 0, 255, 255)));
    EXPECT_TRUE(Near(Pixel(75, 75), Color32(255, 255, 255, 255)));
    EXPECT_TRUE(Near(Pixel(210, 10), Color32(255, 0, 255, 255)));  // inside the clip
    EXPECT_TRUE(Near(Pixel(160, 10), Color32(0, 0, 0, 255)));      // clipped away: no camera, black
    EXPECT_TRUE(Near(Pixel(210, 110), Color32(255, 255, 0, 255)));
    EXPECT_TRUE(Near(Pixel(240, 140), Color32(0, 255, 255, 255)));  // the higher order on top
    EXPECT_EQ(Renderer::current()->stats().overlayCommands, 4);
    EXPECT_EQ(Renderer::current()->stats().drawCalls, 4);

    // Changed pixels reach the GPU after Apply.
    tex->SetPixel(0, 0, Color::black());
    tex->Apply();
    Frames(1);
    EXPECT_TRUE(Near(Pixel(25, 25), Color32(0, 0, 0, 255)));
    EXPECT_EQ(Renderer::current()->stats().textureUploads, 1);
}

TEST_F(GLRendererTest, FadeCoversEverythingAboveTheOverlays) {
    DrawList2D list;
    Rectangle(list, nullptr, Rect(0, 0, 320, 180), Color32(255, 255, 255, 255));
    Engine::Get().AddHook(FramePhase::UI, [&] { Renderer::SubmitOverlay(&list, 1000); });
    Renderer::SetFadeColor(Color(1, 0, 0, 0.5f));
    Frames(1);
    EXPECT_TRUE(Near(Pixel(160, 90), Color32(255, 128, 128, 255), 2));
    Renderer::SetFadeColor(Color(0, 0, 0, 1));
    Frames(1);
    EXPECT_TRUE(Near(Pixel(160, 90), Color32(0, 0, 0, 255)));
}

TEST_F(GLRendererTest, RenderTextureCameraFeedsAScreenQuad) {
    // The map camera sees the red cube (layer 0) into a texture; the screen camera sees only a
    // quad on layer 1 that shows that texture.
    auto rt = std::make_shared<RenderTexture>(64, 64);
    Camera* map = MakeCamera(Vector3(0, 0, -3), Vector3::zero(), Color::green());
    map->targetTexture = rt;
    map->cullingMask = 1 << 0;
    MakePrimitive(PrimitiveType::Cube, Vector3::zero(), Color::red(), "Unlit/Color");
    Camera* screenCam = MakeCamera(Vector3(100, 0, -1), Vector3(100, 0, 0));
    screenCam->cullingMask = 1 << 1;
    auto* quad = MakePrimitive(PrimitiveType::Quad, Vector3(100, 0, 0), Color::white(), "Unlit/Texture");
    quad->set_layer(1);
    quad->GetComponent<MeshRenderer>()->material()->set_mainTexture(rt);
    Frames(2);
    ASSERT_TRUE(Renderer::current()->ReadPixels(*rt));
    EXPECT_TRUE(Near(rt->GetPixel32(32, 32), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(rt->GetPixel32(1, 1), Color32(0, 255, 0, 255)));
    EXPECT_TRUE(Near(Pixel(160, 90), Color32(255, 0, 0, 255)));
    EXPECT_EQ(rt->renderedFrame(), Time::frameCount());
}

TEST_F(GLRendererTest, MissingTextureDrawsTheVisiblePlaceholder) {
    MakeCamera(Vector3(0, 0, -1.2f), Vector3::zero());
    auto* quad = MakePrimitive(PrimitiveType::Quad, Vector3::zero(), Color::white(), "Unlit/Texture");
    quad->GetComponent<MeshRenderer>()->material()->set_mainTexture(Resources::Load<Texture>("CarTex/missing"));
    Frames(1);
    Color32 p = Pixel(160, 90);
    EXPECT_TRUE(Near(p, Color32(255, 0, 255, 255)) || Near(p, Color32(0, 0, 0, 255))) << p.ToString();
    int magenta = 0;
    for (int x = 100; x < 220; x += 4)
        if (Near(Pixel(x, 90), Color32(255, 0, 255, 255))) ++magenta;
    EXPECT_GT(magenta, 5);
    EXPECT_EQ(log.Count("Texture not found: CarTex/missing"), 1);
}

TEST_F(GLRendererTest, SpritesDrawTintedAndBlendByTheirAlphaFromEitherSide) {
    MakeCamera(Vector3(0, 0, -2), Vector3::zero(), Color::blue());
    auto white = std::make_shared<Texture>(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) white->SetPixel(x, y, Color::white());
    auto* g = GameObject::Create("lamp");
    auto* lamp = g->AddComponent<SpriteRenderer>();
    lamp->sprite = Sprite::Create(white, Rect(0, 0, 100, 100));
    lamp->color = Color(1, 0, 0, 1);
    Frames(2);
    EXPECT_TRUE(Near(Pixel(160, 90), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(Pixel(2, 2), Color32(0, 0, 255, 255)));
    lamp->color = Color(1, 0, 0, 0.5f);
    Frames(1);
    EXPECT_TRUE(Near(Pixel(160, 90), Color32(128, 0, 128, 255), 4));
    g->transform()->set_eulerAngles(Vector3(0, 180, 0));  // seen from behind
    lamp->color = Color(0, 1, 0, 1);
    Frames(1);
    EXPECT_TRUE(Near(Pixel(160, 90), Color32(0, 255, 0, 255)));
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(GLRendererTest, CountsMatchTheNullRendererForTheSameScene) {
    MakeCamera(Vector3(0, 5, -15), Vector3::zero());
    auto* sun = GameObject::Create("sun")->AddComponent<Light>();
    sun->transform()->set_eulerAngles(Vector3(50, 30, 0));
    for (int i = 0; i < 20; ++i) {
        MakePrimitive(static_cast<PrimitiveType>(i % 6), Vector3(i % 5 * 2.0f - 4, 0, i / 5 * 2.0f),
                      Color(i / 20.0f, 0.5f, 1, i % 3 == 0 ? 0.5f : 1), i % 3 == 0 ? "Transparent/Diffuse" : nullptr);
    }
    MakePrimitive(PrimitiveType::Cube, Vector3(0, 0, -40));  // behind the camera
    auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    ps->Emit(40);
    ps->Pause();  // frozen, so both renderers see the same particles
    DrawList2D list;
    for (int i = 0; i < 10; ++i) Rectangle(list, i < 5 ? nullptr : Texture::White().get(), Rect(i * 20.0f, 0, 15, 15));
    Engine::Get().AddHook(FramePhase::UI, [&] { Renderer::SubmitOverlay(&list, 0); });
    Renderer::SetFadeColor(Color(0, 0, 0, 0.2f));
    Frames(2);
    RenderStats gl = Renderer::current()->stats();
    EXPECT_GT(gl.meshUploads + gl.textureUploads, -1);
    Renderer::Install(std::make_unique<NullRenderer>());
    Frames(1);
    RenderStats null = Renderer::current()->stats();
    EXPECT_EQ(gl.drawCalls, null.drawCalls);
    EXPECT_EQ(gl.triangles, null.triangles);
    EXPECT_EQ(gl.meshDraws, null.meshDraws);
    EXPECT_EQ(gl.renderersCulled, null.renderersCulled);
    EXPECT_EQ(gl.particles, 40);
    EXPECT_EQ(gl.drawCalls, 20 + 1 + 2 + 1);  // meshes, particles, two overlay batches, fade
    EXPECT_EQ(gl.renderersCulled, 1);
}

TEST_F(GLRendererTest, StopWritesTheLastFrameAsTheScreenshot) {
    Display::Stop();
    auto file = assets / "shot.png";
    DisplayOptions o;
    o.width = 320;
    o.height = 180;
    o.hidden = true;
    o.vsync = false;
    o.screenshotPath = file.string();
    ASSERT_TRUE(Display::Start(o));
    MakeCamera(Vector3(0, 0, -5), Vector3::zero(), Color::blue());
    MakePrimitive(PrimitiveType::Sphere, Vector3::zero(), Color::red(), "Unlit/Color");
    Frames(3);
    Display::Stop();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(log.Count("Screenshot saved: " + file.string()), 1);
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto shot = Texture::Decode(bytes, "shot");
    ASSERT_EQ(shot->width(), 320);
    ASSERT_EQ(shot->height(), 180);
    EXPECT_TRUE(Near(shot->GetPixel32(160, 90), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(shot->GetPixel32(5, 170), Color32(0, 0, 255, 255)));
    EXPECT_EQ(shot->GetPixel32(5, 170).a, 255);
}

TEST_F(GLRendererTest, DebugPanelsDrawWhenShown) {
    int calls = 0;
    int id = Display::AddDebugPanel("Counters", [&] { ++calls; });
    Frames(2);
    EXPECT_EQ(calls, 0);
    Display::SetDebugPanelsVisible(true);
    Frames(2);
    EXPECT_EQ(calls, 2);
    Display::SetDebugPanelsVisible(false);
    Display::RemoveDebugPanel(id);
}

TEST_F(GLRendererTest, CameraListRendersOffScreenWithoutOverlaysAndLeavesTheFrame) {
    // Two cameras, the second over the right half; an overlay covers the screen in blue.
    Camera* left = MakeCamera(Vector3(0, 0, -3), Vector3::zero(), Color::green());
    left->rect = Rect(0, 0, 0.5f, 1);
    MakePrimitive(PrimitiveType::Cube, Vector3::zero(), Color::red(), "Unlit/Color");
    Camera* right = MakeCamera(Vector3(100, 0, -3), Vector3(100, 0, 0), Color(0, 0, 1, 1));
    right->rect = Rect(0.5f, 0, 0.5f, 1);
    right->depth = 1;
    DrawList2D list;
    Rectangle(list, nullptr, Rect(0, 0, 320, 180), Color32(255, 255, 0, 255));
    Engine::Get().AddHook(FramePhase::UI, [&] { Renderer::SubmitOverlay(&list, 1000); });
    Frames(1);
    ASSERT_TRUE(Near(Pixel(10, 10), Color32(255, 255, 0, 255))) << "the screen shows the overlay";
    auto target = std::make_shared<RenderTexture>(320, 180);
    ASSERT_TRUE(Renderer::current()->RenderCameras({left, right}, target));
    EXPECT_TRUE(Near(target->GetPixel32(80, 90), Color32(255, 0, 0, 255))) << "the cube, through the first camera";
    EXPECT_TRUE(Near(target->GetPixel32(5, 5), Color32(0, 255, 0, 255)));
    EXPECT_TRUE(Near(target->GetPixel32(300, 90), Color32(0, 0, 255, 255))) << "the second camera over it";
    EXPECT_EQ(left->targetTexture, nullptr);
    EXPECT_EQ(right->targetTexture, nullptr);
    EXPECT_TRUE(Near(Pixel(10, 10), Color32(255, 255, 0, 255))) << "the last frame is untouched";
    EXPECT_FALSE(Renderer::current()->RenderCameras({}, target));
}

TEST_F(GLRendererTest, AGlowAddsItsColourByItsBrightness) {
    MakeCamera(Vector3(0, 0, -5), Vector3::zero(), Color::blue());
    auto* flare = GameObject::Create("Beacon")->AddComponent<LensFlare>();
    flare->size = 2;
    flare->color = Color(1, 0, 0, 1);
    int red[3] = {};
    const float levels[3] = {0, 0.5f, 1};
    for (int i = 0; i < 3; ++i) {
        flare->brightness = levels[i];
        Frames(2);
        const Color32 centre = Pixel(160, 90);
        EXPECT_GT(centre.b, 240) << "added onto the background, not covering it";
        red[i] = centre.r;
    }
    EXPECT_LT(red[0], 5) << "dark: nothing drawn";
    EXPECT_GT(red[1], 40);
    EXPECT_GT(red[2], red[1] + 40);
    EXPECT_TRUE(Near(Pixel(2, 2), Color32(0, 0, 255, 255))) << "a soft dot, not a square to the edge";
}

// A Skybox camera with a sky material draws the sky's gradient behind everything: the horizon
// colour below the view's horizon line, darker toward the top. A water surface turns to its
// "_horizonColor" where it is seen at a grazing angle.
TEST_F(GLRendererTest, TheSkyGradientAndTheWatersHorizon) {
    Camera* cam = MakeCamera(Vector3(0, 1, 0), Vector3(0, 1, 10));  // level, looking along z
    cam->clearFlags = CameraClearFlags::Skybox;
    RenderSettings::skybox = std::make_shared<Material>(Shader::Find("Skybox/Procedural"));
    RenderSettings::skybox->SetColor("_Tint", Color(0.5f, 0.5f, 0.5f, 1));
    Frames(2);
    const Color32 horizon = static_cast<Color32>(RenderSettings::SkyHorizonColor());
    EXPECT_TRUE(Near(Pixel(160, 20), horizon, 3)) << "below the horizon line";
    const Color32 top = Pixel(160, 177);
    EXPECT_LT(top.r + 10, horizon.r) << "darker toward the zenith";
    EXPECT_LT(top.b, horizon.b + 1);

    // Water: seen steeply near the camera it keeps its own colour, far off it turns to the horizon's.
    auto* sun = GameObject::Create("sun")->AddComponent<Light>();
    sun->transform()->set_forward(Vector3(0, -1, 0));
    GameObject* water = MakePrimitive(PrimitiveType::Plane, Vector3(0, 0, 0), Color(0, 0, 0.4f, 1), "FX/Water");
    water->transform()->set_localScale(Vector3(100, 1, 100));
    water->GetComponent<MeshRenderer>()->material()->SetColor("_horizonColor", Color(1, 0, 0, 1));
    cam->transform()->set_position(Vector3(0, 4, 0));
    cam->transform()->LookAt(Vector3(0, 0, 12));
    Frames(2);
    const Color32 near = Pixel(160, 3), far = Pixel(160, 135);
    EXPECT_GT(far.r, near.r + 40) << "near " << int(near.r) << ", far " << int(far.r);
    EXPECT_GT(near.b, near.r);
}

// Particles with a length scale are drawn as streaks along their motion (rain), not as squares.
TEST_F(GLRendererTest, StretchedParticlesAreStreaksAlongTheirMotion) {
    MakeCamera(Vector3(0, 0, -5), Vector3::zero(), Color::black());
    GameObject* go = GameObject::Create("Rain");
    go->transform()->set_rotation(Quaternion::Euler(90, 0, 0));  // emitting downwards
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->shapeAngle = 0;
    ps->shapeRadius = 0;
    ps->startSpeed = 0.01f;
    ps->startLifetime = 100;
    ps->startSize = 0.2f;
    ps->simulationSpace = ParticleSystemSimulationSpace::World;
    ps->Emit(1);
    auto extent = [&] {
        auto frame = Renderer::current()->CaptureFrame();
        int wide = 0, tall = 0;
        for (int x = 0; x < 320; ++x) wide += frame->GetPixel32(x, 90).r > 40;
        for (int y = 0; y < 180; ++y) tall += frame->GetPixel32(160, y).r > 40;
        return std::pair{wide, tall};
    };
    Frames(2);
    auto [squareWide, squareTall] = extent();
    EXPECT_GT(squareWide, 0);
    EXPECT_NEAR(squareWide, squareTall, 2);
    ps->lengthScale = 8;
    Frames(2);
    auto [streakWide, streakTall] = extent();
    EXPECT_NEAR(streakWide, squareWide, 2);
    EXPECT_GT(streakTall, 4 * squareTall);
}

TEST_F(GLRendererTest, AWorldCanvasDrawsInTheSceneBehindNearerMeshesAndFromEitherSide) {
    MakeCamera(Vector3(0, 0, -5), Vector3::zero(), Color::blue());
    // A canvas plane of 200 x 100 units, a hundredth of a metre each, red left half, white right
    // half, turned a little about y; a green cube stands in front of its right end.
    DrawList2D panel;
    Rectangle(panel, nullptr, Rect(-100, -50, 100, 100), Color32(255, 0, 0, 255));
    Rectangle(panel, Texture::White().get(), Rect(0, -50, 100, 100));
    Matrix4x4 model = Matrix4x4::TRS(Vector3(0, 0, 0), Quaternion::Euler(0, 10, 0), Vector3(0.01f, 0.01f, 0.01f));
    Engine::Get().AddHook(FramePhase::UI, [&] { Renderer::SubmitWorldCanvas(&panel, model, 0, 0); });
    auto* cube = MakePrimitive(PrimitiveType::Cube, Vector3(0.8f, 0, -1), Color::green(), "Unlit/Color");
    cube->transform()->set_localScale(Vector3(0.3f, 0.3f, 0.3f));
    Frames(2);
    const Vector3 left = Vector3(-0.5f, 0, 0), right = Vector3(0.5f, 0, 0);
    Camera* cam = Camera::main();
    auto at = [&](const Vector3& local) {
        Vector3 p = cam->WorldToScreenPoint(model.MultiplyPoint3x4(local * 100));
        return Pixel(static_cast<int>(p.x * 320 / Screen::width()), static_cast<int>(p.y * 180 / Screen::height()));
    };
    EXPECT_TRUE(Near(at(left), Color32(255, 0, 0, 255)));
    EXPECT_TRUE(Near(at(right), Color32(255, 255, 255, 255)));
    EXPECT_TRUE(Near(Pixel(2, 2), Color32(0, 0, 255, 255)));
    // The nearer cube hides the canvas where it stands; behind the canvas it is hidden itself.
    Vector3 c = cam->WorldToScreenPoint(Vector3(0.8f, 0, -1));
    EXPECT_TRUE(Near(Pixel(static_cast<int>(c.x * 320 / Screen::width()), static_cast<int>(c.y * 180 / Screen::height())),
                     Color32(0, 255, 0, 255)));
    cube->transform()->set_position(Vector3(-0.5f, 0, 1));
    Frames(1);
    EXPECT_TRUE(Near(at(left), Color32(255, 0, 0, 255)));
    // Turned away from the camera, the plane still shows (mirrored).
    model = Matrix4x4::TRS(Vector3(0, 0, 0), Quaternion::Euler(0, 180, 0), Vector3(0.01f, 0.01f, 0.01f));
    Frames(1);
    EXPECT_TRUE(Near(at(left), Color32(255, 0, 0, 255)));
    EXPECT_EQ(Renderer::current()->stats().worldCanvases, 1);
    EXPECT_EQ(log.Lines().size(), 0u);
}
