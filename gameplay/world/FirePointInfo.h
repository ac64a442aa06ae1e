#pragma once
// A marker naming where a fire stands; it has no behaviour of its own.
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"

class FirePointInfo : public engine::MonoBehaviour {
    PR_TYPE(FirePointInfo, engine::MonoBehaviour)
public:
    engine::Handle<engine::Transform> firePointTransform;
};
