/*
 * Carries the drive type to and from extra data as text and passes it to DriveCarChange when the
 * step starts.
 */
#include "gameplay/level/ChangeDriveNode.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "gameplay/vehicles/DriveCarChange.h"

using namespace engine;

PR_REGISTER(ChangeDriveNode) {
    type.Field("changeDriveType", &ChangeDriveNode::changeDriveType);
}

void ChangeDriveNode::GetExData() {
    MissionNode::GetExData();
    RegisterValue(changeDriveType, "changeDriveType");
}

void ChangeDriveNode::SetExData(const std::vector<EasyPrefabsStringData>& list) {
    MissionNode::SetExData(list);
    // The extra-data base knows just the System types and their lists and skips "DriveType"
    // entries without an error, so the text is matched here. If the name appears twice, the last
    // recognised value wins.
    for (const auto& e : list) {
        if (e.Name != "changeDriveType") continue;
        if (e.value == "car") changeDriveType = DriveType::car;
        else if (e.value == "plane") changeDriveType = DriveType::plane;
    }
}

void ChangeDriveNode::MissionInit() {
    // A label for the editor's hierarchy; the base then names the object after nodeName.
    gameObject()->set_name(gameObject()->name() +
                           (changeDriveType == DriveType::car ? kToCarSuffix : kToPlaneSuffix));
    MissionNode::MissionInit();
}

void ChangeDriveNode::MissionStart() {
    DriveCarChange::single()->ChangeUserDrive(changeDriveType);
    MissionNode::MissionStart();
    // The step does not wait for the switch, so whatever follows its completion can run while the
    // old vehicle still has control.
    MissionComplete();
}

void ChangeDriveNode::MissionComplete() { MissionNode::MissionComplete(); }
