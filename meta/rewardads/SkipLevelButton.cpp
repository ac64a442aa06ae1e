/*
 * Offers a level skip for a watched advertisement: Update shows the button by readiness, OnClick
 * requests the advertisement, and the reward runs SkipLevel, which is static so that it can be
 * used without a button.
 */
#include "meta/rewardads/SkipLevelButton.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "framework/data/Main.h"
#include "framework/shell/Loading.h"
#include "framework/ports/TimeManager.h"
#include "meta/rewardads/RewardAdHub.h"

using namespace engine;

PR_REGISTER(SkipLevelButton) {
    type.Method("OnClick", &SkipLevelButton::OnClick);
}

void SkipLevelButton::Update() {
    const float s = RewardAdHub::Ready() ? 1.0f : 0.0f;
    // Scale zero hides the button but leaves its object active, so this poll can show it again.
    transform()->set_localScale(Vector3(s, s, s));
}

void SkipLevelButton::OnClick() { RewardAdHub::Watch(this); }

void SkipLevelButton::OnRewardAdCompleted() { SkipLevel(true); }

void SkipLevelButton::SkipLevel(bool stopSounds) {
    Main* main = Main::Sington();
    if (main->IsLastLevel()) {
        Loading::LoadScene("Cover", "Loading");
        return;
    }
    main->SetNextLevelUnlock();
    auto player = main->GetUserData();
    player->set_nowlevel(player->nowlevel() + 1);
    if (stopSounds) AudioManager::StopAllSounds();
    TimeManager::set_scale(1);
    Scene* scene = SceneManager::GetActiveScene();
    // Without an active scene to name, the load falls back to "ingame".
    Loading::LoadScene(scene ? scene->name() : std::string("ingame"), "Loading");
}
