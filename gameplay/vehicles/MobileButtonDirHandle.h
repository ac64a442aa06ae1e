#pragma once
// Two-button steering: holding plus drives the axis toward +1, minus toward -1, both held toward
// the one pressed last; released, it returns to 0. The value moves at `responseSpeed` per second
// either way and is written into the joystick-layer axis `axisName` each frame while enabled.
#include <memory>
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/input/VirtualAxis.h"
#include "engine/ui/Button.h"

class MobileButtonDirHandle : public engine::MonoBehaviour {
    PR_TYPE(MobileButtonDirHandle, engine::MonoBehaviour)
public:
    std::string axisName = "Horizontal";
    float responseSpeed = 3;
    engine::Handle<engine::Button> addButton;
    engine::Handle<engine::Button> subButton;
    float nowValue = 0;
    bool isAdd = false;
    bool isSub = false;
    float lastDir = 0;  // +1 or -1: the button pressed last

    void OnAddDown();
    void OnAddUp();
    void OnSubDown();
    void OnSubUp();

    // The value the axis moves toward now.
    float TargetValue() const;

    void Awake() override;
    void OnEnable() override;
    // A hidden layout gets no finger-up: its buttons count as released and the value rests.
    void OnDisable() override;
    void Update() override;

private:
    std::shared_ptr<engine::VirtualAxis> axis_;
};
