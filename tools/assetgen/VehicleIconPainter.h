#pragma once
// "Icon/CarIcons/<n>": each vehicle's side view for the garage carousel, in its factory paint.
#include <vector>

#include "tools/assetgen/ContentTables.h"
#include "tools/assetgen/ImageJob.h"

namespace assetgen {

class VehicleIconPainter {
public:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 128;
    static void AddJobs(const ContentTables& tables, std::vector<ImageJob>& jobs);
    static Canvas Paint(const VehicleRow& vehicle);
};

}  // namespace assetgen
