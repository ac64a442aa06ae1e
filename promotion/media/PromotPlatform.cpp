/*
 * Rewrites a store address into the form the current platform opens, and answers whether the game
 * behind an address is installed. An address is matched against the headers of one platform's key
 * set, which yields its kind and its id or name; that id is then joined to the web or store-app
 * start of the same key set and handed to UrlOpener. Keys, platform code and installed answers
 * share one static state, filled as they are needed. LoadInstalledPackagesStandIn sets the
 * packages the installed check is answered from, and Register makes the opening reachable from the
 * lower layers.
 */
#include "promotion/media/PromotPlatform.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Text.h"
#include "engine/platform/InstalledPackages.h"
#include "engine/platform/PlatformIdentity.h"
#include "framework/ports/PromotPlatform.h"
#include "framework/ports/ServiceSettings.h"
#include "framework/ports/UrlOpener.h"
#include "promotion/media/PromotCache.h"
#include "promotion/protocol/PromotDebug.h"

namespace PromotSystem::Media {

namespace {

struct State {
    // Empty means not loaded yet, which is what CheckPlatformUrlKeys tests.
    std::vector<PromotPlatform::PromotUrlKeys> urlKeys;
    // Holds the addresses exactly as they were asked about, not package ids, and only those found
    // installed; a missing address may be unasked or not installed.
    std::map<PromotPlatformType, std::vector<std::string>> cacheInstalledInfos;
    PromotPlatformType platform = PromotPlatformType::Unknown;
};

// Built on the first call, so it does not depend on the order in which static objects start.
State& S() {
    static State s;
    return s;
}

// Fills the list once, so a later change of the settings is not seen until ResetForTests empties
// it. Android_TapTap gets no entry, and a lookup for it finds nothing.
void CheckPlatformUrlKeys() {
    if (!S().urlKeys.empty()) return;
    const ServiceSettings settings = ServiceSettings::Load();
    PromotPlatform::PromotUrlKeys android;
    android.platformType = PromotPlatformType::Android;
    android.appUrlIdHeader = "details?id=";
    android.publisherUrlIdHeader = "dev?id=";
    android.publisherBrowerUrlNameHeader = "developer?id=";
    android.publisherAppStoreUrlNameHeader = "search?q=pub:";
    android.appStoreUrlStart = "market://";
    android.browerUrlStart = settings.storeWebAppsUrl;
    // The two publisher name headers stay empty here, so an iOS address is read only as an app or
    // as a publisher id.
    PromotPlatform::PromotUrlKeys ios;
    ios.platformType = PromotPlatformType::IOS;
    ios.appUrlIdHeader = "app/id";
    ios.publisherUrlIdHeader = "developer/id";
    ios.appStoreUrlStart = settings.storeIosAppUrl;
    ios.browerUrlStart = settings.storeIosWebUrl;
    S().urlKeys = {android, ios};
}

std::string PlatformName(PromotPlatformType type) { return engine::EnumName(type); }

}  // namespace

// ---- keys ----

const PromotPlatform::PromotUrlKeys* PromotPlatform::PromotUrlKeys::GetPromotUrlKeys(PromotPlatformType platformType) {
    // The result points into the shared list and holds until ResetForTests replaces the state.
    // Callers must handle the null given for a platform without keys.
    CheckPlatformUrlKeys();
    for (const PromotUrlKeys& k : S().urlKeys)
        if (k.platformType == platformType) return &k;
    PromotDebug::PrintMessage("Didn't find " + PlatformName(platformType) + " url keys configure");
    return nullptr;
}

bool PromotPlatform::PromotUrlKeys::ContainHeaderAndTrim(const std::string& url, std::string& resultId, int& index,
                                                         bool& flag, const std::string& idHeader) {
    size_t at = engine::ToLower(url).rfind(engine::ToLower(idHeader));
    if (at == std::string::npos) return false;
    flag = true;
    index = static_cast<int>(at);
    resultId = url.substr(at + idHeader.size());
    return true;
}

bool PromotPlatform::PromotUrlKeys::GetTargetId(const std::string& appOrPublisherUrl, bool& isApp, bool& isPublisherName,
                                                bool& isPublisherId, std::string& resultId) const {
    isApp = isPublisherName = isPublisherId = false;
    resultId.clear();
    if (appOrPublisherUrl.empty()) {
        PromotDebug::LogError("Empty appOrPublisherUrl");
        return false;
    }
    int index = -1;
    // The first header followed by some text wins, and later ones are not tried. An empty header
    // has to be skipped: rfind finds an empty text at the end of any address and would set the
    // flag without giving an id.
    auto tryHeader = [&](const std::string& header, bool& flag) {
        if (resultId.empty() && !header.empty()) ContainHeaderAndTrim(appOrPublisherUrl, resultId, index, flag, header);
    };
    // The name headers come before the id header: "developer?id=" names a publisher.
    tryHeader(appUrlIdHeader, isApp);
    tryHeader(publisherBrowerUrlNameHeader, isPublisherName);
    tryHeader(publisherAppStoreUrlNameHeader, isPublisherName);
    tryHeader(publisherUrlIdHeader, isPublisherId);
    if (!resultId.empty()) return true;
    PromotDebug::PrintMessage("Unknown Type Url:  " + PromotCache::Printable(appOrPublisherUrl) + " --> with : " + ToString());
    // The whole address stands in for the id, so only the false result tells a caller that nothing
    // was recognised.
    resultId = appOrPublisherUrl;
    return false;
}

std::string PromotPlatform::PromotUrlKeys::GetTargetId(const std::string& appOrPublisherUrl) const {
    bool isApp = false, isPublisherName = false, isPublisherId = false;
    std::string resultId;
    GetTargetId(appOrPublisherUrl, isApp, isPublisherName, isPublisherId, resultId);
    return resultId;
}

std::string PromotPlatform::PromotUrlKeys::CheckTargetUrl(const std::string& appOrPublisherUrl) const {
    return CheckTargetUrl(appOrPublisherUrl, UsesWebForms());
}

std::string PromotPlatform::PromotUrlKeys::CheckTargetUrl(const std::string& appOrPublisherUrl, bool requireBrowerUrl) const {
    bool isApp = false, isPublisherName = false, isPublisherId = false;
    std::string resultId;
    if (!GetTargetId(appOrPublisherUrl, isApp, isPublisherName, isPublisherId, resultId)) return appOrPublisherUrl;
    // The store app has no page for a publisher by id on Android: that one opens on the web.
    const bool web = requireBrowerUrl || (isPublisherId && platformType == PromotPlatformType::Android);
    const std::string& prefix = web ? browerUrlStart : appStoreUrlStart;
    const std::string& header = isApp           ? appUrlIdHeader
                                : isPublisherId ? publisherUrlIdHeader
                                : requireBrowerUrl ? publisherBrowerUrlNameHeader
                                                   : publisherAppStoreUrlNameHeader;
    return prefix + header + resultId;
}

std::string PromotPlatform::PromotUrlKeys::ToString() const {
    return fmt::format("[{}, {}, {}, {}, {}]", PlatformName(platformType), appUrlIdHeader, publisherUrlIdHeader,
                       publisherBrowerUrlNameHeader, publisherAppStoreUrlNameHeader);
}

// ---- the platform ----

bool PromotPlatform::UsesWebForms() { return engine::PlatformIdentity::IsDesktop(); }

PromotPlatformType PromotPlatform::GetTargetPromotPlatform() {
    // No build of ours runs on an iPhone.
    if (S().platform == PromotPlatformType::Unknown) S().platform = PromotPlatformType::Android;
    return S().platform;
}

// Setting Unknown makes the next GetTargetPromotPlatform choose again.
void PromotPlatform::set_platform(PromotPlatformType platform) { S().platform = platform; }

bool PromotPlatform::OpenMarketPage(const std::string& url) {
    return !OpenMarketPage(url, GetTargetPromotPlatform()).empty();
}

std::string PromotPlatform::OpenMarketPage(const std::string& url, PromotPlatformType platformType) {
    if (url.empty()) {
        PromotDebug::LogError("Empty appOrPublisherUrl");
        return "";
    }
    // An address of no known form comes back unchanged and is still offered to the opener, which
    // decides on it.
    std::string target = CheckTargetUrl(url, platformType);
    if (target.empty()) return "";
    PromotDebug::Log("OpenMarketPage: " + target);
    // The one way out: anything but a web or store link is refused (and logged) there.
    if (!UrlOpener::Open(target)) return "";
    return target;
}

std::string PromotPlatform::CheckTargetUrl(const std::string& appOrPublisherUrl, PromotPlatformType platformType) {
    return CheckTargetUrl(appOrPublisherUrl, platformType, UsesWebForms());
}

std::string PromotPlatform::CheckTargetUrl(const std::string& appOrPublisherUrl, PromotPlatformType platformType,
                                           bool requireBrowerUrl) {
    const PromotUrlKeys* keys = PromotUrlKeys::GetPromotUrlKeys(platformType);
    // Without keys the address passes through as it is, whereas GetTargetId gives "" in the same
    // case.
    if (!keys) return appOrPublisherUrl;
    return keys->CheckTargetUrl(appOrPublisherUrl, requireBrowerUrl);
}

std::string PromotPlatform::GetTargetId(const std::string& appOrPublisherUrl, PromotPlatformType platformType) {
    const PromotUrlKeys* keys = PromotUrlKeys::GetPromotUrlKeys(platformType);
    if (!keys) return "";
    return keys->GetTargetId(appOrPublisherUrl);
}

bool PromotPlatform::IsInstalled(const PromotResponseGameInfo& gameInfo) {
    return IsInstalled(GetTargetPromotPlatform(), gameInfo.url, 0);
}

bool PromotPlatform::IsInstalled(PromotPlatformType runtimePlatform, const std::string& gameUrl, float) {
    // A hit answers before the platform is looked at and without asking the device layer. The key
    // is the full address, so two addresses of one package are asked about separately.
    auto cached = S().cacheInstalledInfos.find(runtimePlatform);
    if (cached != S().cacheInstalledInfos.end() &&
        std::find(cached->second.begin(), cached->second.end(), gameUrl) != cached->second.end())
        return true;
    if (runtimePlatform != PromotPlatformType::Android) {
        PromotDebug::LogError("didn't integrate IsInstalled method of Platform:(" + PlatformName(runtimePlatform) + ")");
        return false;
    }
    // For an address without a known header this is the address itself, so a bare package id works
    // here too. It is empty only for an empty address.
    const std::string id = GetTargetId(gameUrl, PromotPlatformType::Android);
    if (id.empty()) {
        PromotDebug::LogError("Empty Bundle");
        return false;
    }
    bool installed = false;
    try {
        installed = engine::InstalledPackages::HasLaunchIntent(id);
    } catch (const std::exception& e) {
        // A failing query counts as not installed for this call only; nothing is stored, so the
        // next call asks again.
        PromotDebug::Log(std::string("IsInstalled: the package manager failed: ") + e.what());
        return false;
    }
    if (!installed) return false;
    PromotDebug::PrintMessage(PromotCache::Printable(id) + " has Installed");
    // Only positive answers are kept, so a game installed later in the run is still noticed. The
    // early return on a hit keeps the list free of duplicates.
    S().cacheInstalledInfos[runtimePlatform].push_back(gameUrl);
    return true;
}

void PromotPlatform::ClearCacheInstalledInfos() {
    // Only an authoring environment forgets its answers; none of our platforms is one.
}

const std::map<PromotPlatformType, std::vector<std::string>>& PromotPlatform::cacheInstalledInfos() {
    return S().cacheInstalledInfos;
}

void PromotPlatform::LoadInstalledPackagesStandIn(bool developerRun) {
    std::vector<std::string> ids;
    if (developerRun) {
        const std::string text = ServiceSettings::Load().deviceInstalledPackages;
        size_t start = 0;
        // Splits at commas, trims spaces and tabs and drops empty pieces: "a, b,,c" gives "a", "b"
        // and "c". After a trailing comma start equals the size, which find and substr still
        // accept, and the empty last piece ends the loop.
        while (start <= text.size()) {
            size_t comma = text.find(',', start);
            std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            size_t b = piece.find_first_not_of(" \t"), e = piece.find_last_not_of(" \t");
            if (b != std::string::npos) ids.push_back(piece.substr(b, e - b + 1));
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
    }
    // Called in both cases, so a run that is not a developer run hands over an empty list and
    // ignores the setting.
    engine::InstalledPackages::Set(ids);
}

void PromotPlatform::Register() {
    // The qualified name is the port's class, not this one. The lambda picks the one-argument
    // overload, so the platform is looked up at each opening rather than fixed at registration.
    PromotSystem::PromotPlatform::RegisterOpener([](const std::string& url) { return OpenMarketPage(url); });
}

// Replaces the whole state, which also ends the life of key pointers handed out earlier.
void PromotPlatform::ResetForTests() { S() = State(); }

}  // namespace PromotSystem::Media
