// Generated pictures decode at the size the manifest states and are fit for use: icons on
// transparent backgrounds, tiling textures without seams, nine-slice borders that stretch only
// flat parts, and paint and wheel pictures in the colours their records state.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tests/tools/assetgen/GeneratedFolder.h"
#include "engine/core/FieldCodec.h"
#include "tests/tools/assetgen/PngImage.h"

using assetgentest::GeneratedFolder;
using assetgentest::ManifestEntry;
using assetgentest::Pixel;
using assetgentest::PngImage;

namespace {

// Decodes a file once per process and shares the result between tests. A missing or undecodable
// file is cached too, as nullopt, and comes back as null. The pointers stay valid because map
// nodes don't move and nothing is erased.
const PngImage* Picture(const ManifestEntry& e) {
    static std::map<std::string, std::optional<PngImage>> cache;
    auto it = cache.find(e.file);
    if (it == cache.end()) {
        const auto bytes = GeneratedFolder::Bytes(e.file);
        it = cache.emplace(e.file, bytes ? PngImage::Decode(*bytes) : std::nullopt).first;
    }
    return it->second ? &*it->second : nullptr;
}

// Textures first, then sprites. The "sprite-border" entries are left out because their files are
// JSON, not pictures.
std::vector<const ManifestEntry*> Pictures() {
    auto out = GeneratedFolder::OfKind("texture");
    const auto sprites = GeneratedFolder::OfKind("sprite");
    out.insert(out.end(), sprites.begin(), sprites.end());
    return out;
}

// Straight-line distance in RGB with channels in 0..255, ignoring alpha. Being 28 off in one
// channel alone, or about 16 off in all three, gives a distance of 28.
double ColourDistance(const Pixel& p, double r, double g, double b) {
    return std::sqrt((p.r - r) * (p.r - r) + (p.g - g) * (p.g - g) + (p.b - b) * (p.b - b));
}

// Share of opaque pixels within `tolerance` (0..255 units) of a colour.
double ShareNear(const PngImage& img, double r, double g, double b, double tolerance) {
    // Pixels with alpha under 200 count on neither side, so a large transparent background doesn't
    // dilute the share. A picture with no opaque pixels gives 0 instead of dividing by zero.
    size_t near = 0, opaque = 0;
    for (const Pixel& p : img.pixels) {
        if (p.a < 200) continue;
        ++opaque;
        if (ColourDistance(p, r, g, b) <= tolerance) ++near;
    }
    return opaque ? static_cast<double>(near) / static_cast<double>(opaque) : 0.0;
}

// Alpha weighs as much as a colour channel: pixels that differ only in alpha, 0 against 255, are
// 63.75 apart. The bytes are promoted to int before subtracting, so a negative difference doesn't
// wrap.
double PixelDifference(const Pixel& a, const Pixel& b) {
    return (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) + std::abs(a.a - b.a)) / 4.0;
}

// Mean difference between two columns (or rows, when `rows`).
double LineDifference(const PngImage& img, int i, int j, bool rows) {
    // With `rows`, i and j are y positions and k runs across the width; otherwise they are x
    // positions and k runs down the height.
    const int n = rows ? img.width : img.height;
    double sum = 0;
    for (int k = 0; k < n; ++k)
        sum += rows ? PixelDifference(img.At(k, i), img.At(k, j)) : PixelDifference(img.At(i, k), img.At(j, k));
    return sum / n;
}

// Records state colours in 0..1, while Pixel holds 0..255, so [1, 0.5, 0] becomes 255, 127.5, 0.
// The fields must hold a "paintcolor" with at least three numbers.
std::vector<double> RecordColour(const nlohmann::json& fields) {
    const auto c = fields["paintcolor"].get<std::vector<double>>();
    return {c[0] * 255, c[1] * 255, c[2] * 255};
}

}  // namespace

TEST(GeneratedPictures, DecodeAtTheSizeTheManifestStates) {
    const auto pictures = Pictures();
    ASSERT_GT(pictures.size(), 400u);
    for (const ManifestEntry* e : pictures) {
        SCOPED_TRACE(e->path);
        const auto bytes = GeneratedFolder::Bytes(e->file);
        ASSERT_TRUE(bytes);
        // Read without the decoder, so the manifest is held against the file's own header as well
        // as against the decoded picture.
        const auto header = PngImage::HeaderSize(*bytes);
        ASSERT_TRUE(header) << "no PNG signature and IHDR";
        EXPECT_EQ(header->first, e->width);
        EXPECT_EQ(header->second, e->height);
        const PngImage* img = Picture(*e);
        ASSERT_NE(img, nullptr) << "does not decode";
        EXPECT_EQ(img->width, e->width);
        EXPECT_EQ(img->height, e->height);
        EXPECT_LE(std::max(img->width, img->height), 512);
        size_t visible = 0;
        for (const Pixel& p : img->pixels) visible += p.a > 0;
        // More than 2% of the pixels must show: a 64x64 picture has 4096, and 4096 / 50 is 81, so
        // it needs at least 82.
        EXPECT_GT(visible, img->pixels.size() / 50) << "(nearly) blank picture";
    }
}

TEST(GeneratedPictures, SpritesStandOnTransparentCorners) {
    // Pictures meant to fill their whole rectangle.
    const std::set<std::string> fullBleed = {"UI/White", "UI/Vignette"};
    for (const ManifestEntry* e : GeneratedFolder::OfKind("sprite")) {
        if (fullBleed.count(e->path)) continue;
        const PngImage* img = Picture(*e);
        ASSERT_NE(img, nullptr) << e->path;
        // These are the last valid column and row, not the size, so the four pairs below are
        // exactly the corner pixels.
        const int w = img->width - 1, h = img->height - 1;
        for (auto [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}})
            EXPECT_LT(img->At(x, y).a, 16) << e->path << " corner " << x << "," << y;
    }
}

TEST(GeneratedPictures, TilingTexturesWrapWithoutASeam) {
    int checked = 0;
    for (const ManifestEntry* e : GeneratedFolder::OfKind("texture")) {
        if (!e->tiles) continue;
        const PngImage* img = Picture(*e);
        ASSERT_NE(img, nullptr) << e->path;
        // The first pass compares columns, which checks the left/right wrap, and the second
        // compares rows for top/bottom.
        for (bool rows : {false, true}) {
            const int n = rows ? img->height : img->width;
            // The wrap (last line to first) should differ no more than neighbouring lines
            // typically do.
            std::vector<double> steps;
            for (int i = 0; i + 1 < n; ++i) steps.push_back(LineDifference(*img, i, i + 1, rows));
            std::sort(steps.begin(), steps.end());
            // The median rather than the mean, so a few hard edges inside the pattern don't raise
            // the limit and hide a seam.
            const double typical = steps[steps.size() / 2];
            const double wrap = LineDifference(*img, n - 1, 0, rows);
            // A typical step of 3 allows a wrap of 7. The added 1 gives a nearly flat picture,
            // whose typical step is close to 0, some room for tiny differences.
            EXPECT_LE(wrap, 2.0 * typical + 1.0) << e->path << (rows ? " top/bottom" : " left/right");
        }
        ++checked;
    }
    // Without a minimum count, the test would pass if the manifest stopped marking textures as
    // tiling.
    EXPECT_GE(checked, 8);
}

TEST(GeneratedPictures, NineSliceBordersCoverTheCornersSoStretchingKeepsTheShape) {
    for (const ManifestEntry* side : GeneratedFolder::OfKind("sprite-border")) {
        const ManifestEntry* e = GeneratedFolder::Find(side->path.substr(0, side->path.size() - 7));
        ASSERT_NE(e, nullptr);
        const PngImage* img = Picture(*e);
        ASSERT_NE(img, nullptr) << e->path;
        ASSERT_EQ(side->border.size(), 4u);
        // The order is left, bottom, right, top. With a width of 32 and 8 on both sides, columns 8
        // to 23 are the stretched middle and are compared with column 8.
        const int l = side->border[0], b = side->border[1], r = side->border[2], t = side->border[3];
        SCOPED_TRACE(e->path);
        // Strictly less, so that at least one middle column and one middle row remain, and the
        // reference lines l and t lie inside the picture.
        ASSERT_LT(l + r, img->width);
        ASSERT_LT(b + t, img->height);
        ASSERT_TRUE(l >= 0 && b >= 0 && r >= 0 && t >= 0);
        // The stretched middle columns and rows must all have the same outline (alpha), or the
        // rounded corners would be smeared. Rows in the file run top first, so the top border
        // is at the start.
        for (int x = l; x < img->width - r; ++x)
            for (int y = 0; y < img->height; ++y)
                ASSERT_NEAR(img->At(x, y).a, img->At(l, y).a, 2) << "column " << x << " row " << y;
        // The same check for rows, with row t as the reference. Alpha may differ by 2, and colour
        // is not compared, so a vertical shade passes.
        for (int y = t; y < img->height - b; ++y)
            for (int x = 0; x < img->width; ++x)
                ASSERT_NEAR(img->At(x, y).a, img->At(x, t).a, 2) << "row " << y << " column " << x;
    }
}

TEST(GeneratedPictures, PaintAndWheelPicturesShowTheirRecordColour) {
    const auto& records = GeneratedFolder::Records();
    ASSERT_TRUE(records.contains("records"));
    int paints = 0, wheels = 0;
    for (const auto& r : records["records"]) {
        if (r.value("schema", "") != "Item") continue;
        const auto& f = r["fields"];
        const std::string key = r.value("key", "");
        // Taken before paints and wheels are told apart, so both sorts of Item record need a
        // paintcolor.
        const auto colour = RecordColour(f);
        const ManifestEntry* tex = GeneratedFolder::Find("CarTex/" + f.value("resouce", ""));
        const ManifestEntry* icon = GeneratedFolder::Find("Icon/" + f.value("icon", ""));
        ASSERT_TRUE(tex && icon) << key;
        const PngImage* texImg = Picture(*tex);
        const PngImage* iconImg = Picture(*icon);
        ASSERT_TRUE(texImg && iconImg) << key;
        // The key alone decides: an Item without "_Paint" in it is treated as a wheel, so a third
        // sort of Item would land in the wheel checks and upset the count.
        if (key.find("_Paint") != std::string::npos) {
            // The body colour is the main colour of the paint, whatever its pattern.
            EXPECT_GE(ShareNear(*texImg, colour[0], colour[1], colour[2], 28), 0.4) << key;
            EXPECT_GE(ShareNear(*iconImg, colour[0], colour[1], colour[2], 28), 0.2) << key;
            ++paints;
        } else {
            // A wheel's colour is its rim's.
            EXPECT_GE(ShareNear(*texImg, colour[0], colour[1], colour[2], 40), 0.03) << key;
            EXPECT_GE(ShareNear(*iconImg, colour[0], colour[1], colour[2], 40), 0.03) << key;
            ++wheels;
        }
    }
    // Exact counts, so adding or removing a paint or wheel record means changing these numbers
    // too.
    EXPECT_EQ(paints, 80);
    EXPECT_EQ(wheels, 80);
}

TEST(GeneratedPictures, VehicleIconsAreDrawnInTheVehicleFactoryPaint) {
    const auto& records = GeneratedFolder::Records();
    ASSERT_TRUE(records.contains("records"));
    // Colours are gathered in a pass of their own, so a Car record may stand before the paint it
    // names.
    std::map<std::string, std::vector<double>> colourOf;
    for (const auto& r : records["records"])
        if (r.value("schema", "") == "Item") colourOf[r.value("key", "")] = RecordColour(r["fields"]);
    for (const auto& r : records["records"]) {
        if (r.value("schema", "") != "Car") continue;
        const auto& f = r["fields"];
        // operator[] adds an empty colour when the paint key is unknown, and the size check on the
        // next line then fails with the car's key.
        const auto& colour = colourOf[f.value("nowpaint", "")];
        ASSERT_EQ(colour.size(), 3u) << r.value("key", "");
        // Index counts from 0 but the icon names count from 1: the car with Index 0 uses
        // Icon/CarIcons/1.
        const ManifestEntry* icon = GeneratedFolder::Find("Icon/CarIcons/" + std::to_string(f.value("Index", 0) + 1));
        ASSERT_NE(icon, nullptr);
        const PngImage* img = Picture(*icon);
        ASSERT_NE(img, nullptr);
        EXPECT_GE(ShareNear(*img, colour[0], colour[1], colour[2], 28), 0.1) << r.value("key", "");
    }
}
