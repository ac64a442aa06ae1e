#pragma once
// "CarTex/<item>": the texture a paint item lays on a vehicle body, or a wheel item on its wheels.
#include <vector>

#include "tools/assetgen/ContentTables.h"
#include "tools/assetgen/ImageJob.h"

namespace assetgen {

class CarTexturePainter {
public:
    static constexpr int kSize = 256;
    static void AddJobs(const ContentTables& tables, std::vector<ImageJob>& jobs);
    static Canvas PaintTexture(const PaintStyle& style, uint64_t seed);
    static Canvas WheelTexture(const WheelStyle& style);
};

}  // namespace assetgen
