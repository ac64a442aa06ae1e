#pragma once
// One button of the level map: its number, lock, stars and the chosen look; a tap on an
// unlocked one plays its level.
#include <vector>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class LevelIcon : public engine::MonoBehaviour {
    PR_TYPE(LevelIcon, engine::MonoBehaviour)
public:
    engine::Handle<engine::Text> levelText;
    engine::Handle<engine::GameObject> lockimage;
    int level = 0;
    int starCount = 0;
    bool islock = true;
    engine::Handle<engine::GameObject> starImage;
    std::shared_ptr<engine::Sprite> choosedbgSprite, nomalbgSprite;
    engine::Handle<engine::Image> bgImage;
    bool choosed = false;
    std::vector<engine::Handle<engine::Image>> Stars;  // one, two and three stars

    void OnClick();
    void SetLock();
    void SetUnLock();
    void SetChoosed();
    void SetUnChoosed();

    void Start() override;
};
