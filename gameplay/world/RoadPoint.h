#pragma once
// A waypoint of the older traffic follower. Every road point removes its own object at start; a
// point without `next` that touches another road point's trigger takes over that point's `next`
// and removes it. So an `AICar` keeps only the point it was given and then its heading.
#include "engine/core/MonoBehaviour.h"

class RoadPoint : public engine::MonoBehaviour {
    PR_TYPE(RoadPoint, engine::MonoBehaviour)
public:
    engine::Handle<RoadPoint> next;

    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
};
