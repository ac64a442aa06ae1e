/*
 * Holds the single service hub and routes requests for ads, game lists and the publisher's page.
 * OpenMoreGames chooses between GoToPublisherPage and OpenGameList by the state of the promotion
 * client, and OpenGameList can itself fall back to the publisher's page. That page's address comes
 * from ServiceSettings and leaves through PromotPlatform. Awake and OnDestroy guard the shared
 * handle, so a duplicate hub runs neither of the hub hooks.
 */
#include "framework/ports/SDKManager.h"

#include "engine/core/Log.h"
#include "framework/ports/AnalyticsEvent.h"
#include "framework/ports/LongLivedComponent.h"
#include "framework/ports/PromotMoreGamesList.h"
#include "framework/ports/PromotSystemManagers.h"
#include "framework/ports/SDKComponent.h"
#include "framework/ports/ServiceSettings.h"
#include "framework/ports/PromotPlatform.h"

using namespace engine;

PR_REGISTER(SDKManager) {
    type.Method("GoToPublisherPage", &SDKManager::GoToPublisherPage);
}

Single<SDKManager> SDKManager::instance_;
const TypeInfo* SDKManager::hubType_ = nullptr;

SDKManager* SDKManager::Instance() {
    if (SDKManager* hub = ports::FindLiveInstance(instance_)) return hub;
    SDKManager* hub = ports::MakeLongLived<SDKManager>("SDKManager", "SDKManager", HubType());
    Log::Info("SDKManager.Instance: service hub created (" + hub->GetType().fullName() + ")");
    if (!instance_.live()) instance_ = hub;  // an inactive template object has not woken yet
    return instance_.get();
}

SDKManager* SDKManager::UnSafeInstance() {
    return instance_.live();
}

void SDKManager::RegisterHubType(const TypeInfo* type) { ports::AcceptImplementationType(type, StaticType(), hubType_); }

const TypeInfo& SDKManager::HubType() { return hubType_ ? *hubType_ : StaticType(); }

void SDKManager::Awake() {
    if (!ports::ClaimSingleInstance(instance_, this)) {
        willDestroy_ = true;
        return;
    }
    OnHubAwake();
}

void SDKManager::OnDestroy() {
    if (willDestroy_) return;
    if (instance_.get() == this) instance_ = nullptr;
    OnHubDestroy();
}

void SDKManager::WatchRewardAd(SDKComponent* target) {
    if (!IsRewardAdReady()) {
        Log::Info("ignore WatchRewardAd action while reward ad didn't ready yet.");
        return;
    }
    // The target is passed on unchecked, so an override of ShowRewardAd must cope with whatever
    // the caller gave, null included.
    ShowRewardAd(target);
}

void SDKManager::ShowInterstitialAdByCheckAllAdTypes(PromotSystem::InterstitialAdPosition position,
                                                     bool ignoreMoreGameList) {
    // Uses Instance(), so the first interstitial request starts the hub when there is none yet.
    Instance()->ShowInterstitialAd(position, ignoreMoreGameList);
}

void SDKManager::OpenMoreGames(bool publisherPageFlag, MoreGameDialogType dialogType, const std::string& keyWrod) {
    // Counted before the destination is chosen, so a tap is logged even when nothing opens. The
    // key word "garage" gives the event text "garage tap times {0}", handed over with the {0}
    // still in it.
    if (!keyWrod.empty()) AnalyticsEvent::LogEventCount(keyWrod + " tap times {0}");
    // The flag is tested first: when it is set, the promotion client is not touched and so not
    // created here.
    if (publisherPageFlag || !PromotSystem::PromotSystemManagers::Instance()->hasLoadPromotGameList())
        GoToPublisherPage();
    else
        OpenGameList(dialogType);
}

void SDKManager::OpenGameList(MoreGameDialogType type) {
    Log::Info("OpenGameList");
    auto* promotion = PromotSystem::PromotSystemManagers::Instance();
    // Promotion switched off ends the request with nothing opened; the publisher's page is the
    // fallback only for the splash list below.
    if (!promotion->enablePromot()) return;
    if (type == MoreGameDialogType::SplashMoreGameList) {
        // A list that cannot show opens the publisher's page instead.
        Handle<SDKManager> self(this);
        PromotSystem::PromotMoreGamesList::Instance()->ShowAndCheck(
            nullptr,
            [self] {
                // The callback holds a handle instead of a plain pointer, so if the hub is gone by
                // the time it runs, nothing happens.
                if (SDKManager* hub = self.get()) hub->GoToPublisherPage();
            },
            false, false, false, this);
    } else {
        promotion->OpenPromotMoreGames(false);
    }
}

void SDKManager::GoToPublisherPage() {
    std::string url = ServiceSettings::Load().PublisherPageUrl();
    // Empty when the settings hold no page address, developer id or publisher name.
    if (url.empty()) {
        Log::Info("Empty appOrPublisherUrl");
        return;
    }
    Log::Info("Publisher Page:" + url);
    // The store-link port turns the address into the running platform's store form.
    PromotSystem::PromotPlatform::OpenMarketPage(url);
}
