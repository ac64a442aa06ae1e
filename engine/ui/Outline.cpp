/*
 * Builds a border from four diagonally offset copies of the mesh.
 */
#include "engine/ui/Outline.h"

#include <algorithm>

namespace engine {

PR_REGISTER(Outline) {}

void Outline::ModifyMesh(UIMesh& mesh) {
    size_t n = mesh.size();
    if (n == 0) return;
    const Vector2 d = effectDistance_;
    for (const Vector2& o : {Vector2(d.x, d.y), Vector2(d.x, -d.y), Vector2(-d.x, d.y), Vector2(-d.x, -d.y)})
        AppendCopy(mesh, 0, n, o);
    // Moves the n original quads from the front to the end, behind the copies.
    std::rotate(mesh.quads().begin(), mesh.quads().begin() + n, mesh.quads().end());
}

}  // namespace engine
