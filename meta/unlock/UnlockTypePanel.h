#pragma once
// The shared panel that offers the ways to unlock one locked thing (a garage vehicle, a mode):
// pay coins, watch a rewarded advertisement or take it as a gift. The name of the thing's unlock
// kind decides which ways are offered. On success it calls the owner back, raises
// successAdditionAction and then runs the optional follow-up.
//
//   panel->SetUnlockData(price, true, {this, "UnlockSuccess", [this] { UnlockSuccess(); }});
//   // the player taps the coin control: UnLockByCashBuy()
//
// An advertisement answers later: the panel keeps, with the request, the callbacks of the thing
// it showed then, and the reward unlocks that thing even when the panel shows another by the time
// the reward arrives.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "framework/extensions/ObjectActivation.h"
#include "framework/ports/SDKComponent.h"
#include "meta/unlock/GDEUnLockItemData.h"

class GDECarData;
class GDEUnlockTypeData;

class UnlockTypePanel : public SDKComponent {
    PR_TYPE(UnlockTypePanel, SDKComponent)
public:
    static constexpr const char* kNotEnoughCash = "Not enough cash!\nDo you want to buy some?";

    bool showDubugLog = false;
    std::string analyticsKeyWord;
    int coin = 0;
    engine::UIEvent<> successAdditionAction;
    NamedAction successCallback;
    NamedAction afterUnlockCallback;
    engine::Handle<engine::GameObject> unlockTypesRoot, unlockTypeMaskRoot;
    engine::Handle<engine::Text> coinPriceText;
    engine::Handle<engine::GameObject> coinUnlockRoot, coinUnlockMaskRoot;
    std::function<void()> coinClickAnalyticsAction, coinSuccessAnalyticsAction;
    engine::Handle<engine::GameObject> watchUnlockRoot, watchUnlockMaskRoot;
    std::function<void()> watchAdClickAnalyticsAction, watchAdSuccessAnalyticsAction;
    engine::Handle<engine::GameObject> giftUnlockRoot, giftUnlockMaskRoot;

    // ---- Setting up ----
    // availableFlag false: the thing is unlocked already, the offered ways show covered.
    void SetUnlockData(const std::string& unlockTypeName, bool availableFlag, int coinPrice, NamedAction success);
    void SetUnlockData(const GDEUnLockItemData& price, bool availableFlag, NamedAction success);
    // A vehicle record: its kind's key, available while not isunlcok, its money as the price.
    void SetUnlockData(const GDECarData& record, NamedAction success);
    void SetUnlockSuccessCallback(NamedAction success, NamedAction afterUnlock);
    // A non-empty keyword sets the four analytics callbacks, an empty one clears them.
    void SetUnlockAnalyticsAction(const std::string& keyword);
    void SetUnlockAnalyticsAction(std::function<void()> coinClick, std::function<void()> coinSuccess,
                                  std::function<void()> watchClick, std::function<void()> watchSuccess);
    void SetUnlockType(const std::string& unlockTypeName, bool availableFlag);
    void UpdateCoinPriceText();
    void UpdatePriceTexts() { UpdateCoinPriceText(); }
    const std::string& unlockTypeName() const { return unlockTypeName_; }

    // ---- Player actions (bound to the method controls) ----
    void UnLockByCashBuy();
    void UnLockByWatchAd();
    void UnLockByOnGift();
    void GoShop();
    // The success chain on the current callbacks.
    void UnlockSuccess() { RunSuccessChain(successCallback, afterUnlockCallback); }
    void OnRewardAdCompleted() override;
    // Whether an advertisement was asked for and has not paid yet (tests).
    bool HasPendingAdvert() const { return static_cast<bool>(pendingAd_); }

    // ---- Unlock-kind tests (names only) ----
    // True for an empty kind name, else when it contains the member name (case-sensitive).
    static bool UnlockTypeAvailable(const std::string& unlockTypeName, GDEUnlockTypeDataKeys kind);
    static bool UnlockTypeAvailable(const GDEUnlockTypeData* record, GDEUnlockTypeDataKeys kind);
    static bool CoinUnlockAvailable(const std::string& name) { return UnlockTypeAvailable(name, GDEUnlockTypeDataKeys::Coin); }
    static bool WatchUnlockAvailable(const std::string& name) { return UnlockTypeAvailable(name, GDEUnlockTypeDataKeys::WatchAd); }
    static bool GiftUnlockAvailable(const std::string& name) { return UnlockTypeAvailable(name, GDEUnlockTypeDataKeys::Gift); }
    static bool CoinUnlockAvailable(const GDEUnlockTypeData* r) { return UnlockTypeAvailable(r, GDEUnlockTypeDataKeys::Coin); }
    static bool WatchUnlockAvailable(const GDEUnlockTypeData* r) { return UnlockTypeAvailable(r, GDEUnlockTypeDataKeys::WatchAd); }
    static bool GiftUnlockAvailable(const GDEUnlockTypeData* r) { return UnlockTypeAvailable(r, GDEUnlockTypeDataKeys::Gift); }
    // True only when the name equals the member name exactly.
    static bool OnlyUnlockTypeAvailable(const std::string& unlockTypeName, GDEUnlockTypeDataKeys kind);
    static bool OnlyUnlockTypeAvailable(const GDEUnlockTypeData* record, GDEUnlockTypeDataKeys kind);
    static bool OnlyCoinUnlockAvailable(const std::string& n) { return OnlyUnlockTypeAvailable(n, GDEUnlockTypeDataKeys::Coin); }
    static bool OnlyWatchUnlockAvailable(const std::string& n) { return OnlyUnlockTypeAvailable(n, GDEUnlockTypeDataKeys::WatchAd); }
    static bool OnlyGiftUnlockAvailable(const std::string& n) { return OnlyUnlockTypeAvailable(n, GDEUnlockTypeDataKeys::Gift); }

    // ---- Shared activation helpers (forward to ObjectActivation) ----
    static void ToggleOjectActive(engine::GameObject* object, bool flag) { ObjectActivation::ToggleOjectActive(object, flag); }
    static void ToggleOjectActive(engine::Component* component, bool flag) { ObjectActivation::ToggleOjectActive(component, flag); }
    template <class T>
    static void ToggleOjectActive(const std::vector<engine::Handle<T>>* list, bool flag) { ObjectActivation::ToggleOjectActive(list, flag); }
    template <class T>
    static void ToggleOjectActive(const std::vector<engine::Handle<T>>& list, bool flag) { ObjectActivation::ToggleOjectActive(list, flag); }
    template <class T>
    static void ToggleOjectActive(bool flag, const std::vector<engine::Handle<T>>* array) { ObjectActivation::ToggleOjectActive(flag, array); }
    static void ToggleButtonInteractable(engine::Button* b, bool flag) { ObjectActivation::ToggleButtonInteractable(b, flag); }
    static void ToggleButtonInteractable(const std::vector<engine::Handle<engine::Button>>* b, bool flag) {
        ObjectActivation::ToggleButtonInteractable(b, flag);
    }
    static void AddList(std::vector<engine::Handle<engine::GameObject>>& show, std::vector<engine::Handle<engine::GameObject>>& hide,
                        const std::vector<engine::Handle<engine::GameObject>>* items, bool flag) {
        ObjectActivation::AddList(show, hide, items, flag);
    }
    static void RemoveRanger(std::vector<engine::Handle<engine::GameObject>>& list,
                             const std::vector<engine::Handle<engine::GameObject>>& items) {
        ObjectActivation::RemoveRanger(list, items);
    }
    static void InvokeAction(const std::function<void()>& cb) { ObjectActivation::InvokeAction(cb); }
    static void InvokeAction(const NamedAction& cb) { ObjectActivation::InvokeAction(cb); }
    static void InvokeAction(engine::UIEvent<>* e) { ObjectActivation::InvokeAction(e); }
    static std::shared_ptr<engine::Sprite> GetIcon(const std::string& path) { return ObjectActivation::GetIcon(path); }
    static std::string GetActionInfo(const NamedAction& cb) { return ObjectActivation::GetActionInfo(cb); }

private:
    struct PendingAdvert {
        NamedAction success, afterUnlock;
        std::function<void()> watchSuccessAnalytics;
        explicit operator bool() const { return armed; }
        bool armed = false;
    };
    // The success chain on the given callbacks: success, the extra event, the follow-up.
    void RunSuccessChain(const NamedAction& success, const NamedAction& afterUnlock);
    // Runs an analytics callback; an exception from it is logged and the unlock goes on.
    static void GuardedAnalytics(const std::function<void()>& action);
    std::string TimeText() const;

    std::string unlockTypeName_;
    PendingAdvert pendingAd_;
};
