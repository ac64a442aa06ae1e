#pragma once
// A garage tab's two looks: the background and label sprites of its active and inactive state.
#include <memory>

#include "engine/core/MonoBehaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

class GarageButtonStateCtrl : public engine::MonoBehaviour {
    PR_TYPE(GarageButtonStateCtrl, engine::MonoBehaviour)
public:
    std::shared_ptr<engine::Sprite> activeBg, activetext, noActiveBg, noActivetext;
    engine::Handle<engine::Image> bg, text;

    void SetActive();
    void SetNoActive();
};
