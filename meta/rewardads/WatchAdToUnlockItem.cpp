/*
 * Runs one shared popup that offers an item for purchase or for an advertisement. AddInfo stores
 * the target object and two method names; OnBuy sends the first at once, while OnWatchAd requests
 * an advertisement and OnRewardAdCompleted sends the second. The popup takes no coins and unlocks
 * nothing itself: that is left to the methods called on the target. Target and names are read when
 * sending, so a later AddInfo replaces an offer still open.
 */
#include "meta/rewardads/WatchAdToUnlockItem.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/uikit/UITween.h"
#include "meta/rewardads/RewardAdHub.h"

using namespace engine;

PR_REGISTER(WatchAdToUnlockItem) {
    type.Field("info", &WatchAdToUnlockItem::info);
    type.Field("itembuyText", &WatchAdToUnlockItem::itembuyText);
    type.Field("buttonimage", &WatchAdToUnlockItem::buttonimage);
    type.Field("noad", &WatchAdToUnlockItem::noad);
    type.Field("havead", &WatchAdToUnlockItem::havead);
    type.Method("OnBuy", &WatchAdToUnlockItem::OnBuy);
    type.Method("OnWatchAd", &WatchAdToUnlockItem::OnWatchAd);
    type.Method("Close", &WatchAdToUnlockItem::Close);
}

Handle<WatchAdToUnlockItem> WatchAdToUnlockItem::sington_;

WatchAdToUnlockItem* WatchAdToUnlockItem::sington() {
    // The handle yields null once the popup is gone, and the scene is then searched again.
    if (WatchAdToUnlockItem* p = sington_.get()) return p;
    sington_ = FindObjectOfType<WatchAdToUnlockItem>(true);
    return sington_.get();
}

void WatchAdToUnlockItem::AddInfo(GameObject* target, const std::string& infoText, const std::string& itemtext,
                                  const std::string& buy, const std::string& watchad) {
    WatchAdToUnlockItem* popup = sington_.get();
    if (popup) {
        UITween::SetTweenTarget(kTweenName);
    } else {
        popup = sington();
        if (!popup) {
            Log::Error("No item-unlock popup in the scene; the offer is not shown");
            return;
        }
    }
    popup->transform()->set_localScale(Vector3(1, 1, 1));
    // Another kind of transform has no anchored position and keeps its place.
    if (auto* rect = dynamic_cast<RectTransform*>(popup->transform())) rect->set_anchoredPosition(Vector2(0, 0));
    if (Text* t = popup->info.get()) t->set_text(infoText);
    if (Text* t = popup->itembuyText.get()) t->set_text(itemtext);
    popup->messTarget = target;
    popup->buyFunction = buy;
    popup->watchadFunction = watchad;
}

void WatchAdToUnlockItem::CloseInfo() {
    // Uses the stored handle rather than sington(), so closing does not search the scene.
    if (sington_.get()) UITween::SetTweenHide(kTweenName);
}

void WatchAdToUnlockItem::Update() {
    if (Image* image = buttonimage.get()) {
        const auto& sprite = RewardAdHub::Ready() ? havead : noad;
        if (sprite) image->set_sprite(sprite);
    }
}

void WatchAdToUnlockItem::Send(const std::string& method) {
    GameObject* target = messTarget.get();
    if (!target) {
        Log::Error("The item-unlock popup's target is gone; '" + method + "' is not sent", this);
        return;
    }
    // DontRequireReceiver keeps SendMessage quiet when nothing receives the message, so the method
    // is looked up first to get an error logged.
    bool known = false;
    for (const auto& c : target->components())
        if (c && c->GetType().FindMethod(method)) known = true;
    if (!known) {
        Log::Error("The item-unlock popup's target " + target->name() + " has no method '" + method + "'", this);
        return;
    }
    target->SendMessage(method, {}, SendMessageOptions::DontRequireReceiver);
}

void WatchAdToUnlockItem::OnBuy() {
    Send(buyFunction);
    // Closes even when Send only logged an error.
    Close();
}

void WatchAdToUnlockItem::OnWatchAd() {
    // Without a method name the reward could not be passed on, so no advertisement is requested.
    if (watchadFunction.empty()) return;
    if (RewardAdHub::Ready()) RewardAdHub::Watch(this);
    else RewardAdHub::ShowNoAdMessage(gameObject());
}

void WatchAdToUnlockItem::OnRewardAdCompleted() {
    Send(watchadFunction);
    Close();
}

void WatchAdToUnlockItem::Close() { UITween::SetTweenHide(kTweenName); }
