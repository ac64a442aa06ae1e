/*
 * Builds the service settings by laying JSON texts over compiled-in defaults, first the shipped
 * resource and then the profile's override. A table ties each section and key to a string member,
 * so Overlay handles them in one loop. Load fetches both texts on each call but parses them only
 * when they differ from a static cache, so a changed text takes effect at the next call.
 * PublisherPageUrl then derives a store address from the merged values.
 */
#include "framework/ports/ServiceSettings.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace engine;

namespace {

// One row of the settings table. The pointer to member names a field without an object, so the
// same row serves whichever ServiceSettings is being filled.
struct Field {
    const char* section;
    const char* key;
    std::string ServiceSettings::*member;
};

// A new setting needs a row here besides its member, or the files' value for it is ignored. Key
// and member names may differ: "marketDetailUrl" fills appMarkDetailUrl.
const Field kFields[] = {
    {"publisher", "name", &ServiceSettings::publisherName},
    {"publisher", "pageUrl", &ServiceSettings::publisherPageUrl},
    {"publisher", "developerId", &ServiceSettings::publisherDeveloperId},
    {"publisher", "supportEmail", &ServiceSettings::publisherSupportEmail},
    {"publisher", "iosId", &ServiceSettings::publisherIosId},
    {"publisher", "facebookWebsiteLink", &ServiceSettings::facebookWebsiteLink},
    {"publisher", "twitterWebsiteLink", &ServiceSettings::twitterWebsiteLink},
    {"store", "webAppsUrl", &ServiceSettings::storeWebAppsUrl},
    {"store", "iosAppStoreUrl", &ServiceSettings::storeIosAppUrl},
    {"store", "iosWebUrl", &ServiceSettings::storeIosWebUrl},
    {"device", "installedPackages", &ServiceSettings::deviceInstalledPackages},
    {"analytics", "sampleUserId", &ServiceSettings::analyticsSampleUserId},
    {"app", "applicationIdentifier", &ServiceSettings::applicationIdentifier},
    {"app", "productName", &ServiceSettings::productName},
    {"app", "marketDetailUrl", &ServiceSettings::appMarkDetailUrl},
    {"app", "iosAppId", &ServiceSettings::iosAppId},
    {"ads", "sdkKey", &ServiceSettings::adSdkKey},
    {"ads", "interstitialAdUnitId", &ServiceSettings::interstitialAdUnitId},
    {"ads", "rewardedAdUnitId", &ServiceSettings::rewardedAdUnitId},
    {"ads", "rewardedInterstitialAdUnitId", &ServiceSettings::rewardedInterstitialAdUnitId},
    {"ads", "bannerAdUnitId", &ServiceSettings::bannerAdUnitId},
    {"promotion", "address", &ServiceSettings::promotionAddress},
    {"promotion", "appKey", &ServiceSettings::promotionAppKey},
    {"promotion", "appSecretId", &ServiceSettings::promotionAppSecretId},
    {"promotion", "caFile", &ServiceSettings::promotionCaFile},
};

}  // namespace

void ServiceSettings::Overlay(const std::string& text, const std::string& source, bool isOverride) {
    // Comes before the parse, so a text refused here never reaches the JSON parser.
    if (ContentTooDeep(text, source)) return;
    // The last argument turns exceptions off; malformed text comes back as a discarded value,
    // which the next line tests.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error(source + " is not a JSON object; using the " + (isOverride ? "shipped" : "built-in") + " service settings");
        return;
    }
    // Values are checked before any is taken, so a broken file changes nothing it should not.
    ServiceSettings next = *this;
    for (const auto& [section, value] : j.items()) {
        bool known = false;
        for (const Field& f : kFields) known = known || section == f.section;
        if (!known) continue;  // sections of other readers
        // Only reports. The field loop below skips such a section by its own test, without a
        // second error line.
        if (!value.is_object()) Log::Error(source + ": \"" + section + "\" is not an object; the earlier values stay");
    }
    for (const Field& f : kFields) {
        auto sec = j.find(f.section);
        if (sec == j.end() || !sec->is_object()) continue;
        auto it = sec->find(f.key);
        if (it == sec->end()) continue;
        if (!it->is_string()) {
            // The value itself is never logged: it may be a key.
            Log::Error(source + ": \"" + f.section + "." + f.key + "\" is not a text; the earlier value stays");
            continue;
        }
        // An empty text is a value too: "pageUrl": "" in the override clears the shipped address,
        // and PublisherPageUrl moves on to the developer id.
        next.*(f.member) = it->get<std::string>();
    }
    *this = std::move(next);
}

ServiceSettings ServiceSettings::Load() {
    // Several services read the settings at start-up; the same files give the same result and
    // their errors are reported once.
    struct Cache {
        // Tells an unfilled cache from a real result for two absent texts, which would otherwise
        // compare equal.
        bool valid = false;
        std::optional<std::string> shipped, overrideText;
        std::string overridePath;
        ServiceSettings result;
    };
    // Read and written without a lock, so calls to Load must not overlap on different threads.
    static Cache cache;

    std::optional<std::string> shipped = Resources::LoadText(kResourcePath);  // a miss is reported there
    std::optional<std::string> overrideText;
    std::string overridePath;
    // Keeps a failed read apart from an absent override. Both leave overrideText unset, but only
    // the failure is reported.
    bool unreadable = false;
    std::filesystem::path profile = PlayerPrefs::ProfileDir();
    if (!profile.empty()) {
        std::filesystem::path file = profile / kOverrideFileName;
        std::error_code ec;
        // With the error code argument, a file system failure counts as no override instead of
        // throwing.
        if (std::filesystem::is_regular_file(file, ec)) {
            overridePath = file.string();
            std::ifstream in(file, std::ios::binary);
            std::stringstream buffer;
            buffer << in.rdbuf();
            if (in.bad()) unreadable = true;
            else overrideText = buffer.str();
        }
    }
    // A failed read bypasses the cache, so its error is logged on each call that meets it. The
    // path is compared as well, so the same text under another profile folder is parsed again and
    // its errors name the right file.
    if (cache.valid && !unreadable && cache.shipped == shipped && cache.overrideText == overrideText &&
        cache.overridePath == overridePath)
        return cache.result;

    ServiceSettings s;
    if (shipped) s.Overlay(*shipped, kResourcePath, false);
    if (unreadable) Log::Error(overridePath + " could not be read; the shipped service settings are used");
    else if (overrideText) s.Overlay(*overrideText, overridePath, true);
    // A failed read is stored as a path without a text. A missing file has no path and a readable
    // one has a text, so neither can match that entry later.
    cache = {true, shipped, overrideText, overridePath, s};
    return s;
}

std::string ServiceSettings::PublisherPageUrl() const {
    if (!publisherPageUrl.empty()) return publisherPageUrl;
    // The path is appended directly, so storeWebAppsUrl must end in "/". The id "42" adds
    // "dev?id=42"; with no id, the name "A B" adds "developer?id=A%20B".
    if (!publisherDeveloperId.empty()) return storeWebAppsUrl + "dev?id=" + UrlEncodeComponent(publisherDeveloperId);
    if (!publisherName.empty()) return storeWebAppsUrl + "developer?id=" + UrlEncodeComponent(publisherName);
    return {};
}

std::string UrlEncodeComponent(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: where char is signed, a byte from 0x80 up would be negative and
    // c >> 4 would index before the start of hex.
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits first, then the low four: a space (0x20) becomes "%20", and the two
            // UTF-8 bytes C3 A9 become "%C3%A9".
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
