#pragma once
// A ring of fire: any collision with its frame puts the two flames out.
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

class FireRing : public engine::MonoBehaviour {
    PR_TYPE(FireRing, engine::MonoBehaviour)
public:
    engine::Handle<engine::GameObject> t0, t1;

    void OnCollisionEnter(const engine::Collision& collision) override;
};
