#pragma once
// The signed request address. The signature is the SHA-1 of the body text, the timestamp and
// the signing secret joined, after every space is dropped and the remaining UTF-16 units are
// sorted, so it depends only on which characters the text holds. The signing secret is
// `appSecretId` followed by `appKey`; both are settings and are never logged. The app key still
// travels in the query, as the server requires.
#include <cstdint>
#include <string>

#include "promotion/protocol/JsonCustom.h"

namespace PromotSystem {

struct PromotServerSettings {
    std::string address;      // https origin, no trailing "/"
    std::string appKey;       // 32 lowercase hex digits, sent as "appkey"
    std::string appSecretId;  // 32 lowercase hex digits, never sent
    std::string caFile;       // extra trusted CA (tests), empty for the system store only
};

class PromotRequestSigner {
public:
    explicit PromotRequestSigner(PromotServerSettings settings) : settings_(std::move(settings)) {}

    // Milliseconds since 1970-01-01 UTC as decimal digits.
    static std::string GetTimeStamp();
    // Spaces dropped, UTF-16 units sorted, UTF-8 SHA-1 as 40 hex digits; "" (with the error
    // "SHA1 Error:...") when the digest fails.
    static std::string GetSHA1(const std::string& input);
    std::string GetSign(const std::string& first, const std::string& second) const;

    // Writes the body, signs it with `timestamp` and gives the body text; `url` becomes
    // address + path + "?timestamp=" + T + "&sign=" + S + "&appkey=" + K.
    template <JsonRecord Body>
    std::string SignConnectUrl(std::string& url, const std::string& path, const Body& body,
                               const std::string& timestamp = GetTimeStamp()) const {
        std::string json = JsonCustom::ToJson(body);
        url = SignedAddress(path, json, timestamp);
        return json;
    }
    std::string SignedAddress(const std::string& path, const std::string& json, const std::string& timestamp) const;
    // What log lines show of an address: its path, never the query (it carries sign and appkey).
    std::string CullURLAddress(const std::string& url) const;

    const PromotServerSettings& settings() const { return settings_; }

private:
    PromotServerSettings settings_;
};

}  // namespace PromotSystem
