/*
 * Stores rectangles and triangles alike as four-corner quads in one list, so readers of the mesh
 * handle a single shape.
 */
#include "engine/ui/UIMesh.h"

namespace engine {

void UIMesh::AddRect(const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax,
                     Color32 color) {
    UIQuad q;
    q.position[0] = min;
    q.position[1] = Vector2(min.x, max.y);
    q.position[2] = max;
    q.position[3] = Vector2(max.x, min.y);
    q.uv[0] = uvMin;
    q.uv[1] = Vector2(uvMin.x, uvMax.y);
    q.uv[2] = uvMax;
    q.uv[3] = Vector2(uvMax.x, uvMin.y);
    for (auto& c : q.color) c = color;
    quads_.push_back(q);
}

void UIMesh::AddTriangle(const Vector2 p[3], const Vector2 uv[3], Color32 color) {
    UIQuad q;
    for (int i = 0; i < 4; ++i) {
        // Corners 0 to 3 take points 0, 1, 2, 2: the last edge has no length, so the quad covers
        // just the triangle.
        int k = i < 3 ? i : 2;
        q.position[i] = p[k];
        q.uv[i] = uv[k];
        q.color[i] = color;
    }
    quads_.push_back(q);
}

}  // namespace engine
