/*
 * Runs a car's siren switch and a timed rescue scene. PlayDoctorAnim starts a chain that goes on
 * by itself through DoctorAnimShow, DoctorAnimEnd and DoctorAnimBack, linked by Invoke delays and
 * a black-screen callback. nowTASK and patientanim carry the state along it. The level rule,
 * camera rig and patient may be absent, and the parts that need them are then skipped.
 */
#include "gameplay/vehicles/CarComponent.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/vehicle/CarController.h"
#include "framework/ports/LevelRulePort.h"
#include "framework/shell/BlackScreen.h"
#include "framework/shell/SoundSetting.h"
#include "framework/uikit/UITween.h"
#include "gameplay/vehicles/DriveCarChange.h"
#include "gameplay/vehicles/SmoothFollow.h"

using namespace engine;

PR_REGISTER(CarComponent) {
    type.Field("isPlayLight", &CarComponent::isPlayLight);
    type.Field("ambulanceAudio", &CarComponent::ambulanceAudio);
    type.Field("carAudioSource", &CarComponent::carAudioSource);
    type.Field("fristTarget", &CarComponent::fristTarget);
    type.Field("CarBody", &CarComponent::CarBody);
    type.Field("fristBody", &CarComponent::fristBody);
    type.Field("DoctorAndDanjia", &CarComponent::DoctorAndDanjia);
    type.Field("patientpos", &CarComponent::patientpos);
    type.Field("doctoranim", &CarComponent::doctoranim);
    type.Method("PlayAudio", &CarComponent::PlayAudio);
    type.Method("DoctorAnimShow", &CarComponent::DoctorAnimShow);
    type.Method("DoctorAnimEnd", &CarComponent::DoctorAnimEnd);
}

PR_REGISTER(CarCompentel) {}

void CarComponent::Awake() {
    // A new source replaces whatever carAudioSource held; it stays quiet until PlayAudio starts
    // it.
    auto* source = gameObject()->AddComponent<AudioSource>();
    source->playOnAwake = false;
    SoundSetting::AdditionSoundAudio(source, true);
    source->loop = true;
    source->clip = ambulanceAudio;
    carAudioSource = source;
}

void CarComponent::PlayAudio() {
    isPlayLight = !isPlayLight;
    AudioSource* source = carAudioSource.get();
    if (isPlayLight) {
        if (source) source->Play();
        UITween::ShowTween("AmbulanceAnim");
    } else {
        UITween::SetTweenShow("AmbulanceAnim");
        if (source) source->Pause();
    }
}

namespace {
// The follow camera of the current level's rig, or null when the rule, the rig or the component is
// missing.
SmoothFollow* Rig() {
    LevelRulePort* rule = LevelRulePort::Current();
    Transform* rig = rule ? rule->cameraRig() : nullptr;
    return rig ? rig->GetComponent<SmoothFollow>() : nullptr;
}
}  // namespace

void CarComponent::PlayDoctorAnim(MonoBehaviour* step) {
    BlackScreen::PlayBlack({}, 1.0f, this);
    // One slot holds the waiting step, so a second call before DoctorAnimBack replaces the first
    // step, which is then not told.
    nowTASK = step;
    // Half of the 1 s passed to PlayBlack, so the scene is swapped under the black screen.
    Invoke("DoctorAnimShow", 0.5f);
}

void CarComponent::DoctorAnimShow() {
    DriveCarChange* change = DriveCarChange::single();
    GameObject* patient = change ? change->NowPeople.get() : nullptr;
    // Assigned even without a patient, so an Animator left from an earlier scene is neither played
    // nor hidden by this one.
    patientanim = patient ? patient->GetComponent<Animator>() : nullptr;
    if (!patient) {
        Log::Error("CarComponent: no current patient for the stretcher scene; shown without one", this);
    } else if (Transform* pos = patientpos.get()) {
        patient->transform()->SetPositionAndRotation(pos->position(), pos->rotation());
        patient->transform()->SetParent(pos);
        patient->SetActive(true);
    }
    if (GameObject* group = DoctorAndDanjia.get()) group->SetActive(true);
    UITween::SetTweenTarget("MapHideAnim");
    LevelRulePort* rule = LevelRulePort::Current();
    SmoothFollow* rig = Rig();
    // Under camera index 2 the rig is aimed at the car itself for the scene; DoctorAnimBack
    // returns it to fristTarget under the same index test.
    if (rule && rule->cameraIndex() == 2 && rig) rig->target = transform();
    if (change) change->UIShowOrHide(DriveType::car, false);
    if (rig) rig->ChangeCameraByName("CameraDanjia", false);
    if (rule) rule->ChangeCarCamera(true);
    UITween::SetTweenTarget("OpenDoor");
    UITween::ShowTween("DanjiaAnim");
    if (Animator* a = patientanim.get()) a->Play("BenchLieDown");
    if (Animator* a = doctoranim.get()) a->Play("BenchSittingIdle");
    Log::Info("Stretcher scene: " + (patient ? patient->name() : std::string("no patient")) + " beside " +
                  gameObject()->name(),
              this);
    Invoke("DoctorAnimEnd", 3.0f);
}

void CarComponent::DoctorAnimEnd() {
    // The callback runs later, and the handle lets it notice that the car is gone instead of using
    // a dangling pointer.
    Handle<CarComponent> self(this);
    BlackScreen::PlayBlack([self] { if (CarComponent* c = self.get()) c->DoctorAnimBack(); }, 1.0f, this);
}

void CarComponent::DoctorAnimBack() {
    LevelRulePort* rule = LevelRulePort::Current();
    SmoothFollow* rig = Rig();
    if (rule && rule->cameraIndex() == 2 && rig && fristTarget) rig->target = fristTarget.get();
    UITween::SetTweenShow("MapHideAnim");
    UITween::SetTweenShow("OpenDoor");
    if (GameObject* group = DoctorAndDanjia.get()) group->SetActive(false);
    if (rule) rule->ResetCamera();
    // Control returns before EndHelp is sent below, so the step is told about a car that can
    // already drive.
    if (auto* controller = GetComponent<CarController>()) controller->canControl = true;
    if (Animator* a = patientanim.get()) a->gameObject()->SetActive(false);
    if (DriveCarChange* change = DriveCarChange::single()) change->UIShowOrHide(DriveType::car, true);
    Log::Info("Stretcher scene over: " + gameObject()->name() + " drives again", this);
    if (MonoBehaviour* step = nowTASK.get()) step->SendMessage("EndHelp");
    nowTASK = nullptr;
}
