/*
 * Makes one drawing job for each item in the content tables, to be run later. A job paints either
 * a body pattern or a wheel on a square canvas and returns it.
 */
#include "tools/assetgen/CarTexturePainter.h"

#include "tools/assetgen/PaintPatternPainter.h"
#include "tools/assetgen/Random.h"
#include "tools/assetgen/WheelPainter.h"

namespace assetgen {

Canvas CarTexturePainter::PaintTexture(const PaintStyle& style, uint64_t seed) {
    Canvas c(kSize, kSize);
    PaintPatternPainter::Paint(c, style, seed);
    return c;
}

Canvas CarTexturePainter::WheelTexture(const WheelStyle& style) {
    Canvas c(kSize, kSize);
    const Rgba tyre = Rgba::From(style.tyre);
    // The tyre's tread fills the square, so the rolling surface of a wheel mesh shows tread too.
    c.Clear(tyre);
    // A lighter band 5 pixels high starts every 16 pixels, leaving 11 of plain tyre between bands.
    for (int i = 0; i < kSize / 16; ++i) {
        const float y = static_cast<float>(i * 16);
        c.Fill(Shape::Rect(0, y, static_cast<float>(kSize), y + 5), tyre.Lighter(0.1f));
    }
    // Painted last, over the tread. The radius stops just short of the edges, so tread remains in
    // the corners.
    WheelPainter::Paint(c, style, kSize * 0.5f, kSize * 0.5f, kSize * 0.49f);
    return c;
}

void CarTexturePainter::AddJobs(const ContentTables& tables, std::vector<ImageJob>& jobs) {
    for (const ItemRow& item : tables.items) {
        ImageJob job;
        job.path = "CarTex/" + item.resouce;
        job.kind = AssetKind::Texture;
        if (item.kind == ItemKind::Paint) {
            // Copied into the job, so drawing does not depend on the tables still being there.
            const PaintStyle style = item.paint;
            // Seeding from the key means that moving an item in the table does not change its
            // seed.
            const uint64_t seed = Random::SeedOf(item.key);
            job.draw = [style, seed] { return PaintTexture(style, seed); };
        } else {
            const WheelStyle style = item.wheel;
            job.draw = [style] { return WheelTexture(style); };
        }
        jobs.push_back(std::move(job));
    }
}

}  // namespace assetgen
