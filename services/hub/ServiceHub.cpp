/*
 * Runs the start-up chain, then serves ad switches, promotion flags and time helpers. OnHubAwake
 * does the first half directly; the rest hangs on callbacks: AdManager is handed InitAdFinish,
 * which hands CheckPermissionFinish to the PermissionManager, which leads to InitPromotSystem.
 * These later steps are static and capture no hub, so they do not depend on the hub that started
 * them. chainStarted_ is shared by all hubs of a run, while the ad switches belong to each hub and
 * are reloaded from PlayerPrefs.
 */
#include "services/hub/ServiceHub.h"

#include "engine/core/FieldCodec.h"
#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/ports/LongLivedComponent.h"
#include "framework/ports/PromotSystemManagers.h"
#include "framework/ports/SDKComponent.h"
#include "services/ads/AdManager.h"
#include "services/analytics/FirebaseSington.h"
#include "services/device/PermissionManager.h"
#include "services/hub/AppVersionAction.h"
#include "services/hub/DeviceInfo.h"

using namespace engine;

PR_REGISTER(ServiceHub) {
    type.Field("showHouseAdWhileNoInterstitialAds", &ServiceHub::showHouseAdWhileNoInterstitialAds);
    type.Field("isAdmobBannerOpen", &ServiceHub::isAdmobBannerOpen);
    type.Field("isAdmobInterstitialOpen", &ServiceHub::isAdmobInterstitialOpen);
    type.Method("OpenAdMobeBannerAllTheTime", &ServiceHub::OpenAdMobeBannerAllTheTime);
    type.Method("OpenAdMobeInterstitialAllTheTime", &ServiceHub::OpenAdMobeInterstitialAllTheTime);
    type.Method("FreashSDKComponents", &ServiceHub::FreashSDKComponents);
}

namespace {
constexpr const char* kTypeName = "SDKManager";
std::string RealTime() { return FloatToString(Time::realtimeSinceStartup()); }
}  // namespace

// The cast gives nullptr both when there is no hub and when the hub is of another type.
ServiceHub* ServiceHub::Current() { return dynamic_cast<ServiceHub*>(SDKManager::UnSafeInstance()); }

void ServiceHub::OnHubAwake() {
    // The links and the rate-me key: the template's components, else the defaults.
    publisherInfos = GetComponent<PublisherInfos>();
    if (!publisherInfos) publisherInfos = gameObject()->AddComponent<PublisherInfos>();
    appInfos = GetComponent<AppInfos>();
    if (!appInfos) appInfos = gameObject()->AddComponent<AppInfos>();
    // The flag is static and outlives a destroyed hub, but the switches are per instance, so a new
    // hub must still load them.
    if (chainStarted_) {
        InitAdOpenState();
        return;
    }
    // Set before the first step, so a hub made while the chain is still waiting on a callback
    // cannot start a second one.
    chainStarted_ = true;
    CheckInitAdSDK();
    InitAdOpenState();
    CheckRequireItems();
}

void ServiceHub::CheckInitAdSDK() {
    Log::Info(fmt::format("{0}.CheckInitAdSDK, time:({1})", kTypeName, RealTime()));
    AdManager* ads = AdManager::Instance();
    // Without the ad manager InitAdFinish is never handed over, so analytics, permissions and the
    // promotion Init do not run; OnHubAwake still goes on to the switches and CheckRequireItems.
    if (!ads) return;  // the missing template was reported; the chain stops here
    ads->InitAdSDK({[] { InitAdFinish(); }, "InitAdFinish"});
}

void ServiceHub::InitAdOpenState() {
    // The field's present value is the fallback: true with nothing stored reads 1 and stays true,
    // a stored 0 gives false, and any other stored number gives true.
    isAdmobBannerOpen = PlayerPrefs::GetInt("IsBannerOpen", isAdmobBannerOpen ? 1 : 0) != 0;
    isAdmobInterstitialOpen = PlayerPrefs::GetInt("IsInterstitialOpen", isAdmobInterstitialOpen ? 1 : 0) != 0;
}

void ServiceHub::CheckRequireItems() {
    AdManager::Instance();
    PromotSystem::PromotSystemManagers::Instance();
    GameObject* go = GameObject::Create("AppVersionAction");  // belongs to the current scene
    go->AddComponent<AppVersionAction>();
}

void ServiceHub::InitAdFinish() {
    Log::Info(fmt::format("{0}.InitAdFinish, time:({1})", kTypeName, RealTime()));
    // Comes before the hub check, so analytics is set up even when the permission flow is not.
    FirebaseSington::Sington();
    // The hub that is live now (one made again after a destroy takes over).
    ServiceHub* hub = dynamic_cast<ServiceHub*>(SDKManager::Instance());
    if (!hub) {
        Log::Error("SDKManager.InitAdFinish: the live hub is not the service hub; no permission flow");
        return;
    }
    // A component already on the hub is reused, so running this again does not add a second one.
    auto* permissions = hub->GetComponent<PermissionManager>();
    if (!permissions) permissions = hub->gameObject()->AddComponent<PermissionManager>();
    permissions->CheckPermission(requirePermissions, [] { CheckPermissionFinish(); }, "CheckPermissionFinish");
}

void ServiceHub::CheckPermissionFinish() { InitPromotSystem(); }

void ServiceHub::InitPromotSystem() {
    // The zone is empty on the desktop or after a failed Android call; Init is still called with
    // it.
    std::string zone = DeviceInfo::GetLocationZoneName();
    std::string language = SystemLanguageName(DeviceInfo::GetLanguage());
    PromotSystem::PromotSystemManagers::Instance()->Init(zone, language);
}

void ServiceHub::FreashSDKComponents() {
    // An earlier FreashData may destroy a component later in the list, so liveness is tested
    // before each use, and ahead of isActiveAndEnabled, which needs a live object.
    for (SDKComponent* c : FindObjectsOfType<SDKComponent>())
        if (ports::IsLive(c) && c->isActiveAndEnabled()) c->FreashData();
}

bool ServiceHub::CheckIfEnableCashAd_Banner() { return PromotSystem::PromotSystemManagers::Instance()->enableCashAd_Banner(); }
bool ServiceHub::CheckIfEnableCashAd_Interstitial() {
    return PromotSystem::PromotSystemManagers::Instance()->enableCashAd_Interstitial();
}
bool ServiceHub::CheckIfEnableCashAd_RewardVideo() {
    return PromotSystem::PromotSystemManagers::Instance()->enableCashAd_RewardVideo();
}
bool ServiceHub::CheckIfEnableMoregameInterstitial() {
    return PromotSystem::PromotSystemManagers::Instance()->enableMoreGameInterstitial();
}
bool ServiceHub::CheckIfEnableRewardAdInterstitial() {
    return PromotSystem::PromotSystemManagers::Instance()->enableRewardAdInterstitial();
}

void ServiceHub::OpenAdMobeBannerAllTheTime() {
    // The stored 1 wins over the registered default in later runs; setting the field below makes
    // the change count in this run too.
    PlayerPrefs::SetInt("IsBannerOpen", 1);
    Log::Info(std::string(kTypeName) + " - OpenAdMobeBannerAllTheTime() Fired");
    isAdmobBannerOpen = true;
}

void ServiceHub::OpenAdMobeInterstitialAllTheTime() {
    PlayerPrefs::SetInt("IsInterstitialOpen", 1);
    Log::Info(std::string(kTypeName) + " - OpenAdMobeInterstitialAllTheTime() Fired");
    isAdmobInterstitialOpen = true;
}

int64_t ServiceHub::TotalSecondFormTimeStart() {
    // A default DateTime is the epoch, so the span equals the clock's own count: 1999 ms gives 1.
    return TotalSecondFormTimeStart(DateTime(std::chrono::milliseconds(Time::UtcMilliseconds())), DateTime{});
}

int64_t ServiceHub::TotalSecondFormTimeStart(DateTime now, DateTime start) {
    // duration_cast drops the fraction toward zero: -1500 ms gives -1, where a floor would give
    // -2.
    return std::chrono::duration_cast<std::chrono::seconds>(now - start).count();
}

std::string ServiceHub::DateTimeToFullString(DateTime dateTime) {
    using namespace std::chrono;
    // floor keeps times before 1970 on the right day: -1 ms falls on 1969-12-31 with 23:59:59.999
    // left over. Truncation would pick 1970-01-01 and leave a negative time of day.
    sys_days day = floor<days>(dateTime);
    year_month_day ymd(day);
    hh_mm_ss<milliseconds> t(dateTime - day);
    // The arguments must keep the order of the format's seven placeholders, year down to
    // milliseconds; the casts turn the calendar types into plain numbers that the zero-padding
    // accepts.
    return fmt::format(dateTimeFullStringFormat, int(ymd.year()), unsigned(ymd.month()), unsigned(ymd.day()),
                       t.hours().count(), t.minutes().count(), t.seconds().count(), t.subseconds().count());
}
