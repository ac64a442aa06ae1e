#pragma once
// The on-screen car panel made from "MobileCarControl": its control layouts (switched by the
// CarControlUI on the same object), the cockpit buttons, the throttle pedal and the gauge
// cluster. Buttons that appear in every layout are listed once per layout; each frame the
// copies take the state of the first, so every layout shows the same.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/input/DpadAxis.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/vehicles/TwoStateButton.h"

class TruckUi : public engine::MonoBehaviour {
    PR_TYPE(TruckUi, engine::MonoBehaviour)
public:
    std::vector<engine::Handle<TwoStateButton>> twoFlashButton;
    std::vector<engine::Handle<TwoStateButton>> leftFlashButton;
    std::vector<engine::Handle<TwoStateButton>> rightFlashButton;
    std::vector<engine::Handle<TwoStateButton>> carLightButton;
    engine::Handle<TwoStateButton> wiperButton;
    engine::Handle<TwoStateButton> engineButton;
    engine::Handle<engine::Button> trumpetButton;
    // The throttle pedal's directional-pad axis (drive/reverse and the fuel gate set its multiplier).
    engine::Handle<engine::DpadAxis> carRunDir;
    engine::Handle<engine::Transform> speedArrow;
    engine::Handle<engine::Transform> rpmArrow;
    engine::Handle<engine::Transform> waterArrow;
    engine::Handle<engine::GameObject> biao;  // the gauge cluster
    engine::Handle<engine::GameObject> ambulanceLightButton;
    engine::Handle<engine::Text> speedText;
    engine::Handle<engine::Text> dirText;

    void Update() override;
};
