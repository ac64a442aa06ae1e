#pragma once
// A bobbing marker: its world height goes up by `Move_Y_Hight` over `MoveSpeed` seconds and back,
// `Loop` times.
#include "engine/core/MonoBehaviour.h"

class AutoMove : public engine::MonoBehaviour {
    PR_TYPE(AutoMove, engine::MonoBehaviour)
public:
    float Move_Y_Hight = 1;
    float MoveSpeed = 1;
    int Loop = 1000;
    void Start() override;
};
