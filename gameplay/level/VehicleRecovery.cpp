/*
 * Moves the player's vehicle back to its last stored road position and keeps it from rolling off.
 * RecoverCarPosition starts the black screen, whose callback reaches StartRecover through the
 * rule; Update then zeroes the velocity each frame until the hold is over. The state lives in the
 * rule's isRecovering and retime.
 */
#include "gameplay/level/VehicleRecovery.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "framework/shell/BlackScreen.h"
#include "gameplay/level/CarParkGameRule.h"
#include "gameplay/world/EasyTrafficSystem.h"

using namespace engine;

void VehicleRecovery::ZeroVehicleVelocity() {
    if (GameObject* car = rule_->userCar.get())
        if (auto* body = car->GetComponent<Rigidbody>()) body->set_velocity(Vector3(0, 0, 0));
}

void VehicleRecovery::Update() {
    CarParkGameRule& rule = *rule_;
    if (!rule.isRecovering) return;
    if (Time::time() - rule.retime <= 0.1f) ZeroVehicleVelocity();
    else rule.isRecovering = false;
}

void VehicleRecovery::RecoverCarPosition() {
    if (rule_->isRecovering) return;
    // The callback runs later, so it holds a handle and does nothing if the rule is gone by then.
    Handle<CarParkGameRule> self = rule_;
    BlackScreen::PlayBlack([self] {
        if (CarParkGameRule* r = self.get()) r->StartRecover();
    }, 1, rule_);
}

void VehicleRecovery::StartRecover() {
    CarParkGameRule& rule = *rule_;
    rule.isRecovering = true;
    ZeroVehicleVelocity();
    if (GameObject* car = rule.userCar.get()) {
        // Without a traffic system the vehicle stays where it is but is still stopped and held.
        if (EasyTrafficSystem* traffic = rule.trafficSystem.get()) {
            car->transform()->set_position(traffic->oldCarPosition);
            car->transform()->set_eulerAngles(traffic->oldCarAngle);
        }
    }
    // The hold in Update is measured from this moment.
    rule.retime = Time::time();
}
