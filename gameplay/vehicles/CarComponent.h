#pragma once
// Per-car effects: the siren-and-light flag and the pieces the rescue cut-scene and the level
// rule's first-person view use. The siren source is made when the car is created (looping, not
// playing) and follows the sound switches.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"

class CarComponent : public engine::MonoBehaviour {
    PR_TYPE(CarComponent, engine::MonoBehaviour)
public:
    bool isPlayLight = false;                             // siren and flashing light on
    std::shared_ptr<engine::AudioClip> ambulanceAudio;    // siren loop
    engine::Handle<engine::AudioSource> carAudioSource;   // made at creation
    engine::Handle<engine::Transform> fristTarget;        // camera target of the first-person view
    engine::Handle<engine::GameObject> CarBody;           // outside body
    engine::Handle<engine::GameObject> fristBody;         // first-person body
    engine::Handle<engine::GameObject> DoctorAndDanjia;   // doctor and stretcher, hidden outside the cut-scene
    engine::Handle<engine::Transform> patientpos;         // where the patient lies
    engine::Handle<engine::Animator> doctoranim;          // the doctor
    engine::Handle<engine::Animator> patientanim;         // the current patient during the cut-scene
    // The pick-up step to complete afterwards; it is told "EndHelp" when control returns.
    engine::Handle<engine::MonoBehaviour> nowTASK;

    void Awake() override;
    // The siren button: switches the siren and light on (siren playing, the interface tween
    // "AmbulanceAnim" shown) or off (the tween back to its pre-show pose, the siren paused).
    void PlayAudio();
    // The stretcher cut-scene of a pick-up step (the step has already locked the car): a black
    // screen, at 0.5 s the stretcher scene under the "CameraDanjia" view, 3 s later a second
    // black screen at whose half time the car drives again and the step is told "EndHelp".
    void PlayDoctorAnim(engine::MonoBehaviour* step);
    void DoctorAnimShow();
    void DoctorAnimEnd();
    void DoctorAnimBack();
};

// An empty marker some car templates carry.
class CarCompentel : public engine::MonoBehaviour {
    PR_TYPE(CarCompentel, engine::MonoBehaviour)
};
