#pragma once
// What the UI hands the renderer each frame: textured, coloured triangles in virtual-screen pixels
// (origin bottom left, y up), in draw order. Consecutive quads with the same texture and clip share
// one command, so a canvas costs a handful of draw calls.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Texture;

struct UIVertex {
    Vector2 position;
    Vector2 uv;
    Color32 color;
};

struct DrawCommand2D {
    const Texture* texture = nullptr;  // null draws untextured (white)
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    bool clipped = false;
    Rect clip;  // virtual-screen pixels
};

class DrawList2D {
public:
    // Corners in order bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const Texture* texture, const Vector2 corners[4], const Vector2 uvs[4], Color32 color);
    void AddQuad(const Texture* texture, const Vector2 corners[4], const Vector2 uvs[4], const Color32 colors[4]);
    // `count` quads of four vertices each, as AddQuad would add them one by one.
    void AddQuads(const Texture* texture, const UIVertex* vertices, size_t count);
    // Clip for the quads added after it; PopClip restores the previous one.
    void PushClip(const Rect& screenRect);
    void PopClip();
    void Clear();

    const std::vector<UIVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<DrawCommand2D>& commands() const { return commands_; }

    // Expires when this list is destroyed, so a renderer holding a submission notices.
    std::weak_ptr<const void> liveness() const { return alive_.token; }

private:
    // Each list has its own token; copies get a fresh one.
    struct Liveness {
        std::shared_ptr<const void> token = std::make_shared<char>(0);
        Liveness() = default;
        Liveness(const Liveness&) {}
        Liveness& operator=(const Liveness&) { return *this; }
    };
    Liveness alive_;
    void Begin(const Texture* texture);
    std::vector<UIVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<DrawCommand2D> commands_;
    std::vector<Rect> clipStack_;
};

}  // namespace engine
