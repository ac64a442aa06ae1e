#pragma once
// The quads a graphic draws, in the local space of its RectTransform. The UI pass transforms
// them to the screen and appends them to the canvas's draw list.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Vector2.h"

namespace engine {

struct UIQuad {
    // Corners in order bottom left, top left, top right, bottom right (a triangle repeats its
    // last corner).
    Vector2 position[4];
    Vector2 uv[4];
    Color32 color[4];
};

class UIMesh {
public:
    void Clear() { quads_.clear(); }
    void AddQuad(const UIQuad& q) { quads_.push_back(q); }
    // An axis-aligned quad from two corners and two texture corners.
    void AddRect(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax, Color32 color);
    void AddTriangle(const Vector2 p[3], const Vector2 uv[3], Color32 color);
    std::vector<UIQuad>& quads() { return quads_; }
    const std::vector<UIQuad>& quads() const { return quads_; }
    size_t size() const { return quads_.size(); }

private:
    std::vector<UIQuad> quads_;
};

}  // namespace engine
