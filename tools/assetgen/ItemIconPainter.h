#pragma once
// "Icon/<item icon>": the garage's picture of a paint (a swatch of the finish) or a wheel.
#include <vector>

#include "tools/assetgen/ContentTables.h"
#include "tools/assetgen/ImageJob.h"

namespace assetgen {

class ItemIconPainter {
public:
    static constexpr int kSize = 128;
    static void AddJobs(const ContentTables& tables, std::vector<ImageJob>& jobs);
    static Canvas PaintIcon(const PaintStyle& style, uint64_t seed);
    static Canvas WheelIcon(const WheelStyle& style);
};

}  // namespace assetgen
