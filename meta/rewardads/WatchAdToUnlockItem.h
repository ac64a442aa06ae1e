#pragma once
// The item-unlock popup (one per scene, found there on first use, template
// "UIPrefabs/WatchAdToUnlockItem"): buy with coins or watch an advertisement for a locked paint
// or wheel. Both answer the target object by a message name; a name that no component of the
// target registered is logged and nothing is called.
//
//   WatchAdToUnlockItem::AddInfo(cell, "Unlock this paint?", "1500", "BuyYes", "WatchBuyOk");
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ports/SDKComponent.h"

class WatchAdToUnlockItem : public SDKComponent {
    PR_TYPE(WatchAdToUnlockItem, SDKComponent)
public:
    static constexpr const char* kTweenName = "WatchAdToUnlockItem";

    engine::Handle<engine::Text> info, itembuyText;
    engine::Handle<engine::GameObject> messTarget;
    std::string buyFunction, watchadFunction;
    engine::Handle<engine::Image> buttonimage;
    std::shared_ptr<engine::Sprite> noad, havead;

    // The popup of this scene (found on first use), or null.
    static WatchAdToUnlockItem* sington();
    // Opens the popup for a target; nothing (logged) when the scene has none.
    static void AddInfo(engine::GameObject* target, const std::string& info, const std::string& itemtext,
                        const std::string& buyFunction, const std::string& watchadFunction);
    // Hides the popup at once, when there is one.
    static void CloseInfo();

    void OnBuy();
    void OnWatchAd();
    void Close();
    void OnRewardAdCompleted() override;

    void Update() override;

private:
    // Calls the registered method `method` on the target; unknown names and a gone target are logged.
    void Send(const std::string& method);
    static engine::Handle<WatchAdToUnlockItem> sington_;
};
