// Images: PNG and JPEG decoding from the catalogue, row order, PNG encoding, the stand-in for a
// missing or broken file (one warning), and pixel access at the edges.
#include <stb/stb_image_write.h>

#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;

namespace {

// Builds image files in memory, decodes them directly or through the asset catalogue, and checks
// pixels, sizes and warnings. Collect gathers what an stb writer emits into a byte vector, and the
// tests pass those bytes to Decode or store them with WriteAsset. File rows run from the top while
// texture rows count from the bottom, so the expected coordinates are flipped against the byte
// order. Failed loads are checked for a placeholder and a single warning.
std::vector<uint8_t> Collect(void (*write)(stbi_write_func*, void*)) {
    std::vector<uint8_t> out;
    // The callback is a plain function pointer and cannot capture, so the output vector comes in
    // through ctx.
    write([](void* ctx, void* data, int size) {
        auto* v = static_cast<std::vector<uint8_t>*>(ctx);
        // Appends rather than assigns, as a writer may deliver its output in several pieces.
        v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
    }, &out);
    return out;
}

// A 2x2 PNG written top row first, as files are: red, green on top; blue, white below.
std::vector<uint8_t> TwoByTwoPng() {
    return Collect([](stbi_write_func* f, void* ctx) {
        const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 255, 255, 255, 255};
        // The final 8 is the row stride: 2 pixels x 4 bytes.
        stbi_write_png_to_func(f, ctx, 2, 2, 4, rgba, 8);
    });
}

}  // namespace

class TextureTest : public rendertest::AssetFolderTest {};

TEST_F(TextureTest, DecodedRowsRunBottomUpWithAlphaKept) {
    auto t = Texture::Decode(TwoByTwoPng(), "test");
    ASSERT_EQ(t->width(), 2);
    ASSERT_EQ(t->height(), 2);
    EXPECT_FALSE(t->isPlaceholder);
    EXPECT_EQ(t->GetPixel32(0, 0), Color32(0, 0, 255, 255));    // bottom left: the file's last row
    EXPECT_EQ(t->GetPixel32(1, 0), Color32(255, 255, 255, 255));
    EXPECT_EQ(t->GetPixel32(0, 1), Color32(255, 0, 0, 255));    // top left: the file's first row
    EXPECT_EQ(t->GetPixel32(1, 1), Color32(0, 255, 0, 128));
}

TEST_F(TextureTest, EncodeThenDecodeGivesTheSamePixels) {
    Texture t(5, 3);
    // The divisors stretch the values over the full 0 to 1 range: x ends at 4, y at 2 and x + y at
    // 6. Pixel (0, 0) has alpha 0 but blue 0.5, so the round trip must also keep the colour of
    // clear pixels.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x) t.SetPixel(x, y, Color(x / 4.0f, y / 2.0f, 0.5f, (x + y) / 6.0f));
    auto back = Texture::Decode(t.EncodeToPNG(), "round trip");
    ASSERT_EQ(back->width(), 5);
    ASSERT_EQ(back->height(), 3);
    EXPECT_EQ(back->GetPixels32(), t.GetPixels32());
}

TEST_F(TextureTest, LoadsPngAndJpegFromTheCatalogue) {
    WriteAsset("Icons/coin.png", TwoByTwoPng());
    WriteAsset("Photos/sky.jpg", Collect([](stbi_write_func* f, void* ctx) {
                   std::vector<uint8_t> rgb(16 * 8 * 3);
                   // One flat colour keeps JPEG loss small, so the checks below can allow a
                   // difference of just 4.
                   for (size_t i = 0; i < rgb.size(); i += 3) rgb[i] = 200, rgb[i + 1] = 40, rgb[i + 2] = 90;
                   stbi_write_jpg_to_func(f, ctx, 16, 8, 3, rgb.data(), 95);
               }));
    auto coin = Resources::Load<Texture>("Icons/coin");
    EXPECT_EQ(coin->path(), "Icons/coin");
    EXPECT_EQ(coin->GetPixel32(0, 1), Color32(255, 0, 0, 255));
    EXPECT_EQ(Resources::Load<Texture>("Icons/coin"), coin);  // cached

    auto sky = Resources::Load<Texture>("Photos/sky");
    ASSERT_EQ(sky->width(), 16);
    ASSERT_EQ(sky->height(), 8);
    Color32 p = sky->GetPixel32(7, 3);
    EXPECT_NEAR(p.r, 200, 4);
    EXPECT_NEAR(p.g, 40, 4);
    EXPECT_NEAR(p.b, 90, 4);
    // JPEG stores no alpha, so decoding has to fill in full opacity.
    EXPECT_EQ(p.a, 255);
    EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(TextureTest, MissingTextureWarnsOnceAndGivesMagentaChecks) {
    auto a = Resources::Load<Texture>("Icons/nothing_here");
    auto b = Resources::Load<Texture>("Icons/nothing_here");
    ASSERT_TRUE(a);
    // The placeholder is cached under the missing path, which keeps the second load silent.
    EXPECT_EQ(a, b);
    EXPECT_TRUE(a->isPlaceholder);
    EXPECT_EQ(log.Count("Texture not found: Icons/nothing_here"), 1);
    EXPECT_EQ(log.CountContaining("nothing_here"), 1);
    // Magenta and black checks, so it shows wherever it is drawn.
    EXPECT_EQ(a->GetPixel32(0, 0), Color32(255, 0, 255, 255));
    // The colour changes after 8 pixels: (8, 0) is one square over and black, (8, 8) one over and
    // one up and magenta again.
    EXPECT_EQ(a->GetPixel32(8, 0), Color32(0, 0, 0, 255));
    EXPECT_EQ(a->GetPixel32(8, 8), Color32(255, 0, 255, 255));
}

TEST_F(TextureTest, UndecodableFileWarnsOnceNamingItAndGivesThePlaceholder) {
    WriteAsset("Icons/broken.png", std::string("not a png at all"));
    // A file with no bytes is found by the catalogue but cannot be decoded, so it takes the same
    // route as the corrupt one.
    WriteAsset("Icons/empty.png", std::string());
    for (const char* path : {"Icons/broken", "Icons/empty"}) {
        auto t = Resources::Load<Texture>(path);
        // Loaded a second time to show that the warning is not repeated.
        Resources::Load<Texture>(path);
        EXPECT_TRUE(t->isPlaceholder) << path;
        EXPECT_EQ(log.CountContaining(path), 1) << path;
    }
}

TEST_F(TextureTest, OutsidePixelsClampOrWrapByWrapMode) {
    Texture t(3, 2);
    // Red holds x * 10 + y, so one value tells which pixel was read: 21 means (2, 1).
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) t.SetPixel(x, y, Color32(static_cast<uint8_t>(x * 10 + y), 0, 0, 255));
    struct Case {
        TextureWrapMode mode;
        int x, y;
        int expectedX, expectedY;
    };
    // Clamp takes (7, 9) to the last pixel (2, 1). Repeat wraps negatives upwards: -4 + 2 x 3 = 2
    // and -3 + 2 x 2 = 1.
    const Case cases[] = {
        {TextureWrapMode::Clamp, -1, 0, 0, 0},  {TextureWrapMode::Clamp, 7, 9, 2, 1},
        {TextureWrapMode::Repeat, -1, 0, 2, 0}, {TextureWrapMode::Repeat, 3, 2, 0, 0},
        {TextureWrapMode::Repeat, -4, -3, 2, 1},
    };
    for (const Case& c : cases) {
        t.wrapMode = c.mode;
        EXPECT_EQ(t.GetPixel32(c.x, c.y).r, c.expectedX * 10 + c.expectedY) << c.x << "," << c.y;
    }
    // The mode is still Repeat from the last case, so a write that wrapped would turn (2, 0) and
    // (0, 0) white. The reads below show both unchanged.
    t.SetPixel(-1, 0, Color::white());  // outside: ignored
    t.SetPixel(3, 0, Color::white());
    t.wrapMode = TextureWrapMode::Clamp;
    EXPECT_EQ(t.GetPixel32(0, 0).r, 0);
    EXPECT_EQ(t.GetPixel32(2, 0).r, 20);
}

TEST_F(TextureTest, WrongSizedPixelListIsRefusedWithAWarning) {
    Texture t(2, 2);
    uint64_t v = t.version();
    // Three colours for a 2 x 2 texture that needs four; the whole list is refused and no pixel is
    // written.
    t.SetPixels32(std::vector<Color32>(3, Color32(1, 2, 3, 4)));
    EXPECT_EQ(t.GetPixel32(0, 0), Color32(0, 0, 0, 0));
    EXPECT_EQ(log.CountContaining("SetPixels32"), 1);
    t.Apply();
    // Asks for a higher version rather than an exact step.
    EXPECT_GT(t.version(), v);
}

TEST_F(TextureTest, EmptyAndNegativeSizesAreHarmless) {
    Texture empty(0, 0), negative(-5, 3);
    // A negative width becomes 0 instead of reaching the pixel allocation.
    EXPECT_EQ(negative.width(), 0);
    EXPECT_TRUE(empty.EncodeToPNG().empty());
    // There is no pixel to clamp or wrap to here, so reading gives transparent black.
    EXPECT_EQ(empty.GetPixel32(0, 0), Color32(0, 0, 0, 0));
    EXPECT_TRUE(Texture::Decode({}, "nothing")->isPlaceholder);
}
