// Sprites: the whole texture by default, the "<path>.sprite" sidecar (rect, pivot, border, pixels
// per unit, a shared atlas), and bad or missing input.
#include "engine/render/Sprite.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;

// Writes small images and JSON sidecars into the asset folder, loads them as sprites and checks
// the resulting fields and log lines. SetUp supplies a 64 x 32 coin and a 128 x 128 atlas, and a
// test adds the sidecar it needs before loading. Loaded sprites are cached, so a test that
// rewrites a sidecar clears the cache before loading the same path again.
class SpriteTest : public rendertest::AssetFolderTest {
protected:
    void SetUp() override {
        AssetFolderTest::SetUp();
        Texture t(64, 32);
        WriteAsset("Icons/coin.png", t.EncodeToPNG());
        WriteAsset("UI/atlas.png", Texture(128, 128).EncodeToPNG());
    }
};

TEST_F(SpriteTest, WithoutSidecarItIsTheWholeTexture) {
    auto s = Resources::Load<Sprite>("Icons/coin");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->path(), "Icons/coin");
    EXPECT_EQ(s->rect, Rect(0, 0, 64, 32));
    EXPECT_EQ(s->pivot, Vector2(0.5f, 0.5f));
    EXPECT_EQ(s->border, Vector4(0, 0, 0, 0));
    EXPECT_EQ(s->pixelsPerUnit, 100);
    // The sprite holds the very texture object the catalogue returns for that path, not a second
    // copy.
    EXPECT_EQ(s->texture, Resources::Load<Texture>("Icons/coin"));
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(SpriteTest, SidecarSetsRectPivotBorderAndScale) {
    // The catalogue drops only the last extension: "coin.sprite.json" is "Icons/coin.sprite".
    WriteAsset("Icons/coin.sprite.json",
               R"({"rect": [8, 4, 32, 16], "pivot": [0, 1], "border": [2, 3, 4, 5], "pixelsPerUnit": 50})");
    auto s = Resources::Load<Sprite>("Icons/coin");
    EXPECT_EQ(s->rect, Rect(8, 4, 32, 16));
    EXPECT_EQ(s->pivot, Vector2(0, 1));
    EXPECT_EQ(s->border, Vector4(2, 3, 4, 5));
    EXPECT_EQ(s->pixelsPerUnit, 50);
    EXPECT_EQ(s->size(), Vector2(32, 16));
    // The UV rect is the pixel rect over the texture size: 8 / 64 and 4 / 32 are both 0.125, and
    // 32 / 64 and 16 / 32 are both 0.5.
    Rect uv = s->UVRect();
    EXPECT_FLOAT_EQ(uv.x, 0.125f);
    EXPECT_FLOAT_EQ(uv.y, 0.125f);
    EXPECT_FLOAT_EQ(uv.width, 0.5f);
    EXPECT_FLOAT_EQ(uv.height, 0.5f);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(SpriteTest, SpritesOfOneAtlasShareItsTexture) {
    // The sidecar names its own texture, so no image called UI/star is needed.
    WriteAsset("UI/star.sprite.json", R"({"texture": "UI/atlas", "rect": [0, 0, 32, 32]})");
    WriteAsset("UI/moon.sprite.json", R"({"texture": "UI/atlas", "rect": [32, 0, 32, 32]})");
    auto star = Resources::Load<Sprite>("UI/star");
    auto moon = Resources::Load<Sprite>("UI/moon");
    // Compares pointers: both sprites must share one loaded atlas.
    EXPECT_EQ(star->texture, moon->texture);
    EXPECT_EQ(star->texture, Resources::Load<Texture>("UI/atlas"));
    EXPECT_EQ(moon->rect, Rect(32, 0, 32, 32));
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(SpriteTest, RectsOutsideTheTextureAreClippedOrDropped) {
    WriteAsset("Icons/coin.sprite.json", R"({"rect": [48, 16, 64, 64]})");
    auto s = Resources::Load<Sprite>("Icons/coin");
    // From (48, 16) a 64 x 32 texture has 64 - 48 = 16 pixels left across and 32 - 16 = 16 up, so
    // the 64 x 64 request shrinks to 16 x 16.
    EXPECT_EQ(s->rect, Rect(48, 16, 16, 16));
    EXPECT_EQ(log.CountContaining("clipped"), 1);

    // Without this the second load would return the clipped sprite from the cache.
    Resources::ClearCache();
    WriteAsset("Icons/coin.sprite.json", R"({"rect": [100, 100, 10, 10]})");
    s = Resources::Load<Sprite>("Icons/coin");
    // A rect starting at (100, 100) shares no pixel with the texture, so the whole texture is used
    // instead.
    EXPECT_EQ(s->rect, Rect(0, 0, 64, 32));
    EXPECT_EQ(log.CountContaining("lies outside the texture"), 1);
}

TEST_F(SpriteTest, BrokenSidecarWarnsAndFallsBackToTheWholeTexture) {
    struct Case {
        const char* sidecar;
        const char* warning;
    };
    // Covers text that is not JSON, a rect with three numbers instead of four, and a scale of 0,
    // which is refused because it must be positive.
    const Case cases[] = {
        {"{not json", "Sprite sidecar is not a JSON object: Icons/coin.sprite"},
        {R"({"rect": [1, 2, 3]})", "Sprite sidecar Icons/coin.sprite: \"rect\" must be [x, y, width, height]"},
        {R"({"pixelsPerUnit": 0})", "Sprite sidecar Icons/coin.sprite: \"pixelsPerUnit\" must be a positive number"},
    };
    for (const Case& c : cases) {
        Resources::ClearCache();
        // Emptied for each case so that the count of 1 below belongs to this sidecar.
        log.Clear();
        WriteAsset("Icons/coin.sprite.json", std::string(c.sidecar));
        auto s = Resources::Load<Sprite>("Icons/coin");
        EXPECT_EQ(s->rect, Rect(0, 0, 64, 32)) << c.sidecar;
        EXPECT_EQ(s->pixelsPerUnit, 100) << c.sidecar;
        EXPECT_EQ(log.Count(c.warning), 1) << c.sidecar;
    }
}

TEST_F(SpriteTest, MissingSpriteWarnsOnceAndShowsThePlaceholder) {
    auto a = Resources::Load<Sprite>("Icons/ghost");
    auto b = Resources::Load<Sprite>("Icons/ghost");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    ASSERT_TRUE(a->texture);
    EXPECT_TRUE(a->texture->isPlaceholder);
    EXPECT_EQ(a->rect, Rect(0, 0, static_cast<float>(a->texture->width()), static_cast<float>(a->texture->height())));
    EXPECT_EQ(log.Count("Sprite not found: Icons/ghost"), 1);
    // A wider search than the line above: the missing texture behind the sprite must not log a
    // message of its own.
    EXPECT_EQ(log.CountContaining("ghost"), 1);

    WriteAsset("UI/lost.sprite.json", R"({"texture": "UI/no_atlas"})");
    Resources::Load<Sprite>("UI/lost");
    // When the sidecar exists but its texture does not, the warning names both paths.
    EXPECT_EQ(log.Count("Sprite not found: UI/lost (texture UI/no_atlas)"), 1);
}

TEST_F(SpriteTest, CreateWithoutATextureUsesThePlaceholder) {
    // A null texture is accepted and replaced, so code that draws the sprite still finds a
    // texture.
    auto s = Sprite::Create(nullptr, Rect(0, 0, 4, 4));
    ASSERT_TRUE(s->texture);
    EXPECT_TRUE(s->texture->isPlaceholder);
}
