#pragma once
// A paint finish drawn over a whole picture: the body colour with the paint's pattern (stripes,
// two-tone, flames, camouflage, checks or stars) in its accent colour.
#include <cstdint>

#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/ContentTables.h"

namespace assetgen {

class PaintPatternPainter {
public:
    static void Paint(Canvas& canvas, const PaintStyle& style, uint64_t seed);
};

}  // namespace assetgen
