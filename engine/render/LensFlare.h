#pragma once
// A lens-flare stand-in: a glow at its object's position whose brightness game code sets (0 is
// dark). Template fields: brightness, color, size (world units across at brightness 1).
#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace engine {

class LensFlare : public Behaviour {
    PR_TYPE(LensFlare, Behaviour)
public:
    float brightness = 1;
    Color color = Color::white();
    float size = 1;
};

}  // namespace engine
