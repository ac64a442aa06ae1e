#pragma once
// Opening a store address on the running platform. This layer hands a non-empty address
// unchanged to UrlOpener (which accepts only web and store links); an empty one opens nothing.
// The promotion subsystem installs its own opener (adapting addresses to the platform's store)
// through RegisterOpener.
#include <functional>
#include <string>

namespace PromotSystem {

class PromotPlatform {
public:
    using Opener = std::function<bool(const std::string& url)>;

    // True when an address was opened. An empty address logs "Empty appOrPublisherUrl".
    static bool OpenMarketPage(const std::string& url);
    // nullptr restores this layer's opener.
    static void RegisterOpener(Opener opener);
};

}  // namespace PromotSystem
