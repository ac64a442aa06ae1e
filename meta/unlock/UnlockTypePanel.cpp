/*
 * Shows the ways to unlock one thing and carries a tap through to the owner's callback. The
 * SetUnlockData overloads end in SetUnlockType, which keeps the kind name and switches controls
 * and covers to match. Coins are paid at once and use the callbacks set at that moment; the advert
 * path copies them into pendingAd_ and waits for OnRewardAdCompleted. Both finish in
 * RunSuccessChain. SetUnlockData clears the follow-up callback, so SetUnlockSuccessCallback has to
 * come after it.
 */
#include "meta/unlock/UnlockTypePanel.h"

#include "engine/core/FieldCodec.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "framework/data/GDECarData.h"
#include "framework/data/GDEUnlockTypeData.h"
#include "framework/data/Main.h"
#include "framework/extensions/ExtensityMethod.h"
#include "framework/ports/AnalyticsEvent.h"
#include "framework/ports/SDKManager.h"
#include "framework/uikit/InfoWindowsCtrl.h"
#include "framework/widget/WidgetManager.h"

using engine::Log;

PR_REGISTER(UnlockTypePanel) {
    type.Field("showDubugLog", &UnlockTypePanel::showDubugLog);
    type.Field("analyticsKeyWord", &UnlockTypePanel::analyticsKeyWord);
    type.Field("coin", &UnlockTypePanel::coin);
    type.Field("successAdditionAction", &UnlockTypePanel::successAdditionAction);
    type.Field("unlockTypesRoot", &UnlockTypePanel::unlockTypesRoot);
    type.Field("unlockTypeMaskRoot", &UnlockTypePanel::unlockTypeMaskRoot);
    type.Field("coinPriceText", &UnlockTypePanel::coinPriceText);
    type.Field("coinUnlockRoot", &UnlockTypePanel::coinUnlockRoot);
    type.Field("coinUnlockMaskRoot", &UnlockTypePanel::coinUnlockMaskRoot);
    type.Field("watchUnlockRoot", &UnlockTypePanel::watchUnlockRoot);
    type.Field("watchUnlockMaskRoot", &UnlockTypePanel::watchUnlockMaskRoot);
    type.Field("giftUnlockRoot", &UnlockTypePanel::giftUnlockRoot);
    type.Field("giftUnlockMaskRoot", &UnlockTypePanel::giftUnlockMaskRoot);
    type.Method("UnLockByCashBuy", &UnlockTypePanel::UnLockByCashBuy);
    type.Method("UnLockByWatchAd", &UnlockTypePanel::UnLockByWatchAd);
    type.Method("UnLockByOnGift", &UnlockTypePanel::UnLockByOnGift);
    type.Method("GoShop", &UnlockTypePanel::GoShop);
    type.Method("OnRewardAdCompleted", &UnlockTypePanel::OnRewardAdCompleted);
}

// ---- Kind tests ----

bool UnlockTypePanel::UnlockTypeAvailable(const std::string& name, GDEUnlockTypeDataKeys kind) {
    // The substring test is what lets one name offer two ways: "CoinAndWatchAd" contains "Coin"
    // and "WatchAd" but not "Gift". "None" contains none of the three.
    return name.empty() || name.find(UnlockTypeKeyName(kind)) != std::string::npos;
}

bool UnlockTypePanel::UnlockTypeAvailable(const GDEUnlockTypeData* record, GDEUnlockTypeDataKeys kind) {
    // A null record becomes the empty name and so offers every kind.
    return UnlockTypeAvailable(record ? record->Key() : std::string(), kind);
}

bool UnlockTypePanel::OnlyUnlockTypeAvailable(const std::string& name, GDEUnlockTypeDataKeys kind) {
    // Stricter than the test above: "CoinAndWatchAd" is not equal to "Coin", so it fails here for
    // both of its ways.
    return name == UnlockTypeKeyName(kind);
}

bool UnlockTypePanel::OnlyUnlockTypeAvailable(const GDEUnlockTypeData* record, GDEUnlockTypeDataKeys kind) {
    // A null record gives false here, the opposite of UnlockTypeAvailable, because the empty name
    // equals no kind name.
    return OnlyUnlockTypeAvailable(record ? record->Key() : std::string(), kind);
}

// ---- Setting up ----

void UnlockTypePanel::SetUnlockData(const std::string& name, bool availableFlag, int coinPrice, NamedAction success) {
    // The price is stored before SetUnlockType runs, because that call writes the price text from
    // it.
    coin = coinPrice;
    successCallback = std::move(success);
    // Dropped so that the follow-up of the thing shown before does not run for this one.
    afterUnlockCallback = {};
    SetUnlockType(name, availableFlag);
}

void UnlockTypePanel::SetUnlockData(const GDEUnLockItemData& price, bool availableFlag, NamedAction success) {
    // A kind outside the enum arrives as a number such as "7", which contains no kind name, so no
    // way is offered.
    SetUnlockData(UnlockTypeKeyName(price.unlockType), availableFlag, price.money, std::move(success));
}

void UnlockTypePanel::SetUnlockData(const GDECarData& record, NamedAction success) {
    const auto& kind = record.unlockType();
    // A record without a kind passes the empty name, which offers all the ways.
    SetUnlockData(kind ? kind->Key() : std::string(), !record.isunlcok(), record.money(), std::move(success));
}

// Affects later unlocks only: an advert already asked for keeps the copies taken in
// UnLockByWatchAd.
void UnlockTypePanel::SetUnlockSuccessCallback(NamedAction success, NamedAction afterUnlock) {
    successCallback = std::move(success);
    afterUnlockCallback = std::move(afterUnlock);
}

void UnlockTypePanel::SetUnlockAnalyticsAction(const std::string& keyword) {
    analyticsKeyWord = keyword;
    if (keyword.empty()) {
        // The four nulls pick the overload below and leave empty functions, which GuardedAnalytics
        // skips.
        SetUnlockAnalyticsAction(nullptr, nullptr, nullptr, nullptr);
        return;
    }
    // The events read the keyword when they run.
    auto event = [this](const char* method, const char* outcome) {
        // method and outcome point at string literals, so keeping the bare pointers is fine, but
        // the lambda also holds this and must not outlive the panel. With the keyword "Car" the
        // first event logs "Unlock", "Car", "ByCoins", "Clicked".
        return [this, method, outcome] { AnalyticsEvent::LogEventName(std::vector<std::string>{"Unlock", analyticsKeyWord, method, outcome}); };
    };
    SetUnlockAnalyticsAction(event("ByCoins", "Clicked"), event("ByCoins", "Success"), event("ByWatch Ad", "Clicked"),
                             event("ByWatch Ad", "Success"));
}

void UnlockTypePanel::SetUnlockAnalyticsAction(std::function<void()> coinClick, std::function<void()> coinSuccess,
                                               std::function<void()> watchClick, std::function<void()> watchSuccess) {
    coinClickAnalyticsAction = std::move(coinClick);
    coinSuccessAnalyticsAction = std::move(coinSuccess);
    watchAdClickAnalyticsAction = std::move(watchClick);
    watchAdSuccessAnalyticsAction = std::move(watchSuccess);
}

void UnlockTypePanel::SetUnlockType(const std::string& name, bool availableFlag) {
    unlockTypeName_ = name;
    ToggleOjectActive(unlockTypesRoot.get(), availableFlag);
    ToggleOjectActive(unlockTypeMaskRoot.get(), !availableFlag);
    struct Method {
        GDEUnlockTypeDataKeys kind;
        engine::GameObject* control;
        engine::GameObject* cover;
    };
    const Method methods[] = {{GDEUnlockTypeDataKeys::Coin, coinUnlockRoot.get(), coinUnlockMaskRoot.get()},
                              {GDEUnlockTypeDataKeys::WatchAd, watchUnlockRoot.get(), watchUnlockMaskRoot.get()},
                              {GDEUnlockTypeDataKeys::Gift, giftUnlockRoot.get(), giftUnlockMaskRoot.get()}};
    // A way that is not offered shows neither control nor cover. For "CoinAndWatchAd" with
    // availableFlag false, the coin and advert covers show, both controls are off, and the gift
    // has neither.
    for (const Method& m : methods) {
        const bool offered = UnlockTypeAvailable(name, m.kind);
        ToggleOjectActive(m.control, availableFlag && offered);
        ToggleOjectActive(m.cover, !availableFlag && offered);
    }
    if (CoinUnlockAvailable(name)) UpdateCoinPriceText();
}

// SetUnlockType calls this when coins are offered; code that changes coin by itself has to call it
// to refresh the text.
void UnlockTypePanel::UpdateCoinPriceText() {
    if (engine::Text* t = coinPriceText.get())
        t->set_text(ExtensityMethodLibrary::ExtensityMethod::ToSeparatedNumber(std::to_string(coin), 3, ","));
}

// ---- Player actions ----

std::string UnlockTypePanel::TimeText() const { return engine::FloatToString(engine::Time::time()); }

void UnlockTypePanel::GuardedAnalytics(const std::function<void()>& action) {
    if (!action) return;
    try {
        action();
    } catch (const std::exception& e) {
        Log::Error(std::string("Invoke Click Action Error:") + e.what());
    } catch (...) {
        Log::Error("Invoke Click Action Error:unknown exception");
    }
}

void UnlockTypePanel::UnLockByCashBuy() {
    if (showDubugLog) Log::Info("UnLockByCashBuy : " + TimeText());
    // Reported before the balance is checked, so taps that cannot pay are counted as clicks too.
    GuardedAnalytics(coinClickAnalyticsAction);
    auto player = Main::Sington()->GetUserData();
    // An exact balance is enough: 1500 coins pay a price of 1500 and leave 0, while 1499 brings up
    // the question instead.
    if (player->money() < coin) {
        InfoWindowsCtrl::AddInfo(gameObject(), kNotEnoughCash, "GoShop");
        return;
    }
    // The coins are taken before the callbacks run, so these already see the reduced balance.
    player->set_money(player->money() - coin);
    GuardedAnalytics(coinSuccessAnalyticsAction);
    UnlockSuccess();
}

void UnlockTypePanel::UnLockByWatchAd() {
    if (showDubugLog) Log::Info("UnLockByWatchAd : " + TimeText());
    GuardedAnalytics(watchAdClickAnalyticsAction);
    SDKManager* hub = SDKManager::Instance();
    // Leaves before pendingAd_ is touched, so a refused tap does not disturb an earlier request.
    if (!hub->IsRewardAdReady()) {
        InfoWindowsCtrl::AddInfo(gameObject(), InfoWindowsCtrl::notAdCheckinternet, "", true);
        return;
    }
    // The reward unlocks what was shown when it was asked for.
    pendingAd_.success = successCallback;
    pendingAd_.afterUnlock = afterUnlockCallback;
    pendingAd_.watchSuccessAnalytics = watchAdSuccessAnalyticsAction;
    // Set before the advert is asked for, so a reward reported from inside WatchRewardAd would
    // still find its request. The flag is separate from the callbacks because these may be empty.
    // There is one slot: a new request replaces the old one.
    pendingAd_.armed = true;
    hub->WatchRewardAd(this);
}

void UnlockTypePanel::OnRewardAdCompleted() {
    if (!pendingAd_) {
        Log::Warning("UnlockTypePanel: a reward arrived without a request from this panel; nothing unlocked", this);
        return;
    }
    // Taken out and cleared before any callback runs, so one request pays once and a callback may
    // ask for another advert without losing it. The assignment is needed because moving leaves the
    // armed flag true.
    PendingAdvert paid = std::move(pendingAd_);
    pendingAd_ = {};
    GuardedAnalytics(paid.watchSuccessAnalytics);
    RunSuccessChain(paid.success, paid.afterUnlock);
}

void UnlockTypePanel::UnLockByOnGift() {
    if (showDubugLog) Log::Info("UnLockByOnGift : " + TimeText());
}

void UnlockTypePanel::GoShop() {
    using Orvix::Widget::WidgetManager;
    using Orvix::Widget::WidgetName;
    if (WidgetManager* m = WidgetManager::Instance()) m->Push(WidgetName::ShopPanel, {.lastActive = true});
}

void UnlockTypePanel::RunSuccessChain(const NamedAction& success, const NamedAction& afterUnlock) {
    if (showDubugLog)
        Log::Error(gameObject()->name() + " Unlock Type Panel Unlock Success :" + GetActionInfo(success) +
                   " --> Time :" + TimeText());
    // A missing callback is logged and the chain goes on to the event and the follow-up.
    if (success) success();
    else Log::Error("Success Callback is null", this);
    // Listener failures stop here so that the follow-up still runs after the unlock.
    try {
        successAdditionAction.Invoke();
    } catch (const std::exception& e) {
        Log::Error(std::string("Unlock success event listener failed: ") + e.what(), this);
    } catch (...) {
        Log::Error("Unlock success event listener failed", this);
    }
    if (afterUnlock) afterUnlock();
}
