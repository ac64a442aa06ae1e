#pragma once
// A wheel seen from the side: tyre with tread, rim with spokes, hub and wheel nuts.
#include "tools/assetgen/Canvas.h"
#include "tools/assetgen/ContentTables.h"

namespace assetgen {

class WheelPainter {
public:
    static void Paint(Canvas& canvas, const WheelStyle& style, float cx, float cy, float radius);
};

}  // namespace assetgen
