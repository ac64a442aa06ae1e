#pragma once
// The ambulance pick-up step: drive to a patient lying on the ground; once the zone beside them
// succeeds the patient is counted, the car locked and the car's stretcher cut-scene plays; the
// step completes when the cut-scene hands control back (EndHelp), so the next step starts then.
// A car without the cut-scene (no CarComponent) completes the step at once.
#include "gameplay/level/PatientPickUpNode.h"
#include "gameplay/world/ParkCarArea.h"

class ParkHelpNode1 : public PatientPickUpNode {
    PR_TYPE(ParkHelpNode1, PatientPickUpNode)
public:
    engine::Handle<ParkCarArea> parckAre;     // the zone next to the patient
    bool isAnim = false;                      // the pick-up has begun

    std::string MissingTemplateParts() const override {
        return MissingParts(static_cast<bool>(parckAre), static_cast<bool>(helpanim));
    }
    void MissionInit() override;
    void MissionStart() override;
    void MissionComplete() override;
    void Update() override;
    void EndHelp();
};
