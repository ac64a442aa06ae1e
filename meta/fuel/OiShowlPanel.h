#pragma once
// The fuel gauge: percent text, filled bar and the refill countdown, every frame. When the tank
// runs dry ("OnBuyOil" on the scene's bus) it opens the refill panel "OilAddCanvas" 0.1 s of real
// time later. In a career level (the play scene in the level mode) it removes its own object.
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ports/ModeTypes.h"

class OiShowlPanel : public engine::MonoBehaviour {
    PR_TYPE(OiShowlPanel, engine::MonoBehaviour)
public:
    static constexpr const char* kRefillPanelPath = "OilAddCanvas";

    engine::Handle<engine::Text> pesentText;
    engine::Handle<engine::Image> pesentImage;
    ModeTypes _nowtype = ModeTypes::LevelMode;
    engine::Handle<engine::Text> remainText;

    void OnBuyOil();

    void Start() override;
    void Update() override;
};
