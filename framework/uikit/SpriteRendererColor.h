#pragma once
// The colour of a sprite renderer, reached by the component's type name and its "color" field,
// so the tweens work with whichever sprite renderer the render layer registers without
// depending on it. Without such a component every call answers false / nullptr.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"

class SpriteRendererColor {
public:
    static constexpr const char* kTypeName = "SpriteRenderer";
    static constexpr const char* kColorField = "color";

    // The object's sprite renderer, nullptr when it has none.
    static engine::Component* Find(const engine::GameObject* object);
    static bool Get(const engine::Component* renderer, engine::Color& out);
    static bool Set(engine::Component* renderer, const engine::Color& value);
};
