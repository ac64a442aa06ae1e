#pragma once
// The rescue helicopter's ladder cut-scene for a pick-up step (the step has already locked the
// helicopter): a black screen at whose half time the ladder rises at a quarter speed with the
// doctor and the patient figure under the "CameraCart" view; 3 s later a second black screen at
// whose half time the helicopter flies again and the step is told "EndComplete". `patients` lists
// a figure per entry of the vehicle switch's patient pool, in the same order.
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"

class HelicopterComponent : public engine::MonoBehaviour {
    PR_TYPE(HelicopterComponent, engine::MonoBehaviour)
public:
    engine::Handle<engine::Animator> Ladderanim;  // the rope ladder
    engine::Handle<engine::GameObject> doctor;
    std::vector<engine::Handle<engine::GameObject>> patients;
    engine::Handle<engine::MonoBehaviour> nowtask;

    void Awake() override;
    void PlayHelpAnim(engine::MonoBehaviour* step);
    void LadderShow();
    void LadderEnd();
    void LadderBack();

private:
    engine::Handle<engine::GameObject> shownPatient_;
};
