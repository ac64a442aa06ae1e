#pragma once
// A free-ride checkpoint on a step object: when the player's parking probe enters while the step
// is active, it pays the checkpoint reward and completes the step, once until reset().
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

class GuideNodeReward : public engine::MonoBehaviour {
    PR_TYPE(GuideNodeReward, engine::MonoBehaviour)
public:
    std::shared_ptr<engine::Template> eatEffect;  // effect made where the step stands
    std::string eatSound = "Checkpoint";          // sound group
    engine::Handle<engine::GameObject> playerObj; // the last vehicle that reached it
    std::string EnterSendMassage = "EnterMessage";  // not used
    bool useRotate = false;                         // not used
    bool useArrow = true;                           // not used
    engine::Handle<engine::Component> giftAnimation;  // an animator; not used
    engine::Vector3 giftPosition;                     // not used
    bool doOnce = true;

    // The trigger entry: the entering collider's object.
    void OnTriggerEnter(engine::Collider* other) override;
    void OnEntered(engine::GameObject* other);
    void reset();

    static constexpr const char* kProbeName = "ParkCube";

private:
    void Reward(engine::GameObject* entered);
};
