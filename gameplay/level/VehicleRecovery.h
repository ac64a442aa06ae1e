#pragma once
// Puts a stuck vehicle back where the traffic system last saw it on the road: behind the short
// black screen the vehicle is moved and held still for 0.1 s of game time. Owned by
// `CarParkGameRule`, whose recovery methods forward here; `isRecovering` and `retime` stay the
// rule's fields.
class CarParkGameRule;

class VehicleRecovery {
public:
    explicit VehicleRecovery(CarParkGameRule& rule) : rule_(&rule) {}
    VehicleRecovery(const VehicleRecovery&) = delete;
    VehicleRecovery& operator=(const VehicleRecovery&) = delete;

    // Starts a recovery behind the black screen, unless one is under way.
    void RecoverCarPosition();
    // The move itself (the black screen's half time).
    void StartRecover();
    // Each frame: holds the vehicle still until the hold has passed.
    void Update();
    // Stops the player's vehicle at once.
    void ZeroVehicleVelocity();

private:
    CarParkGameRule* rule_;
};
