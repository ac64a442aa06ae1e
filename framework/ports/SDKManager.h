#pragma once
// The service hub: the one long-lived object that ads, analytics, permissions, store links and
// the promotion client hang from. This layer holds its true, least behaviour: no advertisement
// is ever ready, interstitial requests show nothing, and more-games requests open the
// publisher's store page (the promotion client never has a game list here).
//
// The services subsystem installs the real hub as a subclass: it overrides the virtual
// operations below and `app/` calls RegisterHubType(&ItsHub::StaticType()) at start-up (its
// resource template "SDKManager", when present, carries that component itself). Call sites
// never change: SDKManager::Instance()->IsRewardAdReady(), ...
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Single.h"
#include "framework/ports/InterstitialAdPosition.h"
#include "framework/ports/MoreGameDialogType.h"

class SDKComponent;

class SDKManager : public engine::MonoBehaviour {
    PR_TYPE(SDKManager, engine::MonoBehaviour)
public:
    // The hub. When none is known it looks among the loaded scenes' objects; when there is
    // none it instantiates the resource template "SDKManager" (a new object carrying the
    // registered hub type when the catalogue has no such template), named "SDKManager" and kept
    // across scene changes, with the info line "SDKManager.Instance: service hub created (<type>)".
    // Touching it is what starts the hub (OnHubAwake). Never null: a hub destroyed by hand is
    // made again on the next call.
    static SDKManager* Instance();
    // The live hub or nullptr; never creates one (for teardown paths).
    static SDKManager* UnSafeInstance();
    // The component type Instance() creates when no template provides one; nullptr restores
    // SDKManager itself. Refused (with an error line) unless a creatable SDKManager subclass.
    static void RegisterHubType(const engine::TypeInfo* type);
    static const engine::TypeInfo& HubType();

    // True only when a rewarded advertisement can be shown now; polled every frame by buttons.
    virtual bool IsRewardAdReady() { return false; }
    // Shows a rewarded advertisement for `target`, which gets OnRewardAdCompleted() once when the
    // reward is earned. Without one ready it only logs.
    virtual void WatchRewardAd(SDKComponent* target);
    // Asks for at most one interstitial labelled with the position; returns at once.
    static void ShowInterstitialAdByCheckAllAdTypes(PromotSystem::InterstitialAdPosition position,
                                                    bool ignoreMoreGameList = false);

    // More-games requests (MoreGameButton forwards here): counts the key word's taps, then opens
    // the publisher's store page, or the promoted-games window when the promotion client has its
    // game list.
    virtual void OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, const std::string& keyWrod);
    virtual void OpenGameList(MoreGameDialogType type);
    // Opens the publisher's store page from the settings file (Settings/services).
    virtual void GoToPublisherPage();

    bool WillBeDestroyed() const { return willDestroy_; }
    void Awake() final;
    void OnDestroy() final;

protected:
    // The hub's own start-up, run once by the instance that stays (not by a duplicate).
    virtual void OnHubAwake() {}
    virtual void OnHubDestroy() {}
    // Implementations of the requests above, reached only when IsRewardAdReady() said yes.
    virtual void ShowRewardAd(SDKComponent* target) {}
    virtual void ShowInterstitialAd(PromotSystem::InterstitialAdPosition position, bool ignoreMoreGameList) {}

private:
    static engine::Single<SDKManager> instance_;
    static const engine::TypeInfo* hubType_;
    bool willDestroy_ = false;
};
