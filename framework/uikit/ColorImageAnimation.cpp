/*
 * Counts an unscaled timer down in Update and moves to the next colour when it runs out, at most
 * one colour per frame.
 */
#include "framework/uikit/ColorImageAnimation.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"

using namespace engine;

PR_REGISTER(ColorImageAnimation) {
    type.Field("item", &ColorImageAnimation::item);
    type.Field("colors", &ColorImageAnimation::colors);
    type.Field("timeInterval", &ColorImageAnimation::timeInterval);
    type.Field("timeIntervalLeft", &ColorImageAnimation::timeIntervalLeft);
    type.Field("nowColorIndex", &ColorImageAnimation::nowColorIndex);
}

void ColorImageAnimation::Update() {
    Graphic* graphic = item.get();
    if (colors.empty() || !graphic) return;
    // With the default of 0 left, the first Update already sets a colour. With three colours,
    // index -1 gives 0, 2 gives 0 and -5 gives 2.
    if (timeIntervalLeft > 0) timeIntervalLeft -= Time::unscaledDeltaTime();
    if (timeIntervalLeft <= 0) {
        timeIntervalLeft = timeInterval;
        const int count = static_cast<int>(colors.size());
        // A negative index from a template wraps into the list too.
        nowColorIndex = ((nowColorIndex + 1) % count + count) % count;
        graphic->set_color(colors[static_cast<size_t>(nowColorIndex)]);
    }
}
