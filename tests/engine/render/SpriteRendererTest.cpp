// Sprite renderers in the frame both renderers draw from: a tinted, alpha-blended quad of the
// sprite's size about its pivot, among the transparent draws; clear, disabled or sprite-less ones
// draw nothing; sprites of one texture share a material and batch.
#include "engine/core/Screen.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using rendertest::MakeCamera;

// Puts sprites in front of a camera and inspects the transparent draws a frame produces for them.
// The fixture installs a NullRenderer, places the camera at z -10 looking at the origin and makes
// one 64 x 32 texture that its sprites share. Tests create sprites with MakeSprite, run a frame
// and read the result through pass(), which looks up the last plan anew on each call.
class SpriteRendererTest : public rendertest::AssetFolderTest {
protected:
    void SetUp() override {
        AssetFolderTest::SetUp();
        Screen::SetVirtualSize(1280, 720);
        renderer = Renderer::Install(std::make_unique<NullRenderer>());
        MakeCamera(Vector3(0, 0, -10), Vector3::zero());
        texture = std::make_shared<Texture>(64, 32);
    }
    // The pivot is a fraction of the sprite's size, centred by default. The rect covers the whole
    // shared texture.
    SpriteRenderer* MakeSprite(const Vector3& at, const Color& color, Vector2 pivot = Vector2(0.5f, 0.5f)) {
        auto* g = GameObject::Create("Lamp");
        g->transform()->set_position(at);
        auto* r = g->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Create(texture, Rect(0, 0, 64, 32), pivot);
        r->color = color;
        return r;
    }
    // Uses at(), so a plan without a pass throws instead of reading out of range.
    const CameraPass& pass() const { return renderer->lastPlan().passes.at(0); }
    Renderer* renderer = nullptr;
    std::shared_ptr<Texture> texture;
};

TEST_F(SpriteRendererTest, DrawsATintedQuadOfTheSpritesSizeAboutItsPivot) {
    struct Case { Vector2 pivot; Vector3 min, max; };
    // At 100 pixels per unit the 64 x 32 sprite measures 0.64 x 0.32. A pivot of 0.5 puts the
    // edges at plus and minus 0.32 and 0.16; pivot (0, 0) runs from the origin up, and (1, 1) ends
    // at it.
    const Case cases[] = {
        {{0.5f, 0.5f}, {-0.32f, -0.16f, 0}, {0.32f, 0.16f, 0}},
        {{0, 0}, {0, 0, 0}, {0.64f, 0.32f, 0}},
        {{1, 1}, {-0.64f, -0.32f, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SpriteRenderer* r = MakeSprite(Vector3::zero(), Color(1, 0, 0, 0.5f), c.pivot);
        Frames(1);
        ASSERT_EQ(pass().transparent.size(), 1u);
        const DrawItem& item = pass().transparent[0];
        EXPECT_TRUE(item.material->IsTransparent());
        EXPECT_FALSE(item.material->shader()->lit());
        EXPECT_EQ(item.material->mainTexture(), texture);
        // The tint travels in the draw's property block rather than in the material, which lets
        // differently coloured sprites share one material.
        ASSERT_NE(item.block, nullptr);
        EXPECT_EQ(item.block->GetColor("_Color"), Color(1, 0, 0, 0.5f));
        EXPECT_NEAR(item.mesh->bounds().min().x, c.min.x, 1e-5);
        EXPECT_NEAR(item.mesh->bounds().min().y, c.min.y, 1e-5);
        EXPECT_NEAR(item.mesh->bounds().max().x, c.max.x, 1e-5);
        EXPECT_NEAR(item.mesh->bounds().max().y, c.max.y, 1e-5);
        EXPECT_EQ(item.mesh->triangleCount(), 4);  // both faces
        // Removes the sprite so that the next case again finds exactly one draw.
        DestroyImmediate(r->gameObject());
    }
}

TEST_F(SpriteRendererTest, ColourChangesReachTheNextFrameAndAClearSpriteDrawsNothing) {
    SpriteRenderer* r = MakeSprite(Vector3::zero(), Color::white());
    Frames(1);
    r->color = Color(0, 1, 0, 0.25f);
    Frames(1);
    ASSERT_EQ(pass().transparent.size(), 1u);
    EXPECT_EQ(pass().transparent[0].block->GetColor("_Color"), Color(0, 1, 0, 0.25f));
    r->color.a = 0;
    Frames(1);
    EXPECT_TRUE(pass().transparent.empty());
    // Alpha is restored first, so that disabling is the one reason left for drawing nothing. The
    // sprite-less case below does the same with enabled.
    r->color.a = 1;
    r->set_enabled(false);
    Frames(1);
    EXPECT_TRUE(pass().transparent.empty());
    r->set_enabled(true);
    r->sprite = nullptr;
    Frames(1);
    EXPECT_TRUE(pass().transparent.empty());
    // Drawing nothing is a normal state here and must not log a warning.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SpriteRendererTest, SpritesOfOneTextureBatchAndFollowTheirTransforms) {
    MakeSprite(Vector3(-1, 0, 0), Color::red());
    MakeSprite(Vector3(1, 0, 0), Color::green());
    // z -20 lies behind the camera at z -10, so this sprite is left out of the first count.
    SpriteRenderer* behind = MakeSprite(Vector3(0, 0, -20), Color::blue());  // behind the camera
    Frames(1);
    ASSERT_EQ(pass().transparent.size(), 2u);
    // Red and green sprites still use the same material object, which is what allows the single
    // batch.
    EXPECT_EQ(pass().transparent[0].material, pass().transparent[1].material);
    EXPECT_EQ(pass().transparentBatches.size(), 1u);
    // z 5 is in front of the camera, so the third draw appears once the transform has moved.
    behind->transform()->set_position(Vector3(0, 0, 5));
    Frames(1);
    EXPECT_EQ(pass().transparent.size(), 3u);
}

TEST_F(SpriteRendererTest, TemplatesSetSpriteColourAndOrder) {
    SpriteRenderer* r = MakeSprite(Vector3::zero(), Color(0.2f, 0.4f, 0.6f, 0.8f));
    r->sortingOrder = 3;
    // Cloning the live object has to carry over values set after the component was added.
    GameObject* copy = Instantiate(r->gameObject());
    auto* c = copy->GetComponent<SpriteRenderer>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->color, Color(0.2f, 0.4f, 0.6f, 0.8f));
    EXPECT_EQ(c->sortingOrder, 3);
}
