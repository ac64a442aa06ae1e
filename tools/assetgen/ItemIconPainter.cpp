/*
 * Draws the icons for paint and wheel items and queues one sprite job per item row. A paint icon
 * fills a round swatch with the item's pattern, and a wheel icon shows the wheel itself over a
 * shadow. AddJobs picks the recipe by item kind, because only the style matching that kind is
 * filled in.
 */
#include "tools/assetgen/ItemIconPainter.h"

#include <memory>

#include "tools/assetgen/PaintPatternPainter.h"
#include "tools/assetgen/Random.h"
#include "tools/assetgen/Sticker.h"
#include "tools/assetgen/WheelPainter.h"

namespace assetgen {

Canvas ItemIconPainter::PaintIcon(const PaintStyle& style, uint64_t seed) {
    Canvas c(kSize, kSize);
    auto finish = std::make_shared<Canvas>(kSize, kSize);
    // The pattern covers a full square first; the swatch circle below then cuts it to shape.
    PaintPatternPainter::Paint(*finish, style, seed);
    const float m = kSize * 0.5f;
    const Shape swatch = Shape::Circle(m, m - 2, kSize * 0.39f);
    // White sticker rim, then the finish inside it, then a highlight.
    Sticker::Draw(c, swatch.Grown(6), {colours::kWhite, colours::kInk, 2.5f, 3, 5, {0, 0, 0, 0.3f}, 0});
    c.Fill(swatch, Brush::Image(finish));
    c.Fill(swatch.Outline(1.0f), Rgba::From(style.colour).Darker(0.35f));
    c.Fill(Shape::Ellipse(m - kSize * 0.14f, m - kSize * 0.2f, kSize * 0.13f, kSize * 0.07f)
               .Rotated(-0.6f, m - kSize * 0.14f, m - kSize * 0.2f),
           colours::kWhite.WithAlpha(0.45f), 3.0f);
    return c;
}

Canvas ItemIconPainter::WheelIcon(const WheelStyle& style) {
    Canvas c(kSize, kSize);
    const float m = kSize * 0.5f, r = kSize * 0.44f;
    c.Shadow(Shape::Circle(m, m, r), 0, 4, 6, {0, 0, 0, 0.35f});
    // Two pixels larger than the wheel, so it remains visible as a dark outline around it.
    c.Fill(Shape::Circle(m, m - 1, r + 2), colours::kInk);
    WheelPainter::Paint(c, style, m, m - 1, r);
    Sticker::Gloss(c, Shape::Circle(m, m - 1, r * 0.68f), 0.25f);
    return c;
}

void ItemIconPainter::AddJobs(const ContentTables& tables, std::vector<ImageJob>& jobs) {
    for (const ItemRow& item : tables.items) {
        ImageJob job;
        job.path = "Icon/" + item.icon;
        job.kind = AssetKind::Sprite;
        if (item.kind == ItemKind::Paint) {
            const PaintStyle style = item.paint;
            // The seed comes from the item's key and not its position, so adding or reordering
            // items leaves the seeds of the others unchanged.
            const uint64_t seed = Random::SeedOf(item.key);
            job.draw = [style, seed] { return PaintIcon(style, seed); };
        } else {
            const WheelStyle style = item.wheel;
            job.draw = [style] { return WheelIcon(style); };
        }
        jobs.push_back(std::move(job));
    }
}

}  // namespace assetgen
