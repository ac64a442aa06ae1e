#pragma once
// The cross-promotion client as the game sees it: one long-lived object that knows the server's
// switches and the promoted games. This layer's client has no server: promotion is off, no game
// list ever loads, nothing of it is on screen, and every interstitial position is allowed
// (no switches have been explained). Its switches are those before any server answer: network
// banners, interstitials and rewarded videos allowed, the offer wall, the more-games interstitial
// and the rewarded advertisement in place of an interstitial off; no house ad is ever ready, shows
// show nothing and its store links are empty.
//
// The promotion subsystem installs its manager as a subclass overriding the virtual operations;
// `app/` calls RegisterManagerType(&ItsManager::StaticType()) (its resource template
// "PromotSystemManagers", when present, carries that component itself).
#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Single.h"
#include "framework/ports/InterstitialAdPosition.h"
#include "framework/ports/PromotBannerShowOptions.h"

namespace PromotSystem {

class PromotSystemManagers : public engine::MonoBehaviour {
    PR_TYPE(PromotSystemManagers, engine::MonoBehaviour)
public:
    // The client: found among the loaded scenes' objects, else made from the resource template
    // "PromotSystemManagers" (a new object carrying the registered type when there is none),
    // named "PromotSystemManagers" and kept across scene changes. Never null.
    static PromotSystemManagers* Instance();
    // The live client or nullptr; never creates one.
    static PromotSystemManagers* UnSafeInstance();
    static void RegisterManagerType(const engine::TypeInfo* type);
    static const engine::TypeInfo& ManagerType();

    // The client's more-games window is on screen (false while there is no client).
    static bool InShowingPromotMoregames();
    // A house interstitial, plain or full-screen, is on screen (false while there is no client).
    static bool InShowingInterstitalTypePromotItem();

    // Whether the server allows an interstitial at `position`.
    virtual bool CheckAllowInterstitialAd(InterstitialAdPosition position) { return true; }
    // The server has promotion switched on.
    virtual bool enablePromot() const { return false; }
    // The promoted-game list has been loaded.
    virtual bool hasLoadPromotGameList() const { return false; }
    // Opens the tabbed more-games window (or the publisher's account page); true when shown.
    virtual bool OpenPromotMoreGames(bool isPublisher) { return false; }

    // The start of the client with the device's location zone and language name (the service
    // hub's start-up chain calls it once the ad network and the permissions are done). This
    // layer only logs the call.
    virtual void Init(const std::string& zone, const std::string& language);

    // The server's switches.
    virtual bool enableCashAd_Banner() const { return true; }
    virtual bool enableCashAd_Interstitial() const { return true; }
    virtual bool enableCashAd_RewardVideo() const { return true; }
    virtual bool enableOfferWall() const { return false; }
    virtual bool enableMoreGameInterstitial() const { return false; }
    virtual bool enableRewardAdInterstitial() const { return false; }

    // House-ad slots.
    virtual bool IsPromotInterstitialReady() { return false; }
    virtual bool IsPromotFullScreenInterstitialReady() { return false; }
    virtual bool IsPromotBannerReady() { return false; }
    virtual void ShowInterstitialAds() {}
    virtual void ShowFullScreenInterstitialAds() {}

    // The house-ad banner; ShowBannerAd() uses preBannerShowOptions.
    virtual void ShowBannerAd() { ShowBannerAd(preBannerShowOptions); }
    virtual void ShowBannerAd(const PromotBannerShowOptions& options) {}
    virtual void HideBannerAd() {}
    virtual bool IsInShowingBanner() const { return false; }
    // The options of the last banner request.
    static inline PromotBannerShowOptions preBannerShowOptions{PromotBannerPosition::Top, PromotBannerType::Banner};

    // The store addresses the server named (the maker's account page, this game's page).
    virtual std::string account_url() const { return {}; }
    virtual std::string game_url() const { return {}; }
    // Opens this game's store page from game_url through PromotPlatform; true when opened.
    virtual bool OpenGameMarketPage();

    void Awake() final;
    void OnDestroy() final;
    bool WillBeDestroyed() const { return willDestroy_; }

protected:
    virtual bool IsMoregamesWindowShowing() const { return false; }
    virtual bool IsInterstitialTypeItemShowing() const { return false; }
    virtual void OnManagerAwake() {}
    virtual void OnManagerDestroy() {}

private:
    static engine::Single<PromotSystemManagers> instance_;
    static const engine::TypeInfo* managerType_;
    bool willDestroy_ = false;
};

}  // namespace PromotSystem
