#pragma once
// A plain pair of on/off buttons for the sound and music switches (SoundSetting): each press
// flips one switch. The display shows the off image while a switch is off (or, with isHide,
// activates the off image's object when off and the on object when on).
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Image.h"

class EasySetting : public engine::MonoBehaviour {
    PR_TYPE(EasySetting, engine::MonoBehaviour)
public:
    bool sound = true;
    bool music = true;
    bool isHide = false;
    engine::Handle<engine::Image> soundOff;
    engine::Handle<engine::Image> musicOff;
    engine::Handle<engine::GameObject> soundOn;
    engine::Handle<engine::GameObject> musicOn;

    void OnSound();
    void OnMusic();
    void Start() override;

private:
    void Fresh();
    void Show(engine::Image* offImage, engine::GameObject* onObject, bool isOn) const;
};
