#pragma once
// A breakable road object (cone, barrel, box, fence): it rests asleep until something touches
// it, sounds on collisions with other bodies and reports its stunt event on the first one.
#include <string>

#include "engine/core/MonoBehaviour.h"

class RoadDyItem : public engine::MonoBehaviour {
    PR_TYPE(RoadDyItem, engine::MonoBehaviour)
public:
    std::string itemName;
    bool hasHit = false;
    float destoryTime = -1;  // seconds after the first hit; -1 never
    std::string hitSound = "Smash_Wood";
    bool playSoundOnlyOneTime = false;
    bool onlyWithPlayer = false;

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool soundPlayed_ = false;
};
