#pragma once
// The maker's store page and social links, a component of the service hub's object. The hub's
// template fills it from the service settings; a hub made without its template gets the empty
// defaults here.
#include <string>

#include "engine/core/MonoBehaviour.h"

class PublisherInfos : public engine::MonoBehaviour {
    PR_TYPE(PublisherInfos, engine::MonoBehaviour)
public:
    std::string publisherSupportEmail;  // not read
    std::string publisherMarkDetailUrl;
    std::string AndroidPublisherID;
    std::string AndroidPublisherName;
    std::string iOSPubliserID;  // not read
    std::string facebookWebsiteLink;
    std::string twitterWebsiteLink;
    bool fromServiceSettings = false;  // the template sets it

    void ApplyServiceSettings();
    void Awake() override;
};
