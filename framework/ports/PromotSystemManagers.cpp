/*
 * Keeps at most one promotion client behind a static handle and answers the static screen queries
 * through it. Instance() may create the client from the type registered by then, while Awake
 * claims the handle or marks the object as a duplicate. That mark makes OnDestroy skip both the
 * handle and the cleanup hook. The two InShowing queries go through UnSafeInstance(), so asking
 * what is on screen does not create a client.
 */
#include "framework/ports/PromotSystemManagers.h"

#include "engine/core/Log.h"
#include "framework/ports/LongLivedComponent.h"
#include "framework/ports/PromotPlatform.h"

using namespace engine;

PR_REGISTER(PromotSystem::PromotSystemManagers) {}

namespace PromotSystem {

Single<PromotSystemManagers> PromotSystemManagers::instance_;
const TypeInfo* PromotSystemManagers::managerType_ = nullptr;

PromotSystemManagers* PromotSystemManagers::Instance() {
    if (PromotSystemManagers* m = ports::FindLiveInstance(instance_)) return m;
    auto* m = ports::MakeLongLived<PromotSystemManagers>("PromotSystemManagers", "PromotSystemManagers", ManagerType());
    // Awake may have claimed the handle while the object was being made; assigning only when
    // nothing is live keeps that claim.
    if (!instance_.live()) instance_ = m;
    return instance_.get();
}

PromotSystemManagers* PromotSystemManagers::UnSafeInstance() {
    return instance_.live();
}

void PromotSystemManagers::RegisterManagerType(const TypeInfo* type) {
    ports::AcceptImplementationType(type, StaticType(), managerType_);
}

const TypeInfo& PromotSystemManagers::ManagerType() { return managerType_ ? *managerType_ : StaticType(); }

bool PromotSystemManagers::InShowingPromotMoregames() {
    PromotSystemManagers* m = UnSafeInstance();
    return m && m->IsMoregamesWindowShowing();
}

bool PromotSystemManagers::InShowingInterstitalTypePromotItem() {
    PromotSystemManagers* m = UnSafeInstance();
    return m && m->IsInterstitialTypeItemShowing();
}

void PromotSystemManagers::Init(const std::string& zone, const std::string& language) {
    Log::Info("PromotSystemManagers.Init. zone:(" + zone + "), language:(" + language + ")");
}

bool PromotSystemManagers::OpenGameMarketPage() { return PromotPlatform::OpenMarketPage(game_url()); }

void PromotSystemManagers::Awake() {
    if (!ports::ClaimSingleInstance(instance_, this)) {
        willDestroy_ = true;
        return;
    }
    OnManagerAwake();
}

void PromotSystemManagers::OnDestroy() {
    if (willDestroy_) return;
    // Cleared before the hook, so code run from OnManagerDestroy no longer finds this client
    // through the handle.
    if (instance_.get() == this) instance_ = nullptr;
    OnManagerDestroy();
}

}  // namespace PromotSystem
