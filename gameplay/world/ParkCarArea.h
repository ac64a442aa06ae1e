#pragma once
// A car's timed zone: the vehicle's horizontal speed must stay under 1 (isCar or needLanded) or
// under 100 (neither flag). Its display is "ParkCarInfo".
#include "gameplay/world/ParkZoneBase.h"

class ParkCarArea : public ParkZoneBase {
    PR_TYPE(ParkCarArea, ParkZoneBase)
public:
    static constexpr const char* kDisplayTemplate = "ParkCarInfo";

protected:
    std::optional<bool> Condition(engine::GameObject* vehicle, float horizontalSpeed) override;
    const char* DisplayTemplate() const override { return kDisplayTemplate; }
};
