#pragma once
// A helicopter's timed zone. Strict (needLanded or isCar): landed and slower than 1 horizontally.
// Otherwise: in flight and slower than 100. A vehicle without the flight model never makes it
// progress. Its display is "ParkInfo".
#include "gameplay/world/ParkZoneBase.h"

class ParkArea : public ParkZoneBase {
    PR_TYPE(ParkArea, ParkZoneBase)
public:
    static constexpr const char* kDisplayTemplate = "ParkInfo";

protected:
    std::optional<bool> Condition(engine::GameObject* vehicle, float horizontalSpeed) override;
    const char* DisplayTemplate() const override { return kDisplayTemplate; }
};
