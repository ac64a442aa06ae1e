#pragma once
// A lens-flare stand-in: a glow at its object's position whose brightness game code sets (0 is
// dark). Template fields: brightness, color, size (world units across at brightness 1). It draws
// as a soft round camera-facing quad, blended additively after the opaque meshes; the quad grows
// with the brightness (up to `size` across) and its colour's alpha is the brightness.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class LensFlare : public Behaviour {
    PR_TYPE(LensFlare, Behaviour)
public:
    float brightness = 1;
    Color color = Color::white();
    float size = 1;

    // What the glow shows: brightness clamped to [0, 1], the quad's width and its colour.
    float shownBrightness() const;
    float shownSize() const { return size * (0.5f + 0.5f * shownBrightness()); }
    Color shownColor() const;
    Vector3 position() const;

    static std::vector<LensFlare*> allFlares();  // enabled ones on active objects

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
