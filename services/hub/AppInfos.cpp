/*
 * Copies the store identity out of the service settings on Awake when the registered flag asks for
 * it.
 */
#include "services/hub/AppInfos.h"

#include "engine/core/FieldCodec.h"
#include "framework/ports/ServiceSettings.h"

PR_REGISTER(AppInfos) {
    type.Field("fromServiceSettings", &AppInfos::fromServiceSettings);
    type.Field("ratemePrefsKey", &AppInfos::ratemePrefsKey);
}

std::string AppInfos::GetBundleIdentifier() { return ServiceSettings::Load().applicationIdentifier; }

void AppInfos::ApplyServiceSettings() {
    // ratemePrefsKey is not part of the copy, so it keeps its default or registered value.
    ServiceSettings s = ServiceSettings::Load();
    appMarkDetailUrl = s.appMarkDetailUrl;
    AndroidBundleID = s.applicationIdentifier;
    iOSAppID = s.iosAppId;
}

void AppInfos::Awake() {
    if (fromServiceSettings) ApplyServiceSettings();
}
