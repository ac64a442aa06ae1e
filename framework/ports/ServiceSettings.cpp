#include "framework/ports/ServiceSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/JsonRead.h"

using namespace engine;

namespace {
void ReadText(const nlohmann::json& object, const char* key, std::string& out) {
    if (!object.is_object()) return;
    auto it = object.find(key);
    if (it != object.end() && it->is_string()) out = it->get<std::string>();
}
}  // namespace

ServiceSettings ServiceSettings::Load() {
    ServiceSettings s;
    auto text = Resources::LoadText(kResourcePath);
    if (!text) return s;  // the catalogue has already said it is missing
    if (ContentTooDeep(*text, kResourcePath)) return s;
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error(std::string(kResourcePath) + " is not a JSON object; using the built-in service settings");
        return s;
    }
    if (auto it = j.find("publisher"); it != j.end()) {
        ReadText(*it, "name", s.publisherName);
        ReadText(*it, "pageUrl", s.publisherPageUrl);
        ReadText(*it, "developerId", s.publisherDeveloperId);
    }
    if (auto it = j.find("store"); it != j.end()) ReadText(*it, "webAppsUrl", s.storeWebAppsUrl);
    if (auto it = j.find("analytics"); it != j.end()) ReadText(*it, "sampleUserId", s.analyticsSampleUserId);
    if (auto it = j.find("app"); it != j.end()) ReadText(*it, "productName", s.productName);
    return s;
}

std::string ServiceSettings::PublisherPageUrl() const {
    if (!publisherPageUrl.empty()) return publisherPageUrl;
    if (!publisherDeveloperId.empty()) return storeWebAppsUrl + "dev?id=" + UrlEncodeComponent(publisherDeveloperId);
    if (!publisherName.empty()) return storeWebAppsUrl + "developer?id=" + UrlEncodeComponent(publisherName);
    return {};
}

std::string UrlEncodeComponent(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}
