/*
 * Gates analytics sends behind a dependency check run by a single live holder. Start or Update
 * begins the check, an Available answer leads to ConfigureService, and that opens the gate and
 * replays the static wait list. Sends arriving earlier are queued, whether or not a holder exists
 * yet.
 */
#include "services/analytics/FirebaseSington.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/ports/ServiceSettings.h"

using namespace engine;

PR_REGISTER(FirebaseSington) {
    type.Field("firebaseInitialized", &FirebaseSington::firebaseInitialized);
    type.Method("InvokeWaitLogActions", &FirebaseSington::InvokeWaitLogActions);
}

namespace {
std::string RealTime() { return FloatToString(Time::realtimeSinceStartup()); }
// 30 * 60 is 1800 seconds, or half an hour.
constexpr double kSessionTimeoutSeconds = 30 * 60;
}  // namespace

FirebaseSington* FirebaseSington::Current() {
    return _sington.live();
}

FirebaseSington* FirebaseSington::Sington() {
    if (FirebaseSington* holder = Current()) return holder;
    GameObject* go = GameObject::Create("FirebaseSington");
    auto* holder = go->AddComponent<FirebaseSington>();
    DontDestroyOnLoad(go);
    _sington = holder;
    return holder;
}

void FirebaseSington::CheckLogEventAction(SendAction action) {
    if (!action) return;
    FirebaseSington* holder = Current();
    if (holder && holder->firebaseInitialized) {
        action();
        return;
    }
    m_waitLogActionList.push_back(std::move(action));
    Log::Info("FirebaseSington.CheckLogEventAction: add waitAction. nowCount:(" +
              std::to_string(m_waitLogActionList.size()) + "). time:(" + RealTime() + ")");
}

void FirebaseSington::InvokeWaitLogActions() {
    Log::Info("FirebaseSington.InvokeWaitLogActions: waitActionCount:(" + std::to_string(m_waitLogActionList.size()) +
              "), time:(" + RealTime() + ")");
    std::vector<SendAction> waiting;
    // Swapping the list out first means an action that queues another one cannot disturb this
    // loop.
    waiting.swap(m_waitLogActionList);
    for (auto& action : waiting) action();
}

void FirebaseSington::Start() {
    // The first live holder wins; any other instance starts no check of its own, though Update
    // lets it take over once the holder is gone.
    if (!Current()) _sington = this;
    if (Current() == this) StartDependencyCheck();
}

void FirebaseSington::Update() {
    // A holder placed in a scene takes over when there is none.
    if (!Current()) _sington = this;
    // checkStarted_ keeps Update from launching a check every frame, and also from repeating one
    // that has failed.
    if (Current() == this && !checkStarted_) StartDependencyCheck();
}

void FirebaseSington::StartDependencyCheck() {
    checkStarted_ = true;
    // The answer arrives later, so it goes through a handle that yields null if this holder has
    // been destroyed.
    Handle<FirebaseSington> self(this);
    AnalyticsService::Get().CheckDependenciesAsync(this, [self](DependencyStatus status) {
        if (FirebaseSington* holder = self.get()) holder->OnDependencyStatus(status);
    });
}

void FirebaseSington::OnDependencyStatus(DependencyStatus status) {
    dependencyStatus = status;
    if (status != DependencyStatus::Available) {
        Log::Error(std::string("Could not resolve all Firebase dependencies: ") + DependencyStatusName(status));
        return;
    }
    ConfigureService();
}

void FirebaseSington::ConfigureService() {
    AnalyticsService& service = AnalyticsService::Get();
    Log::Info("Enabling data collection.");
    service.SetAnalyticsCollectionEnabled(true);
    Log::Info("Set user properties.");
    service.SetUserProperty(AnalyticsService::kUserPropertySignUpMethod, "Google");
    service.SetUserId(ServiceSettings::Load().analyticsSampleUserId);
    service.SetSessionTimeoutDuration(kSessionTimeoutSeconds);
    // Must be set after the settings and before the replay. An event logged by a replayed action
    // then goes straight out, ahead of those still waiting in the loop.
    firebaseInitialized = true;
    InvokeWaitLogActions();
}
