#pragma once
// The service settings: store and publisher addresses, the game's own store identity, the ad
// network's key and unit ids and the analytics user id. They come from the settings file
// "Settings/services" in the resource catalogue, overlaid key by key with the file
// "services.json" in the profile folder when there is one (same layout). A missing or broken
// file, or a key of the wrong type, leaves the values before it (with an error naming the file
// and the key). Values are never written to the log: they hold keys and unit ids.
#include <string>

struct ServiceSettings {
    // "publisher"
    std::string publisherName;
    std::string publisherPageUrl;      // a full store address of the publisher's page, used first
    std::string publisherDeveloperId;  // the publisher's developer id on the store
    std::string publisherSupportEmail;
    std::string publisherIosId;
    std::string facebookWebsiteLink;
    std::string twitterWebsiteLink;
    // "store"
    std::string storeWebAppsUrl = "https://play.google.com/store/apps/";
    // The iOS store: its app's scheme and host, and its web pages (each ending in "/").
    std::string storeIosAppUrl = "itms://apps.apple.com/";
    std::string storeIosWebUrl = "https://apps.apple.com/";
    // "device": package ids the package manager's stand-in reports installed, comma-joined; read
    // only in developer runs.
    std::string deviceInstalledPackages;
    // "analytics": the user id the analytics service is given, one fixed sample id for every install.
    std::string analyticsSampleUserId = "sample-user-id";
    // "app": the game's own identity on the store.
    std::string applicationIdentifier;
    std::string productName = "Park Rescue";  // the name the player sees (the screenshot folder's too)
    std::string appMarkDetailUrl;
    std::string iosAppId;
    // "ads": the ad network's key and unit ids.
    std::string adSdkKey;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    std::string rewardedInterstitialAdUnitId;  // empty: that kind is not used
    std::string bannerAdUnitId;
    // "promotion": the promotion server's https origin (no trailing "/"), its app key (sent in
    // every request's query) and the secret id (first half of the signing secret, never sent),
    // and an extra CA file trusted beside the system store (tests and local servers).
    std::string promotionAddress;
    std::string promotionAppKey;
    std::string promotionAppSecretId;
    std::string promotionCaFile;

    static constexpr const char* kResourcePath = "Settings/services";
    static constexpr const char* kOverrideFileName = "services.json";
    static ServiceSettings Load();
    // Overlays the JSON text `text` read from `source` (named in error lines); `isOverride` for
    // the profile's file.
    void Overlay(const std::string& text, const std::string& source, bool isOverride);

    // The publisher's store page: publisherPageUrl, else the store's web developer page for
    // the id, else the store's web page for the publisher name; empty when none is set.
    std::string PublisherPageUrl() const;
};

// Percent-encodes everything except unreserved URL characters (A-Z a-z 0-9 - . _ ~).
std::string UrlEncodeComponent(const std::string& text);
