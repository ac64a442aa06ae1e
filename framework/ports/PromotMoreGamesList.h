#pragma once
// The full-screen more-games list: shown at start-up between the logos and the title scene, or
// in place of an interstitial. The start-up splash opens its check window
// (InitWithCheckTimeout: 10 s of real time) and later asks it to show
// (ShowAndCheckAfterTimeout); the list answers with exactly one of the two callbacks, once,
// when it closes or turns out not to show.
//
// This layer's list never becomes ready (the promotion client has no games), so a show request
// waits while the check window is open and closes through the fail callback when it ends, or at
// once after it. Its time-freeze lock belongs to its page (`rootItem`, through the page's
// TimeFreezer), never to the list object itself, so the list waiting in the background freezes
// nothing. The promotion subsystem installs its list as a subclass (readiness, display) through
// RegisterListType, or by carrying the component in the resource template.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Single.h"

namespace PromotSystem {

class PromotMoreGamesList : public engine::MonoBehaviour {
    PR_TYPE(PromotMoreGamesList, engine::MonoBehaviour)
public:
    using Callback = std::function<void()>;

    // Fields (the resource template may set them).
    engine::Handle<engine::GameObject> rootItem;  // the visible page
    engine::Handle<engine::Component> timeFreezer;  // the page's TimeFreezer (called by name)
    bool destroyToClose = true;  // a list that was shown is destroyed rather than hidden
    float hideItemDelay = 0.5f;  // real-time delay between closing and hiding a shown page
    float defaultMaxTimeout = 10.0f;

    // State, readable for tests and tools.
    float currentMaxTimeout = 0;
    bool inCheckShowTimeoutCondition = true;  // a check window is open
    double startCheckTime = 0;                // real time when the window opened
    double currentCheckTime = 0;
    bool waitForOtherAction = true;  // no show request pending
    bool needCheckAllowMoreGameInsterstitial = false;
    bool needCheckAllowSplashAd = false;

    // The list: made on first use (and again after a shown list destroyed itself) from the
    // resource template "PromotMoreGamesList", or as a new object with a hidden page, its
    // items hidden, named "PromotMoreGamesList" and kept across scene changes.
    static PromotMoreGamesList* Instance();
    static PromotMoreGamesList* UnSafeInstance();
    static void RegisterListType(const engine::TypeInfo* type);
    static const engine::TypeInfo& ListType();
    // The list object and its page are both active.
    static bool InShowingPromotMoregameList();

    // Whether the page may be shown. Once true it stays true for this list.
    bool readyToShow();

    // Opens the check window: defaultMaxTimeout, or the given seconds of real time. The list
    // object is active exactly while a window is open; the page stays hidden.
    void InitWithCheckTimeout();
    void InitWithCheckTimeout(float maxTimeoutDuratio);
    // A show request. Callbacks may be empty; with `callbackOwner` they are dropped unrun once
    // that object has been destroyed. forceTimeOut closes the check window now.
    void ShowAndCheck(Callback showSuccessCallback, Callback showFailCallback, bool forceTimeOut,
                      bool checkAllowMoregameInterstitial, bool checkSpalshAd,
                      const engine::Object* callbackOwner = nullptr);
    void ShowAndCheckAfterTimeout(Callback showSuccessCallback, Callback showFailCallback,
                                  bool checkAllowMoregameInterstitial, bool checkSpalshAd,
                                  const engine::Object* callbackOwner = nullptr);
    void ShowAndCheckRightNow(Callback showSuccessCallback, Callback showFailCallback,
                              bool checkAllowMoregameInterstitial, const engine::Object* callbackOwner = nullptr);

    // Shows the page (taking the page's freeze lock) and activates the list.
    virtual void DisplayGameList();
    // Closes: answers the pending request (success when the list was ready, else fail), releases
    // the page's freeze lock at once, then hides (after hideItemDelay when it had been shown).
    // Bound to the page's close button.
    void CloseGameList();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

protected:
    // The readiness check of a list that is not ready yet; this layer's list never is.
    virtual bool CheckGameListReadyToShow() { return false; }
    bool _readyToShow = false;

private:
    void HideItems();
    void SetPageActive(bool active);
    void CallFreezer(const char* method);

    Callback _showSuccessCallback, _showFailCallback;
    engine::Handle<engine::Object> callbackOwner_;
    bool hasCallbackOwner_ = false;

    static engine::Single<PromotMoreGamesList> instance_;
    static const engine::TypeInfo* listType_;
};

}  // namespace PromotSystem
