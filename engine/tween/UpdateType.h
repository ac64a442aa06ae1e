#pragma once
namespace engine {

// When a tween is updated. Normal runs in the frame's tween phase (after Update, routines and
// delayed calls), Late after LateUpdate (before the UI lays out), Fixed in each fixed step, and
// Manual only through DOTween::ManualUpdate.
enum class UpdateType { Normal = 0, Late = 1, Fixed = 2, Manual = 3 };

}  // namespace engine
