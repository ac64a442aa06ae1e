#pragma once
// Ease kinds; the numbers are stable (templates store the number).
namespace engine {

enum class Ease {
    Unset = 0,  // the default ease (DOTween::defaultEaseType)
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    // Accepted for their numbers; they ease linearly here.
    Flash, InFlash, OutFlash, InOutFlash,
    INTERNAL_Zero,    // jumps to the end at once
    INTERNAL_Custom,  // set by SetEase(curve or function)
};

}  // namespace engine
