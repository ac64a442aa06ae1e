#include "gameplay/level/ParkHelpNode1.h"

using namespace engine;

PR_REGISTER(ParkHelpNode1) {
    type.Field("parckAre", &ParkHelpNode1::parckAre);
    type.Field("helpPeople", &ParkHelpNode1::helpPeople);
    type.Field("patientpos", &ParkHelpNode1::patientpos);
    type.Field("pos_x", &ParkHelpNode1::pos_x);
    type.Field("pos_y", &ParkHelpNode1::pos_y);
    type.Field("pos_z", &ParkHelpNode1::pos_z);
    type.Field("angle_x", &ParkHelpNode1::angle_x);
    type.Field("angle_y", &ParkHelpNode1::angle_y);
    type.Field("angle_z", &ParkHelpNode1::angle_z);
    type.Field("isMovePos", &ParkHelpNode1::isMovePos);
    type.Field("isAnim", &ParkHelpNode1::isAnim);
}

void ParkHelpNode1::GetExData() {
    MissionNode::GetExData();
    RegisterValue(isMovePos, "isMovePos");
    RegisterValue(pos_x, "pos_x");
    RegisterValue(pos_y, "pos_y");
    RegisterValue(pos_z, "pos_z");
    RegisterValue(angle_x, "angle_x");
    RegisterValue(angle_y, "angle_y");
    RegisterValue(angle_z, "angle_z");
}
