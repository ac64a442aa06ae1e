/*
 * Fills the maker's links from the service settings on Awake when the registered flag is set.
 */
#include "services/hub/PublisherInfos.h"

#include "engine/core/FieldCodec.h"
#include "framework/ports/ServiceSettings.h"

PR_REGISTER(PublisherInfos) {
    type.Field("fromServiceSettings", &PublisherInfos::fromServiceSettings);
}

void PublisherInfos::ApplyServiceSettings() {
    // Every text field is overwritten, so values set earlier do not survive, even where the
    // settings hold empty text.
    ServiceSettings s = ServiceSettings::Load();
    publisherSupportEmail = s.publisherSupportEmail;
    publisherMarkDetailUrl = s.publisherPageUrl;
    AndroidPublisherID = s.publisherDeveloperId;
    AndroidPublisherName = s.publisherName;
    iOSPubliserID = s.publisherIosId;
    facebookWebsiteLink = s.facebookWebsiteLink;
    twitterWebsiteLink = s.twitterWebsiteLink;
}

void PublisherInfos::Awake() {
    if (fromServiceSettings) ApplyServiceSettings();
}
