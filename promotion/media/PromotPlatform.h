#pragma once
// Store addresses of promoted games and of the publisher: the form to open on the running
// platform, the package id or publisher name read out of them, and whether a promoted game is
// installed (positive answers cached for the run).
//
// The desktop opens the store's web pages; `--platform android` opens the store's own
// "market://" forms. Every address leaves the game through UrlOpener, which accepts only web and
// store links, so a server address of any other kind is refused there. The installed check asks
// the device layer's package stand-in on both branches, with the Android keys (the platform code
// is Android wherever the device is not an iPhone).
//
// This is the promotion library's own class; the lower layers reach its OpenMarketPage through
// the port PromotSystem::PromotPlatform, which Register() points here.
#include <map>
#include <string>
#include <vector>

#include "promotion/media/PromotPlatformType.h"
#include "promotion/protocol/PromotResponseGameInfo.h"

namespace PromotSystem::Media {

class PromotPlatform {
public:
    struct PromotUrlKeys {
        PromotPlatformType platformType = PromotPlatformType::Unknown;
        std::string appUrlIdHeader;
        std::string publisherUrlIdHeader;
        std::string publisherBrowerUrlNameHeader;
        std::string publisherAppStoreUrlNameHeader;
        std::string appStoreUrlStart;
        std::string browerUrlStart;

        // The entry of that platform (the list is filled on first use); none for a platform
        // without keys, with an information line.
        static const PromotUrlKeys* GetPromotUrlKeys(PromotPlatformType platformType);
        // The id or name after the last (case-blind) header, to the address's end; on failure the
        // address itself ("" for an empty address).
        std::string GetTargetId(const std::string& appOrPublisherUrl) const;
        bool GetTargetId(const std::string& appOrPublisherUrl, bool& isApp, bool& isPublisherName, bool& isPublisherId,
                         std::string& resultId) const;
        // The address to open; unchanged when it is of no known form.
        std::string CheckTargetUrl(const std::string& appOrPublisherUrl) const;
        std::string CheckTargetUrl(const std::string& appOrPublisherUrl, bool requireBrowerUrl) const;
        static bool ContainHeaderAndTrim(const std::string& url, std::string& resultId, int& index, bool& flag,
                                         const std::string& idHeader);
        std::string ToString() const;
    };

    // The manager's platform code, detected when Unknown: Android unless on an iPhone.
    static PromotPlatformType GetTargetPromotPlatform();
    static void set_platform(PromotPlatformType platform);

    // True when an address was opened.
    static bool OpenMarketPage(const std::string& url);
    // The address opened, or "" (empty address, or refused by the opener).
    static std::string OpenMarketPage(const std::string& url, PromotPlatformType platformType);
    static std::string CheckTargetUrl(const std::string& appOrPublisherUrl, PromotPlatformType platformType);
    static std::string CheckTargetUrl(const std::string& appOrPublisherUrl, PromotPlatformType platformType,
                                      bool requireBrowerUrl);
    static std::string GetTargetId(const std::string& appOrPublisherUrl, PromotPlatformType platformType);

    static bool IsInstalled(const PromotResponseGameInfo& gameInfo);
    // `simulateInstallPercent` applies only in an authoring environment, which no build of ours is.
    static bool IsInstalled(PromotPlatformType runtimePlatform, const std::string& gameUrl, float simulateInstallPercent);
    // Empties the installed cache only in an authoring environment: a game found installed on a
    // device stays installed for the run.
    static void ClearCacheInstalledInfos();
    static const std::map<PromotPlatformType, std::vector<std::string>>& cacheInstalledInfos();

    // The package stand-in's list: in developer runs the comma-joined ids of the service setting
    // "device.installedPackages", otherwise always empty (offer-wall coins depend on it).
    static void LoadInstalledPackagesStandIn(bool developerRun);

    // Points the port's OpenMarketPage here (app/ at start-up).
    static void Register();
    // Tests: the keys are read from the settings again, the cache and the platform code forgotten.
    static void ResetForTests();

private:
    static bool UsesWebForms();
};

}  // namespace PromotSystem::Media
