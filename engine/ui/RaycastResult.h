#pragma once
// One graphic under a pointer, as the UI raycast found it.
#include "engine/core/GameObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Graphic;

struct RaycastResult {
    Handle<GameObject> gameObject;
    Handle<Graphic> graphic;
    int depth = 0;         // draw order inside its canvas
    int sortingOrder = 0;  // of the canvas it belongs to
    int index = 0;         // place among the hits, 0 on top
    float distance = 0;
    Vector2 screenPosition;
    Vector3 worldPosition;

    bool isValid() const { return gameObject.get() != nullptr; }
    void Clear() { *this = RaycastResult(); }
};

}  // namespace engine
