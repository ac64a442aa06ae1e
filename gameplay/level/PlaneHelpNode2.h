#pragma once
// The helicopter pick-up step: fly to a patient; once the zone succeeds the helicopter is locked,
// the patient counted and the helicopter's ladder cut-scene lifts the patient in; the step
// completes when the cut-scene hands control back (EndComplete). A helicopter without the
// cut-scene (no HelicopterComponent) completes the step at once.
#include "engine/math/Vector3.h"
#include "gameplay/level/PatientPickUpNode.h"
#include "gameplay/world/ParkArea.h"

class PlaneHelpNode2 : public PatientPickUpNode {
    PR_TYPE(PlaneHelpNode2, PatientPickUpNode)
public:
    engine::Handle<ParkArea> parckAre;  // the zone to hover or land in
    engine::Vector3 nowpos{0, 0, 0};    // the step's own world position
    bool isPlayAnim = false;            // the pick-up has begun

    std::string MissingTemplateParts() const override {
        return MissingParts(static_cast<bool>(parckAre), static_cast<bool>(helpanim));
    }
    void MissionInit() override;
    void MissionStart() override;
    void MissionComplete() override;
    void Update() override;
    void EndComplete();
};
