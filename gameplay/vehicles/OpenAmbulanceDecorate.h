#pragma once
// The siren button on the car panel: switches the player car's siren and shows `sprite1` while
// it is on, `sprite2` while off, at the sprite's own size.
#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

class OpenAmbulanceDecorate : public engine::MonoBehaviour {
    PR_TYPE(OpenAmbulanceDecorate, engine::MonoBehaviour)
public:
    std::shared_ptr<engine::Sprite> sprite1;  // siren on
    std::shared_ptr<engine::Sprite> sprite2;  // siren off
    engine::Handle<engine::Image> image;

    void OpenAmbulanceAudio();
};
