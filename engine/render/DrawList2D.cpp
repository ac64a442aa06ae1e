#include "engine/render/DrawList2D.h"

#include <algorithm>

namespace engine {

void DrawList2D::Begin(const Texture* texture) {
    const bool clipped = !clipStack_.empty();
    const Rect clip = clipped ? clipStack_.back() : Rect();
    if (!commands_.empty()) {
        DrawCommand2D& last = commands_.back();
        if (last.texture == texture && last.clipped == clipped && (!clipped || last.clip == clip)) return;
        if (last.indexCount == 0) {  // nothing drawn with it yet: reuse it
            last.texture = texture;
            last.clipped = clipped;
            last.clip = clip;
            return;
        }
    }
    DrawCommand2D c;
    c.texture = texture;
    c.firstIndex = static_cast<uint32_t>(indices_.size());
    c.clipped = clipped;
    c.clip = clip;
    commands_.push_back(c);
}

void DrawList2D::AddQuad(const Texture* texture, const Vector2 corners[4], const Vector2 uvs[4], Color32 color) {
    const Color32 colors[4] = {color, color, color, color};
    AddQuad(texture, corners, uvs, colors);
}

void DrawList2D::AddQuad(const Texture* texture, const Vector2 corners[4], const Vector2 uvs[4], const Color32 colors[4]) {
    // Overlays blend by alpha and keep the screen's alpha, so a quad transparent at every corner
    // changes no pixel (hidden panels, a fade at rest): it costs a screenful of blending for nothing.
    if (colors[0].a == 0 && colors[1].a == 0 && colors[2].a == 0 && colors[3].a == 0) return;
    Begin(texture);
    const uint32_t base = static_cast<uint32_t>(vertices_.size());
    for (int i = 0; i < 4; ++i) vertices_.push_back(UIVertex{corners[i], uvs[i], colors[i]});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
    commands_.back().indexCount += 6;
}

void DrawList2D::AddQuads(const Texture* texture, const UIVertex* v, size_t count) {
    for (size_t q = 0; q < count; ++q, v += 4) {
        if (v[0].color.a == 0 && v[1].color.a == 0 && v[2].color.a == 0 && v[3].color.a == 0) continue;
        Begin(texture);
        const uint32_t base = static_cast<uint32_t>(vertices_.size());
        vertices_.insert(vertices_.end(), v, v + 4);
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
        commands_.back().indexCount += 6;
    }
}

void DrawList2D::PushClip(const Rect& screenRect) {
    // Nested clips (a mask inside a mask) show only what both let through.
    Rect r = screenRect;
    if (r.width < 0) r = Rect(r.x + r.width, r.y, -r.width, r.height);
    if (r.height < 0) r = Rect(r.x, r.y + r.height, r.width, -r.height);
    if (!clipStack_.empty()) {
        const Rect& outer = clipStack_.back();
        float x0 = std::max(r.xMin(), outer.xMin()), y0 = std::max(r.yMin(), outer.yMin());
        float x1 = std::min(r.xMax(), outer.xMax()), y1 = std::min(r.yMax(), outer.yMax());
        r = Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
    }
    clipStack_.push_back(r);
}

void DrawList2D::PopClip() {
    // An unbalanced pop is ignored rather than corrupting the stack.
    if (!clipStack_.empty()) clipStack_.pop_back();
}

void DrawList2D::Clear() {
    vertices_.clear();
    indices_.clear();
    commands_.clear();
    clipStack_.clear();
}

}  // namespace engine
