#pragma once
// The tint a graphic's renderer applies on top of its colour: selectable colour states and
// CrossFadeColor/CrossFadeAlpha animate it. The fade is computed from the clock when read, so it
// needs no per-frame work.
#include "engine/math/Color.h"

namespace engine {

class CanvasRenderer {
public:
    Color GetColor() const;
    // Sets the tint at once (a running fade stops).
    void SetColor(const Color& c);
    float GetAlpha() const { return GetColor().a; }
    void SetAlpha(float a);
    // Fades from the current tint to `target` over `duration` seconds of game time (real time
    // with ignoreTimeScale). Channels not asked for keep their current value.
    void FadeTo(const Color& target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB);
    bool isFading() const;
    // A culled graphic is neither drawn nor hit.
    bool cull = false;

private:
    double Now() const;
    Color from_{1, 1, 1, 1};
    Color to_{1, 1, 1, 1};
    double start_ = 0;
    float duration_ = 0;
    bool realtime_ = true;
};

}  // namespace engine
