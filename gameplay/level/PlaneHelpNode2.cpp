#include "gameplay/level/PlaneHelpNode2.h"

using namespace engine;

PR_REGISTER(PlaneHelpNode2) {
    type.Field("parckAre", &PlaneHelpNode2::parckAre);
    type.Field("helpPeople", &PlaneHelpNode2::helpPeople);
    type.Field("patientpos", &PlaneHelpNode2::patientpos);
    type.Field("pos_x", &PlaneHelpNode2::pos_x);
    type.Field("pos_y", &PlaneHelpNode2::pos_y);
    type.Field("pos_z", &PlaneHelpNode2::pos_z);
    type.Field("angle_x", &PlaneHelpNode2::angle_x);
    type.Field("angle_y", &PlaneHelpNode2::angle_y);
    type.Field("angle_z", &PlaneHelpNode2::angle_z);
    type.Field("isMovePos", &PlaneHelpNode2::isMovePos);
    type.Field("nowpos", &PlaneHelpNode2::nowpos);
    type.Field("isPlayAnim", &PlaneHelpNode2::isPlayAnim);
}

void PlaneHelpNode2::GetExData() {
    MissionNode::GetExData();
    RegisterValue(isMovePos, "isMovePos");
    RegisterValue(pos_x, "pos_x");
    RegisterValue(pos_y, "pos_y");
    RegisterValue(pos_z, "pos_z");
    RegisterValue(angle_x, "angle_x");
    RegisterValue(angle_y, "angle_y");
    RegisterValue(angle_z, "angle_z");
}
