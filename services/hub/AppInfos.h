#pragma once
// The game's own store identity, a component of the service hub's object; the key under which
// the rate-me prompt is disabled for good. The hub's template fills it from the service
// settings; a hub made without its template gets the defaults here.
#include <string>

#include "engine/core/MonoBehaviour.h"

class AppInfos : public engine::MonoBehaviour {
    PR_TYPE(AppInfos, engine::MonoBehaviour)
public:
    std::string appMarkDetailUrl;
    std::string AndroidBundleID;
    std::string iOSAppID;  // not read
    std::string ratemePrefsKey = "ratemeDisabled";
    bool fromServiceSettings = false;  // the template sets it

    // The application identifier from the service settings.
    static std::string GetBundleIdentifier();
    void ApplyServiceSettings();
    void Awake() override;
};
