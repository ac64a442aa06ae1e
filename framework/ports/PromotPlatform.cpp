/*
 * Sends a store address to the installed opener, or to UrlOpener when none is installed.
 */
#include "framework/ports/PromotPlatform.h"

#include "engine/core/Log.h"
#include "framework/ports/UrlOpener.h"

namespace PromotSystem {

namespace {
PromotPlatform::Opener& InstalledOpener() {
    static PromotPlatform::Opener opener;
    return opener;
}
}  // namespace

bool PromotPlatform::OpenMarketPage(const std::string& url) {
    // An installed opener also receives empty addresses, and its answer is final: false does not
    // fall through to UrlOpener.
    if (const Opener& opener = InstalledOpener()) return opener(url);
    if (url.empty()) {
        engine::Log::Info("Empty appOrPublisherUrl");
        return false;
    }
    return UrlOpener::Open(url);
}

void PromotPlatform::RegisterOpener(Opener opener) { InstalledOpener() = std::move(opener); }

}  // namespace PromotSystem
