/*
 * Runs the more-games list as a small state machine around one shared instance.
 * InitWithCheckTimeout opens a timed window and keeps the object active so that Update can poll
 * readiness. ShowAndCheck stores the callbacks and clears waitForOtherAction; from then on Update,
 * or ShowAndCheck itself, displays the page or closes the list. CloseGameList picks the callback
 * by _readyToShow, releases the freezer and hides the page. Awake claims the shared slot and
 * OnDestroy gives it back.
 */
#include "framework/ports/PromotMoreGamesList.h"

#include <exception>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/ports/LongLivedComponent.h"

using namespace engine;

PR_REGISTER(PromotSystem::PromotMoreGamesList) {
    type.Field("rootItem", &PromotSystem::PromotMoreGamesList::rootItem);
    type.Field("timeFreezer", &PromotSystem::PromotMoreGamesList::timeFreezer);
    type.Field("destroyToClose", &PromotSystem::PromotMoreGamesList::destroyToClose);
    type.Field("hideItemDelay", &PromotSystem::PromotMoreGamesList::hideItemDelay);
    type.Field("defaultMaxTimeout", &PromotSystem::PromotMoreGamesList::defaultMaxTimeout);
    type.Method("CloseGameList", &PromotSystem::PromotMoreGamesList::CloseGameList);
    type.Method("DisplayGameList", &PromotSystem::PromotMoreGamesList::DisplayGameList);
    type.Method("InitWithCheckTimeout",
                static_cast<void (PromotSystem::PromotMoreGamesList::*)()>(&PromotSystem::PromotMoreGamesList::InitWithCheckTimeout));
}

namespace PromotSystem {

Single<PromotMoreGamesList> PromotMoreGamesList::instance_;
const TypeInfo* PromotMoreGamesList::listType_ = nullptr;

PromotMoreGamesList* PromotMoreGamesList::Instance() {
    if (PromotMoreGamesList* list = UnSafeInstance()) return list;
    auto* list = ports::MakeLongLived<PromotMoreGamesList>("PromotMoreGamesList", "PromotMoreGamesList", ListType());
    // A template that already sets rootItem keeps its own page and freezer; only a list without a
    // page gets this empty one.
    if (!list->rootItem) {
        // The page carries the freeze lock, so a list waiting in the background freezes nothing.
        GameObject* page = World::Get().CreateGameObject("Page", nullptr, list->transform());
        page->SetActive(false);
        list->rootItem = page;
        list->timeFreezer = page->AddComponent("TimeFreezer");
    }
    list->SetPageActive(false);
    // Awake may already have claimed the slot while the object was being made, so only an empty
    // slot is filled here.
    if (!instance_.live()) instance_ = list;
    return instance_.get();
}

PromotMoreGamesList* PromotMoreGamesList::UnSafeInstance() {
    return instance_.live();
}

// Affects lists made afterwards; an instance that already exists keeps its type.
void PromotMoreGamesList::RegisterListType(const TypeInfo* type) {
    ports::AcceptImplementationType(type, StaticType(), listType_);
}

const TypeInfo& PromotMoreGamesList::ListType() { return listType_ ? *listType_ : StaticType(); }

bool PromotMoreGamesList::InShowingPromotMoregameList() {
    // Uses UnSafeInstance so that merely asking does not create a list.
    PromotMoreGamesList* list = UnSafeInstance();
    return list && list->gameObject()->activeSelf() && list->rootItem && list->rootItem->activeSelf();
}

void PromotMoreGamesList::Awake() { ports::ClaimSingleInstance(instance_, this); }

void PromotMoreGamesList::OnDestroy() {
    // Once the list is gone nothing else in this class could release a freeze it still holds.
    CallFreezer("UnFreezeTime");
    // A duplicate that Awake turned away also ends here and must not clear the surviving list's
    // slot.
    if (instance_.get() == this) instance_ = nullptr;
}

bool PromotMoreGamesList::readyToShow() {
    if (!_readyToShow) _readyToShow = CheckGameListReadyToShow();
    return _readyToShow;
}

void PromotMoreGamesList::InitWithCheckTimeout() { InitWithCheckTimeout(defaultMaxTimeout); }

void PromotMoreGamesList::InitWithCheckTimeout(float maxTimeoutDuratio) {
    Log::Info("InitWithCheckTimeout,  maxTimeoutDuratio " + FloatToString(maxTimeoutDuratio));
    // A timeout of 0 or less opens no window: the object goes inactive below and its next step
    // comes from a show request.
    inCheckShowTimeoutCondition = maxTimeoutDuratio > 0;
    currentMaxTimeout = maxTimeoutDuratio;
    startCheckTime = Time::realtimeSinceStartupAsDouble();
    // Called for its side effect: a positive answer is latched in _readyToShow.
    readyToShow();
    waitForOtherAction = true;
    SetPageActive(false);
    // Active while the window is open, so the per-frame step can watch it.
    gameObject()->SetActive(inCheckShowTimeoutCondition);
}

void PromotMoreGamesList::ShowAndCheck(Callback showSuccessCallback, Callback showFailCallback, bool forceTimeOut,
                                       bool checkAllowMoregameInterstitial, bool checkSpalshAd,
                                       const Object* callbackOwner) {
    _showSuccessCallback = std::move(showSuccessCallback);
    _showFailCallback = std::move(showFailCallback);
    // The flag tells "no owner given" from "owner destroyed since", as the handle is empty in both
    // cases.
    hasCallbackOwner_ = callbackOwner != nullptr;
    callbackOwner_ = const_cast<Object*>(callbackOwner);
    needCheckAllowMoreGameInsterstitial = checkAllowMoregameInterstitial;
    needCheckAllowSplashAd = checkSpalshAd;
    bool ready = readyToShow();
    waitForOtherAction = false;
    if (ready || forceTimeOut) inCheckShowTimeoutCondition = false;
    // While the window is open, an unforced request returns here and Update settles it later. With
    // the window over or forced shut, CloseGameList runs the fail callback before this call
    // returns.
    if (!ready) {
        SetPageActive(false);
        gameObject()->SetActive(inCheckShowTimeoutCondition);
        if (!inCheckShowTimeoutCondition) CloseGameList();
        return;
    }
    // An active list shows the page in its next frame.
    if (!gameObject()->activeSelf()) DisplayGameList();
}

void PromotMoreGamesList::ShowAndCheckAfterTimeout(Callback showSuccessCallback, Callback showFailCallback,
                                                   bool checkAllowMoregameInterstitial, bool checkSpalshAd,
                                                   const Object* callbackOwner) {
    ShowAndCheck(std::move(showSuccessCallback), std::move(showFailCallback), false, checkAllowMoregameInterstitial,
                 checkSpalshAd, callbackOwner);
}

void PromotMoreGamesList::ShowAndCheckRightNow(Callback showSuccessCallback, Callback showFailCallback,
                                               bool checkAllowMoregameInterstitial, const Object* callbackOwner) {
    ShowAndCheck(std::move(showSuccessCallback), std::move(showFailCallback), true, checkAllowMoregameInterstitial,
                 false, callbackOwner);
}

void PromotMoreGamesList::Update() {
    if (!_readyToShow) readyToShow();
    if (inCheckShowTimeoutCondition) {
        currentCheckTime = Time::realtimeSinceStartupAsDouble();
        // With a window opened at 100.0 and a timeout of 10, frames up to 110.0 return early
        // unless the list is ready; the first later frame ends the window.
        if (_readyToShow || startCheckTime + currentMaxTimeout < currentCheckTime)
            inCheckShowTimeoutCondition = false;
        else
            return;
    }
    // The window can end before anyone has asked to show; the list then idles until ShowAndCheck
    // clears this flag.
    if (waitForOtherAction) return;
    if (!_readyToShow) CloseGameList();
    else if (!rootItem || !rootItem->activeSelf()) DisplayGameList();
}

void PromotMoreGamesList::DisplayGameList() {
    // Set here too because this method can be called directly; the following close then answers
    // with success.
    _readyToShow = true;
    SetPageActive(true);
    CallFreezer("FreezeTime");
    gameObject()->SetActive(true);
}

void PromotMoreGamesList::CloseGameList() {
    const bool success = _readyToShow;
    // The callback is moved into a local and the members are cleared before it runs, so a nested
    // CloseGameList finds nothing left to call.
    Callback callback = success ? std::move(_showSuccessCallback) : std::move(_showFailCallback);
    // Must be read before the owner fields are reset below.
    const bool ownerGone = hasCallbackOwner_ && !callbackOwner_;
    _showSuccessCallback = nullptr;
    _showFailCallback = nullptr;
    hasCallbackOwner_ = false;
    callbackOwner_ = nullptr;
    needCheckAllowMoreGameInsterstitial = false;
    needCheckAllowSplashAd = false;
    inCheckShowTimeoutCondition = false;
    Log::Info("CloseGameList, successFlag (" + BoolToString(success) + "), closeCallback Action:(" +
              (callback && !ownerGone ? "Action" : "null") + ")");

    // Made before the callback runs, because the raw pointer could not show afterwards whether the
    // list still exists.
    Handle<PromotMoreGamesList> self(this);
    if (callback && !ownerGone) {
        // An exception derived from std::exception is logged and goes no further, so the freeze is
        // still released and the page still hidden.
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Error(std::string(" Close Game List") + (success ? " Success" : " Fail ") + " Callback Exception : " +
                       e.what());
        }
    }
    if (!self) return;  // the callback took the list down with it

    waitForOtherAction = true;
    CallFreezer("UnFreezeTime");
    if (_readyToShow && hideItemDelay > 0)
        Scheduler::Get().DelayedCall(this, hideItemDelay, [this] { HideItems(); }, true);
    else
        HideItems();
}

void PromotMoreGamesList::HideItems() {
    if (_readyToShow) hideItemDelay = 0;  // later closes hide at once
    SetPageActive(false);
    // A list that never became ready is only deactivated and can be asked again; after a destroy,
    // Instance makes a new one.
    if (destroyToClose && _readyToShow) Destroy(gameObject());
    else gameObject()->SetActive(false);
}

void PromotMoreGamesList::SetPageActive(bool active) {
    if (GameObject* page = rootItem.get(); page && page->activeSelf() != active) page->SetActive(active);
}

// Finds the method by name through the type information, so this code needs no TimeFreezer
// declaration. A missing freezer or method is skipped silently.
void PromotMoreGamesList::CallFreezer(const char* method) {
    Component* freezer = timeFreezer.get();
    if (!freezer) return;
    if (const MethodInfo* m = freezer->GetType().FindMethod(method)) m->invoke(freezer, Variant());
}

}  // namespace PromotSystem
