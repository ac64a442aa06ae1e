#pragma once
// Holds a reference to a scene-search tween for the scenes that keep one; no behaviour.
#include "engine/core/MonoBehaviour.h"
#include "framework/uikit/UITween.h"

class TweenSaver : public engine::MonoBehaviour {
    PR_TYPE(TweenSaver, engine::MonoBehaviour)
public:
    engine::Handle<UITween> tween;
};
