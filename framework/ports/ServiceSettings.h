#pragma once
// The store and publisher addresses the service ports need, from the settings file
// "Settings/services" in the resource catalogue. A missing or broken file leaves the built-in
// defaults (with one log line that never repeats the file's content, which may hold keys).
#include <string>

struct ServiceSettings {
    std::string publisherName;
    std::string publisherPageUrl;      // a full store address of the publisher's page, used first
    std::string publisherDeveloperId;  // the publisher's developer id on the store
    std::string storeWebAppsUrl = "https://play.google.com/store/apps/";
    // The user id the analytics service is given: one fixed sample id for every install.
    std::string analyticsSampleUserId = "sample-user-id";
    // The product name the player sees (the screenshot folder is named after it).
    std::string productName = "Park Rescue";

    static constexpr const char* kResourcePath = "Settings/services";
    static ServiceSettings Load();

    // The publisher's store page: publisherPageUrl, else the store's web developer page for
    // the id, else the store's web page for the publisher name; empty when none is set.
    std::string PublisherPageUrl() const;
};

// Percent-encodes everything except unreserved URL characters (A-Z a-z 0-9 - . _ ~).
std::string UrlEncodeComponent(const std::string& text);
