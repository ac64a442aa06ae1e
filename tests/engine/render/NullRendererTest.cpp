// The renderer's bookkeeping without a GPU: which cameras draw, what each one sees (layers,
// view volume, enabled state), the order of opaque and transparent draws, overlays and the fade.
#include "engine/core/Screen.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using rendertest::MakeCamera;
using rendertest::MakePrimitive;

namespace {

// Drives whole engine frames with a NullRenderer installed and checks what it decided to draw. A
// test sets up cameras, objects, lights or overlays, advances with Frames, and then reads the
// passes and overlays from lastPlan and the totals from stats. Both describe the latest frame, so
// they are read again after each further one. A test that resets the engine or uninstalls the
// renderer has to install a new one and store its pointer before it can look at another plan.
void Quad(DrawList2D& list, const Texture* t) {
    const Vector2 c[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    list.AddQuad(t, c, c, Color32(255, 255, 255, 255));
}

}  // namespace

class NullRendererTest : public rendertest::AssetFolderTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, then the screen gets a fixed size so that viewports
        // and captures have known pixel dimensions.
        AssetFolderTest::SetUp();
        Screen::SetVirtualSize(1280, 720);
        renderer = Renderer::Install(std::make_unique<NullRenderer>());
    }
    const RenderStats& stats() const { return renderer->stats(); }
    // Not an owner: Install takes the unique_ptr and gives back this raw pointer. stats() reads
    // through it, so it must be assigned again whenever a new renderer is installed.
    Renderer* renderer = nullptr;
};

TEST_F(NullRendererTest, CountsWhatEachCameraSees) {
    MakeCamera(Vector3(0, 0, -10), Vector3::zero());
    MakePrimitive(PrimitiveType::Cube, Vector3(0, 0, 0));
    MakePrimitive(PrimitiveType::Sphere, Vector3(2, 0, 0));
    MakePrimitive(PrimitiveType::Plane, Vector3(0, -1, 0));
    MakePrimitive(PrimitiveType::Cube, Vector3(0, 0, -20));              // behind the camera
    MakePrimitive(PrimitiveType::Cube, Vector3(0, 0, 5000));             // beyond the far plane
    MakePrimitive(PrimitiveType::Cube, Vector3(1, 0, 0))->set_layer(5);  // masked out below
    // Clears bit 5 and leaves all other bits set, so just the cube on layer 5 is masked out.
    Camera::main()->cullingMask = ~(1 << 5);
    auto* off = MakePrimitive(PrimitiveType::Cube, Vector3(-1, 0, 0));
    off->GetComponent<MeshRenderer>()->set_enabled(false);
    MakePrimitive(PrimitiveType::Cube, Vector3(-2, 0, 0))->SetActive(false);
    Frames(1);
    EXPECT_EQ(stats().cameras, 1);
    EXPECT_EQ(stats().meshDraws, 3);
    // Culled are the cube behind the camera, the one beyond the far plane and the one on the
    // masked layer. The disabled renderer and the inactive object appear in neither count: eight
    // objects give 3 drawn and 3 culled.
    EXPECT_EQ(stats().renderersCulled, 3);
    EXPECT_EQ(stats().drawCalls, 3);
    EXPECT_EQ(stats().triangles, 12 + 720 + 200);
    EXPECT_EQ(stats().frame, Time::frameCount());
    EXPECT_GE(stats().cpuMilliseconds, 0.0);

    off->GetComponent<MeshRenderer>()->set_enabled(true);
    Frames(1);
    // Enabling the renderer again is enough for the next frame to pick it up: 3 + 1 draws.
    EXPECT_EQ(stats().meshDraws, 4);
}

TEST_F(NullRendererTest, DrawsOpaqueFrontToBackThenTransparentBackToFront) {
    MakeCamera(Vector3(0, 0, -10), Vector3::zero());
    auto solid = std::make_shared<Material>();
    auto* farGlass = MakePrimitive(PrimitiveType::Cube, Vector3(0, 0, 8), Color(1, 1, 1, 0.5f), "Transparent/Diffuse");
    auto* nearGlass = MakePrimitive(PrimitiveType::Cube, Vector3(0, 0, 2), Color(1, 1, 1, 0.5f), "Transparent/Diffuse");
    // The far cube is created before the near one, so drawing in creation order would fail the
    // front-to-back check.
    auto* farSolid = MakePrimitive(PrimitiveType::Cube, Vector3(1, 0, 6));
    auto* nearSolid = MakePrimitive(PrimitiveType::Cube, Vector3(1, 0, 0));
    MaterialPropertyBlock tint;
    tint.SetColor("_Color", Color::red());
    for (auto* g : {farSolid, nearSolid}) {
        g->GetComponent<MeshRenderer>()->set_sharedMaterial(solid);
        g->GetComponent<MeshRenderer>()->SetPropertyBlock(tint);  // tells them apart below
    }
    auto* topGlass = MakePrimitive(PrimitiveType::Cube, Vector3(0, 0, 1), Color(1, 1, 1, 0.5f), "Transparent/Diffuse");
    topGlass->GetComponent<MeshRenderer>()->sortingOrder = 1;  // later, though nearest
    Frames(1);
    const CameraPass& pass = renderer->lastPlan().passes.at(0);
    // Matches a draw item to an object by the addresses of its material and property block. The
    // two solid cubes share a material, so there the block decides; a renderer whose block is
    // empty is expected to yield a null block in its item.
    auto rendererOf = [](const DrawItem& i, GameObject* g) {
        auto* r = g->GetComponent<MeshRenderer>();
        const MaterialPropertyBlock* block = r->propertyBlock().isEmpty() ? nullptr : &r->propertyBlock();
        return i.material == r->sharedMaterial().get() && i.block == block;
    };
    ASSERT_EQ(pass.opaque.size(), 2u);
    EXPECT_TRUE(rendererOf(pass.opaque[0], nearSolid));
    EXPECT_TRUE(rendererOf(pass.opaque[1], farSolid));
    ASSERT_EQ(pass.transparent.size(), 3u);
    EXPECT_TRUE(rendererOf(pass.transparent[0], farGlass));
    EXPECT_TRUE(rendererOf(pass.transparent[1], nearGlass));
    // Seen from z -10 the glass cubes are 18, 12 and 11 units away. Distance alone would already
    // put topGlass last, and its higher sortingOrder asks for the same place.
    EXPECT_TRUE(rendererOf(pass.transparent[2], topGlass));
}

TEST_F(NullRendererTest, RunsOfOneMeshAndMaterialBatchIntoOneCall) {
    MakeCamera(Vector3(0, 5, -20), Vector3::zero());
    auto shared = std::make_shared<Material>();
    auto other = std::make_shared<Material>();
    auto glass = std::make_shared<Material>(Shader::Find("Transparent/Diffuse"));
    // Returns the renderer so that a call can go straight on to set a property block or swap the
    // material.
    auto place = [](PrimitiveType t, const std::shared_ptr<Material>& m, float x, float z) {
        auto* g = PrimitiveMeshes::CreatePrimitive(t);
        g->transform()->set_position(Vector3(x, 0, z));
        g->GetComponent<MeshRenderer>()->set_sharedMaterial(m);
        return g->GetComponent<MeshRenderer>();
    };
    for (int i = 0; i < 10; ++i) place(PrimitiveType::Cube, shared, i - 5.0f, 0);       // one batch
    MaterialPropertyBlock red;
    red.SetColor("_Color", Color::red());
    // A block that only changes the colour does not split the batch, so it now holds 11 cubes.
    place(PrimitiveType::Cube, shared, 0, 2)->SetPropertyBlock(red);                    // still that batch
    MaterialPropertyBlock textured;
    textured.SetTexture("_MainTex", Texture::White());
    // A block with a texture does split it, even though mesh and material are the same.
    place(PrimitiveType::Cube, shared, 1, 2)->SetPropertyBlock(textured);               // its own
    for (int i = 0; i < 3; ++i) place(PrimitiveType::Sphere, shared, i - 1.0f, 4);      // another mesh
    for (int i = 0; i < 3; ++i) place(PrimitiveType::Cube, other, i - 1.0f, 6);         // another material
    // Transparent: back to front comes first, so interleaved materials do not merge.
    place(PrimitiveType::Cube, glass, 0, 14);
    place(PrimitiveType::Cube, glass, 0, 13);
    place(PrimitiveType::Cube, other, 0, 12)->set_sharedMaterial(std::make_shared<Material>(Shader::Find("Unlit/Transparent")));
    place(PrimitiveType::Cube, glass, 0, 11);
    Frames(1);
    const CameraPass& pass = renderer->lastPlan().passes.at(0);
    EXPECT_EQ(pass.opaque.size(), 18u);
    // 11 plain and red cubes, 1 textured cube, 3 spheres and 3 cubes of the other material make 18
    // items in 4 batches.
    EXPECT_EQ(pass.opaqueBatches.size(), 4u);
    // Back to front, the cubes at z 14 and 13 share a batch, the one at 12 has another material,
    // and the glass at 11 has to start anew. Joining it to the first two would break the blending
    // order.
    EXPECT_EQ(pass.transparentBatches.size(), 3u);
    EXPECT_EQ(stats().meshDraws, 22);
    // One call for each batch, 4 opaque + 3 transparent, against 18 + 4 = 22 mesh draws.
    EXPECT_EQ(stats().drawCalls, 7);
    size_t covered = 0;
    for (const DrawBatch& b : pass.opaqueBatches) {
        // first is an index into pass.opaque. Each batch must begin where the one before it ended,
        // so that no item is drawn twice or left out.
        EXPECT_EQ(b.first, covered);
        covered += b.count;
    }
    EXPECT_EQ(covered, pass.opaque.size());
}

// Draws of one mesh and material batch only where the same local lights reach them: a batch
// draws with one light list, so a lit and an unlit neighbour must not share it.
TEST_F(NullRendererTest, DrawsBatchOnlyWithTheLocalLightsTheyShare) {
    MakeCamera(Vector3(0, 0, -10), Vector3::zero());
    auto shared = std::make_shared<Material>();
    for (int i = 0; i < 6; ++i) {
        auto* g = PrimitiveMeshes::CreatePrimitive(PrimitiveType::Cube);
        // Puts the cubes at x -5, -3, -1, 1, 3 and 5, all at the same depth.
        g->transform()->set_position(Vector3(i * 2.0f - 5.0f, 0, 0));
        g->GetComponent<MeshRenderer>()->set_sharedMaterial(shared);
    }
    auto* lamp = GameObject::Create("lamp")->AddComponent<Light>();
    lamp->type = LightType::Point;
    // The range is a close fit. The nearest point of the cube at x -1 is (-1.5, 0, -0.5), about
    // 2.55 from the lamp and so just outside 2.5; moving either, or enlarging the cubes, changes
    // the expected split.
    lamp->range = 2.5f;
    lamp->transform()->set_position(Vector3(-4, 0, -1));  // reaches the cubes at x -5 and -3 only
    Frames(1);
    const CameraPass& pass = renderer->lastPlan().passes.at(0);
    ASSERT_EQ(pass.localLights.size(), 1u);
    ASSERT_EQ(pass.opaqueBatches.size(), 2u);
    for (const DrawBatch& b : pass.opaqueBatches) {
        // The value of the batch's first item stands for the whole batch, and the inner loop
        // checks that the others agree. With one local light it is 1 for the two cubes in reach
        // and 0 for the other four.
        const uint32_t lights = pass.opaque[b.first].lights;
        EXPECT_EQ(b.count, lights ? 2u : 4u);
        for (size_t k = b.first; k < b.first + b.count; ++k) {
            EXPECT_EQ(pass.opaque[k].lights, lights);
            EXPECT_EQ(pass.opaque[k].bounds.center.x < -2.5f, lights == 1u);
        }
    }
}

TEST_F(NullRendererTest, EachMaterialIsOneDrawAndAMissingOneShowsMagenta) {
    MakeCamera(Vector3(0, 0, -10), Vector3::zero());
    auto* r = MakePrimitive(PrimitiveType::Cube, Vector3())->GetComponent<MeshRenderer>();
    // Each of the three slots is a draw of its own, the null one included.
    r->set_sharedMaterials({Material::Default(), Material::Default(), nullptr});
    auto* bare = GameObject::Create("bare");
    bare->AddComponent<MeshFilter>()->set_sharedMesh(PrimitiveMeshes::Shared(PrimitiveType::Quad));
    bare->AddComponent<MeshRenderer>();  // no material at all
    GameObject::Create("no mesh")->AddComponent<MeshRenderer>()->set_sharedMaterial(Material::Default());
    Frames(1);
    // Three draws from the cube's slots and one from the bare quad. The renderer without a mesh
    // filter adds nothing, although it has a material.
    EXPECT_EQ(stats().meshDraws, 4);
    EXPECT_EQ(stats().drawCalls, 3);  // the two default-material draws of the cube batch
    int magenta = 0;
    for (const DrawItem& i : renderer->lastPlan().passes[0].opaque)
        if (i.material->isPlaceholder && i.material->color() == Color::magenta()) ++magenta;
    // The cube's null slot and the quad without materials both get a placeholder material, so
    // neither disappears from the picture.
    EXPECT_EQ(magenta, 2);
}

TEST_F(NullRendererTest, TextureCamerasDrawFirstThenScreenCamerasByDepth) {
    Camera* top = MakeCamera(Vector3(0, 0, -10), Vector3::zero());
    top->depth = 5;
    Camera* base = MakeCamera(Vector3(0, 0, -10), Vector3::zero());
    base->depth = -1;
    Camera* map = MakeCamera(Vector3(0, 50, 0), Vector3::zero());
    // The highest depth of all, yet this camera must come first: a target texture outranks depth,
    // so that screen cameras can show the result in the same frame.
    map->depth = 10;
    map->targetTexture = std::make_shared<RenderTexture>(128, 128);
    Camera* nothing = MakeCamera(Vector3(0, 0, -10), Vector3::zero());
    // A width of zero leaves no viewport, so four cameras give three passes.
    nothing->rect = Rect(0, 0, 0, 1);  // no pixels: skipped
    Frames(1);
    const auto& passes = renderer->lastPlan().passes;
    ASSERT_EQ(passes.size(), 3u);
    EXPECT_EQ(passes[0].camera, map);
    EXPECT_EQ(passes[0].target, map->targetTexture.get());
    // The viewport is in pixels of the camera's own target, not of the 1280 by 720 screen.
    EXPECT_EQ(passes[0].viewport, Rect(0, 0, 128, 128));
    EXPECT_EQ(passes[1].camera, base);
    EXPECT_EQ(passes[2].camera, top);
    EXPECT_EQ(map->targetTexture->renderedFrame(), Time::frameCount());
    EXPECT_EQ(map->targetTexture->width(), 128);  // headless keeps its size
}

TEST_F(NullRendererTest, LightsAreChosenBrightestAndNearestFirst) {
    MakeCamera(Vector3(0, 0, -10), Vector3::zero());
    auto light = [](LightType type, float intensity, const Vector3& at) {
        auto* l = GameObject::Create("light")->AddComponent<Light>();
        l->type = type;
        l->intensity = intensity;
        l->transform()->set_position(at);
        return l;
    };
    light(LightType::Directional, 0.5f, Vector3());
    light(LightType::Directional, 2.0f, Vector3());
    light(LightType::Directional, 1.0f, Vector3());
    light(LightType::Directional, 0.0f, Vector3());  // dark: ignored
    // The lights stand at z 100, 90 and so on down to 10, so the nearest is created last and
    // creation order cannot pass for distance order.
    for (int i = 0; i < 10; ++i) light(LightType::Point, 1, Vector3(0, 0, 100.0f - i * 10));
    light(LightType::Spot, 1, Vector3(0, 0, -9))->spotAngle = 60;
    Frames(1);
    const CameraPass& pass = renderer->lastPlan().passes.at(0);
    ASSERT_EQ(pass.directionalLights.size(), 2u);
    // Of the intensities 0.5, 2, 1 and 0, the two brightest remain, in falling order. The
    // intensity is already multiplied into the colour, hence a red of 2.
    EXPECT_FLOAT_EQ(pass.directionalLights[0].color.r, 2.0f);
    EXPECT_FLOAT_EQ(pass.directionalLights[1].color.r, 1.0f);
    ASSERT_EQ(pass.localLights.size(), static_cast<size_t>(Light::kMaxLocal));
    // The spot is 1 unit from the camera and the nearest point light 20, so the spot comes first.
    // There are eleven local lights in the scene and the list stops at kMaxLocal.
    EXPECT_EQ(pass.localLights[0].type, LightType::Spot);
    // The angle is stored as the cosine of its half: 60 degrees gives cos 30, about 0.866.
    EXPECT_NEAR(pass.localLights[0].cosHalfAngle, std::cos(30 * Mathf::Deg2Rad), 1e-5f);
    EXPECT_EQ(pass.localLights[1].position, Vector3(0, 0, 10));
}

TEST_F(NullRendererTest, OverlaysDrawInSortingOrderOnceAndOnlyTheFrameTheyWereSubmitted) {
    auto tex = Texture::Solid(1, 1, Color::red());
    DrawList2D back, front, empty;
    Quad(back, tex.get());
    Quad(back, nullptr);
    Quad(front, tex.get());
    bool submit = true;
    // The hook stays registered and runs in each later frame, so the submit flag is what turns the
    // submissions off. It holds the lists by reference, and they must outlive the frames run here.
    Engine::Get().AddHook(FramePhase::UI, [&] {
        if (!submit) return;
        Renderer::SubmitOverlay(&front, 10);
        Renderer::SubmitOverlay(&back, 3);
        Renderer::SubmitOverlay(&empty, 0);
        Renderer::SubmitOverlay(&front, 7);  // again: drawn once, at its last order
    });
    Frames(1);
    const auto& overlays = renderer->lastPlan().overlays;
    ASSERT_EQ(overlays.size(), 3u);
    EXPECT_EQ(overlays[0].list, &empty);
    EXPECT_EQ(overlays[1].list, &back);
    EXPECT_EQ(overlays[2].list, &front);
    EXPECT_EQ(overlays[2].sortingOrder, 7);
    // A list without commands keeps its place in the plan but is left out of the statistics.
    EXPECT_EQ(stats().overlays, 2);  // the empty list draws nothing
    // Two quads in back, one textured and one not, plus one in front. Each command costs a draw
    // call, and no camera is needed for them.
    EXPECT_EQ(stats().overlayCommands, 3);
    EXPECT_EQ(stats().drawCalls, 3);
    EXPECT_EQ(stats().cameras, 0);

    submit = false;
    Frames(1);
    // Overlays are not carried over: a frame without a submission has none.
    EXPECT_TRUE(renderer->lastPlan().overlays.empty());

    // Submitted while no renderer drew (or withdrawn): never drawn later.
    Renderer::SubmitOverlay(&front, 0);
    Frames(1);
    EXPECT_TRUE(renderer->lastPlan().overlays.empty());
    submit = true;
    // Registered with order 100 so that it runs after the hook that submits. The withdrawal then
    // finds back already submitted, which leaves empty and front.
    Engine::Get().AddHook(FramePhase::UI, [&] { Renderer::WithdrawOverlay(&back); }, 100);
    Frames(1);
    EXPECT_EQ(renderer->lastPlan().overlays.size(), 2u);
}

TEST_F(NullRendererTest, ListsDestroyedAfterSubmissionAreNeverDrawn) {
    // The number of the frame in which the list will be submitted, kept so that the loop below can
    // run past the same number after the reset.
    const int frame = Time::frameCount() + 1;
    {
        DrawList2D gone;
        Quad(gone, nullptr);
        Renderer::Uninstall();  // submitted in a frame nobody draws
        // The hook refers to gone, which dies at the end of this block, so no frame may run
        // between there and the reset.
        Engine::Get().AddHook(FramePhase::UI, [&gone] { Renderer::SubmitOverlay(&gone, 0); });
        Frames(1);
    }
    // A fresh engine counts frames from the start again: the old submission's frame comes round.
    Engine::Get().ResetForTests();
    renderer = Renderer::Install(std::make_unique<NullRenderer>());
    // Runs up to and past the remembered frame number and checks each frame, since a stale entry
    // matched by number alone would come up exactly there.
    while (Time::frameCount() < frame + 2) {
        Frames(1);
        EXPECT_TRUE(renderer->lastPlan().overlays.empty());
    }
    {
        DrawList2D brief;
        Quad(brief, nullptr);
        // Submitted outside a frame and destroyed before the next one runs, this time with a
        // renderer installed.
        Renderer::SubmitOverlay(&brief, 0);
    }
    Frames(1);
    EXPECT_TRUE(renderer->lastPlan().overlays.empty());
}

TEST_F(NullRendererTest, FadeIsOneDrawAboveEverythingWhenVisible) {
    Frames(1);
    EXPECT_FALSE(stats().fadeDrawn);
    Renderer::SetFadeColor(Color(0, 0, 0, 0.5f));
    Frames(1);
    EXPECT_TRUE(stats().fadeDrawn);
    // There is no camera and no overlay in this scene, so the single call is the fade itself.
    EXPECT_EQ(stats().drawCalls, 1);
    EXPECT_EQ(Renderer::fadeColor(), Color(0, 0, 0, 0.5f));
    // An alpha of zero makes the fade invisible, and the draw is then dropped altogether.
    Renderer::SetFadeColor(Color(0, 0, 0, 0));
    Frames(1);
    EXPECT_FALSE(stats().fadeDrawn);
}

TEST_F(NullRendererTest, ParticleSystemsDrawAsOneCallWhileTheyHaveParticles) {
    MakeCamera(Vector3(0, 0, -10), Vector3::zero());
    auto* ps = GameObject::Create("sparks")->AddComponent<ParticleSystem>();
    // Set before the first frame, so that the system does not start by itself and the count of
    // zero can be checked.
    ps->playOnAwake = false;
    Frames(1);
    EXPECT_EQ(stats().particleSystems, 0);
    ps->Emit(25);
    Frames(1);
    EXPECT_EQ(stats().particleSystems, 1);
    EXPECT_EQ(stats().particles, 25);
    // Each particle is a quad of two triangles, so 25 particles give 50 in one draw call.
    EXPECT_EQ(stats().triangles, 50);
    ASSERT_EQ(renderer->lastPlan().passes[0].transparent.size(), 1u);
    // Particle systems go into the transparent list, and the item points back to the system it
    // draws.
    EXPECT_EQ(renderer->lastPlan().passes[0].transparent[0].particles, ps);
}

TEST_F(NullRendererTest, DestroyedObjectsLeaveTheFrameAndNothingIsKeptAcrossAReset) {
    MakeCamera(Vector3(0, 0, -10), Vector3::zero());
    auto* cube = MakePrimitive(PrimitiveType::Cube, Vector3());
    Frames(1);
    EXPECT_EQ(stats().meshDraws, 1);
    Destroy(cube);
    Frames(1);  // still there this frame: destroys happen at its end
    Frames(1);
    EXPECT_EQ(stats().meshDraws, 0);

    Engine::Get().ResetForTests();
    renderer = Renderer::Install(std::make_unique<NullRenderer>());
    // No camera or object was destroyed by hand, so anything counted here would have survived the
    // reset.
    Frames(1);
    EXPECT_EQ(stats().cameras, 0);
    EXPECT_EQ(stats().meshDraws, 0);
}

TEST_F(NullRendererTest, HeadlessTakesNoPicturesAndUninstallStopsDrawing) {
    Frames(2);
    EXPECT_EQ(renderer->framesRendered(), 2);
    EXPECT_FALSE(renderer->hasGpu());
    EXPECT_EQ(renderer->CaptureFrame(), nullptr);
    RenderTexture rt(8, 8);
    EXPECT_FALSE(renderer->ReadPixels(rt));
    auto file = assets / "shot.png";
    // With no frame to save, the call returns false, creates no file and logs one message that
    // names the path.
    EXPECT_FALSE(renderer->SaveScreenshot(file.string()));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(log.Count("No frame to save as a screenshot: " + file.string()), 1);
    Renderer::Uninstall();
    EXPECT_EQ(Renderer::current(), nullptr);
    Frames(1);  // no hook left: nothing runs, nothing breaks
}

TEST_F(NullRendererTest, InGameCapturesGetStandInPicturesOfTheCamerasClearColours) {
    Camera* sky = rendertest::MakeCamera(Vector3(0, 0, -3), Vector3::zero(), Color(0, 0, 1, 1));
    Camera* inset = rendertest::MakeCamera(Vector3(0, 0, -3), Vector3::zero(), Color(0, 1, 0, 1));
    inset->rect = Rect(0.5f, 0.5f, 0.5f, 0.5f);
    // The higher depth puts the inset camera later, so it paints over the blue one where they
    // overlap.
    inset->depth = 1;
    Frames(1);
    auto screen = renderer->CaptureScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->width(), 1280);
    EXPECT_EQ(screen->height(), 720);
    EXPECT_EQ(screen->GetPixel32(10, 10), Color32(0, 0, 255, 255));
    // The inset covers x from 640 and y from 360, so (1000, 600) lies inside it, while (10, 10)
    // shows only the camera below.
    EXPECT_EQ(screen->GetPixel32(1000, 600), Color32(0, 255, 0, 255)) << "the later camera over the earlier";
    EXPECT_EQ(renderer->CaptureFrame(), nullptr) << "--screenshot still gets nothing headless";

    auto target = std::make_shared<RenderTexture>(64, 32);
    ASSERT_TRUE(renderer->RenderCameras({inset}, target));
    // The viewport scales with the target: on 64 by 32 pixels it starts at (32, 16), so (60, 30)
    // is inside and (2, 2) is not.
    EXPECT_EQ(target->GetPixel32(60, 30), Color32(0, 255, 0, 255));
    EXPECT_EQ(target->GetPixel32(2, 2), Color32(0, 0, 0, 255)) << "outside the listed camera's viewport";
    // Drawing into the target must leave the camera's own setting as it was, or it would stop
    // drawing to the screen in later frames.
    EXPECT_EQ(inset->targetTexture, nullptr);
    EXPECT_EQ(target->renderedFrame(), Time::frameCount());
    // A list holding nothing but a null camera is refused, and so is a null target; both return
    // false.
    EXPECT_FALSE(renderer->RenderCameras({nullptr}, target));
    EXPECT_FALSE(renderer->RenderCameras({sky}, nullptr));
}

TEST_F(NullRendererTest, PerLayerCullDistancesDropFarObjectsOfThatLayerOnly) {
    MakeCamera(Vector3(0, 0, -10), Vector3::zero());
    Camera::main()->layerCullDistances[9] = 50;   // 0 elsewhere: the far plane
    struct Case { float z; int layer; bool drawn; };
    // From the camera at z -10, the cubes at 30 and 45 are 40 and 55 away, on either side of the
    // limit of 50. Layer 0 is still drawn at 210 and layer 8 at 40, because their entry of 0 sets
    // no extra limit. That makes 3 drawn and 2 culled.
    const Case cases[] = {{30, 9, true}, {45, 9, false}, {200, 9, false}, {200, 0, true}, {30, 8, true}};
    for (const Case& c : cases) MakePrimitive(PrimitiveType::Cube, Vector3(0, 0, c.z))->set_layer(c.layer);
    Frames(1);
    int drawn = 0;
    for (const Case& c : cases) drawn += c.drawn ? 1 : 0;
    EXPECT_EQ(stats().meshDraws, drawn);
    EXPECT_EQ(stats().renderersCulled, static_cast<int>(std::size(cases)) - drawn);
}

TEST_F(NullRendererTest, AGlowShowsItsBrightnessAndDrawsNothingWhileDark) {
    MakeCamera(Vector3(0, 0, -10), Vector3::zero());
    auto* flare = GameObject::Create("Beacon")->AddComponent<LensFlare>();
    flare->size = 2;
    flare->color = Color(1, 0, 0, 1);
    // brightness set -> glow items, alpha shown, width shown
    const struct { float brightness; size_t items; float alpha, width; } cases[] = {
        {0, 0, 0, 0}, {-1, 0, 0, 0}, {0.5f, 1, 0.5f, 1.5f}, {1, 1, 1, 2}, {3, 1, 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.brightness);
        flare->brightness = c.brightness;
        Frames(1);
        // Fetched anew in each round, because the frame just run has made a new plan.
        const CameraPass& pass = renderer->lastPlan().passes.at(0);
        ASSERT_EQ(pass.transparent.size(), c.items);
        // A dark glow has no item to look at, so the alpha and width in those rows are not
        // checked.
        if (!c.items) continue;
        EXPECT_EQ(pass.transparent[0].flare, flare);
        EXPECT_EQ(pass.transparent[0].material->shader()->blendMode(), BlendMode::Additive);
        EXPECT_FLOAT_EQ(flare->shownColor().a, c.alpha);
        EXPECT_FLOAT_EQ(flare->shownSize(), c.width);
    }
    // Two glows are two draws, never one batch; a hidden one draws nothing.
    auto* second = GameObject::Create("Second")->AddComponent<LensFlare>();
    second->transform()->set_position(Vector3(1, 0, 0));
    Frames(1);
    EXPECT_EQ(renderer->lastPlan().passes.at(0).transparentBatches.size(), 2u);
    // Deactivating the object is enough to hide its glow, and the first one stays in the plan.
    second->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(renderer->lastPlan().passes.at(0).transparent.size(), 1u);
}
