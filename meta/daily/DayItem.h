#pragma once
// One day of the older five-day window: "+coins" (or "+???"), the taken look, and the reward
// that pays `coins` a second after it plays.
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class DayItem : public engine::MonoBehaviour {
    PR_TYPE(DayItem, engine::MonoBehaviour)
public:
    static constexpr float kPayDelay = 1;

    engine::Handle<engine::Text> day, money;
    engine::Handle<engine::Image> image, hasImage, bg;
    int coins = 0;
    bool hideMoney = false;
    std::shared_ptr<engine::AudioClip> sound;
    std::shared_ptr<engine::Sprite> todayBG;
    engine::Handle<engine::GameObject> moneyShow, dayImage, todayImage;

    void SetGot();
    void GetReward();
    void Awake() override;

private:
    engine::Handle<engine::AudioSource> audio_;
};
