/*
 * Builds text as one shape from letter strokes held as points in a box one letter height tall.
 * Text looks up each character in Glyph, scales its points to the pen position, makes thick
 * polylines of them and unites these. The pen moves on by the same step whatever the character, so
 * Width needs just the length of the text.
 */
#include "tools/assetgen/StrokeFont.h"

#include <cmath>
#include <vector>

namespace assetgen {
namespace {

using Stroke = std::vector<Point>;
constexpr float kPi = 3.14159265f;
constexpr float kAdvance = 0.72f;  // letter width, in letter heights
constexpr float kGap = 0.24f;

// Points on an arc around (cx, cy); angles in radians, 0 = right, growing clockwise (y down).
void Arc(Stroke& s, float cx, float cy, float rx, float ry, float from, float to, int steps = 14) {
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        s.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
}

// Coordinates are in letter heights, y running from 0 at the top to 1 at the foot. A character
// without a case, such as a lower-case letter, gives no strokes.
std::vector<Stroke> Glyph(char ch) {
    switch (ch) {
        case 'A': return {{{0, 1}, {0.36f, 0}, {0.72f, 1}}, {{0.16f, 0.64f}, {0.56f, 0.64f}}};
        case 'C': {
            Stroke s;
            // Runs anticlockwise from upper right over the top and round to lower right, leaving a
            // gap of 1.6 radians on the right.
            Arc(s, 0.4f, 0.5f, 0.4f, 0.5f, -0.8f, -2 * kPi + 0.8f);
            return {s};
        }
        case 'E': return {{{0.66f, 0}, {0, 0}, {0, 1}, {0.66f, 1}}, {{0, 0.5f}, {0.5f, 0.5f}}};
        case 'K': return {{{0, 0}, {0, 1}}, {{0.66f, 0}, {0, 0.6f}}, {{0.22f, 0.42f}, {0.7f, 1}}};
        case 'P': {
            Stroke s = {{0, 1}, {0, 0}, {0.36f, 0}};
            Arc(s, 0.36f, 0.28f, 0.3f, 0.28f, -kPi / 2, kPi / 2);
            s.push_back({0, 0.56f});
            return {s};
        }
        case 'R': {
            Stroke s = {{0, 1}, {0, 0}, {0.36f, 0}};
            Arc(s, 0.36f, 0.28f, 0.3f, 0.28f, -kPi / 2, kPi / 2);
            s.push_back({0, 0.56f});
            return {s, {{0.32f, 0.56f}, {0.68f, 1}}};
        }
        case 'S': {
            Stroke s;
            Arc(s, 0.36f, 0.25f, 0.32f, 0.25f, -0.25f, -kPi * 1.5f);
            // Starts at (0.36, 0.5), where the upper arc ended, so the two bowls join into one
            // stroke.
            Arc(s, 0.36f, 0.75f, 0.32f, 0.25f, -kPi / 2, kPi * 0.75f + 0.1f);
            return {s};
        }
        case 'U': {
            Stroke s = {{0, 0}};
            Arc(s, 0.36f, 0.64f, 0.36f, 0.36f, kPi, 0);
            s.push_back({0.72f, 0});
            return {s};
        }
        case 'V': return {{{0, 0}, {0.36f, 1}, {0.72f, 0}}};
        case 'Z': return {{{0.04f, 0}, {0.68f, 0}, {0.04f, 1}, {0.7f, 1}}};
        default: return {};
    }
}

}  // namespace

float StrokeFont::Width(const std::string& text, float height) {
    if (text.empty()) return 0;
    // No gap follows the last letter: two letters at height 100 give (2 * 0.96 - 0.24) * 100 =
    // 168.
    return (static_cast<float>(text.size()) * (kAdvance + kGap) - kGap) * height;
}

Shape StrokeFont::Text(const std::string& text, float x, float y, float height, float weight) {
    std::vector<Shape> strokes;
    float pen = x;
    for (char ch : text) {
        for (const Stroke& stroke : Glyph(ch)) {
            std::vector<Point> pts;
            for (const Point& p : stroke) pts.push_back({pen + p.x * height, y + p.y * height});
            strokes.push_back(Shape::Polyline(pts, weight * 0.5f));
        }
        pen += (kAdvance + kGap) * height;
    }
    // Blank text still needs a shape: every point is far outside it and its bounds have no size.
    if (strokes.empty()) return Shape([](float, float) { return 1e9f; }, Bounds{x, y, x, y});
    Shape result = strokes.front();
    for (size_t i = 1; i < strokes.size(); ++i) result = result.United(strokes[i]);
    return result;
}

}  // namespace assetgen
