/*
 * Doubles a mesh by appending an offset, tinted copy of its quads and rotating that copy to the
 * front, so it is drawn first.
 */
#include "engine/ui/Shadow.h"

#include "engine/core/FieldCodec.h"

#include <algorithm>

namespace engine {

PR_REGISTER(Shadow) {
    type.Property("effectColor", &Shadow::effectColor, &Shadow::set_effectColor);
    type.Property("effectDistance", &Shadow::effectDistance, &Shadow::set_effectDistance);
    type.Property("useGraphicAlpha", &Shadow::useGraphicAlpha, &Shadow::set_useGraphicAlpha);
}

void Shadow::AppendCopy(UIMesh& mesh, size_t begin, size_t end, const Vector2& offset) const {
    Color32 tint = static_cast<Color32>(effectColor_);
    for (size_t i = begin; i < end; ++i) {
        // Copied by value, because AddQuad grows the list being read.
        UIQuad q = mesh.quads()[i];
        for (int k = 0; k < 4; ++k) {
            q.position[k] += offset;
            Color32 c = tint;
            // Scales the two alphas together: 128 * 128 / 255 gives 64.
            if (useGraphicAlpha_) c.a = static_cast<uint8_t>(tint.a * q.color[k].a / 255);
            q.color[k] = c;
        }
        mesh.AddQuad(q);
    }
}

void Shadow::ModifyMesh(UIMesh& mesh) {
    // Taken before appending, so it marks where the copy begins.
    size_t n = mesh.size();
    if (n == 0) return;
    AppendCopy(mesh, 0, n, effectDistance_);
    // The copy goes behind: move it to the front of the list.
    std::rotate(mesh.quads().begin(), mesh.quads().begin() + n, mesh.quads().end());
}

}  // namespace engine
