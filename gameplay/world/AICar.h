#pragma once
// The older traffic follower: turns toward its road point (yaw only, at most 100 degrees a
// second), moves on to the point's `next` within 3 units, and each physics step drives its body
// forward at 10 units a second pressed down by 10000. Road points remove themselves at start, so
// once its point is gone it keeps its heading.
#include "engine/core/MonoBehaviour.h"
#include "gameplay/world/RoadPoint.h"

class AICar : public engine::MonoBehaviour {
    PR_TYPE(AICar, engine::MonoBehaviour)
public:
    engine::Handle<RoadPoint> point;

    void Update() override;
    void FixedUpdate() override;
};
