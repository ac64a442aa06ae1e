#pragma once
// Chunky capital letters drawn as round-ended strokes, for logos (no font files needed). Knows
// the letters the logos use; others are left out as blanks.
#include <string>

#include "tools/assetgen/Shape.h"

namespace assetgen {

class StrokeFont {
public:
    // The text with its top-left at (x, y), letters `height` tall, strokes `weight` wide.
    static Shape Text(const std::string& text, float x, float y, float height, float weight);
    static float Width(const std::string& text, float height);
};

}  // namespace assetgen
