/*
 * Computes the request signature and builds the address that carries it. The signing template in
 * the class writes the body as JSON and passes it to SignedAddress, which has GetSign join body,
 * timestamp and secret and GetSHA1 hash the result. The hash works on sorted UTF-16 units, hence
 * the two conversions here. The text posted and the timestamp in the query must be the very ones
 * that were signed.
 */
#include "promotion/protocol/PromotRequestSigner.h"

#include <algorithm>
#include <vector>

#include "engine/core/Time.h"
#include "engine/net/Digest.h"
#include "promotion/protocol/PromotDebug.h"

namespace PromotSystem {
namespace {

// UTF-8 to UTF-16 units; a broken sequence becomes U+FFFD.
std::vector<char16_t> ToUtf16(const std::string& s) {
    std::vector<char16_t> out;
    // The byte count is an upper bound: even a four-byte sequence gives just two units.
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        // Unsigned, so that bytes from 0x80 up do not turn negative in the comparisons and shifts.
        unsigned char c = s[i];
        char32_t cp = 0xFFFD;
        // The lead byte's top bits give the length: 0xE2 >> 4 is 14, so three bytes. 0 marks a
        // byte that cannot start a sequence.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) {
            ++i;
        } else {
            // Keeps the lead byte's payload bits; each later byte adds six. C3 A9 gives 3, then (3
            // << 6) | 0x29 = 0xE9.
            cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
            bool ok = true;
            for (size_t k = 1; k < n; ++k) {
                unsigned char d = s[i + k];
                if ((d >> 6) != 2) ok = false;
                cp = (cp << 6) | (d & 0x3F);
            }
            // Smallest code point that needs n bytes, indexed by n. It rejects overlong forms: C0
            // 80 decodes to 0, below 0x80.
            static const char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
            if (!ok || cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
                cp = 0xFFFD;
                // Skips one byte and not n, so the following bytes are read afresh: C3 41 becomes
                // U+FFFD and then "A".
                i += 1;
            } else {
                i += n;
            }
        }
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600, which splits into D83D and DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

// UTF-16 units to UTF-8; a lone surrogate half becomes U+FFFD.
std::string ToUtf8(const std::vector<char16_t>& units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        char32_t cp = units[i];
        // Sorting puts high halves before low ones, so pairs may be split: D83D DE00 D83D DE01
        // sorts to D83D D83D DE00 DE01 and comes out as U+FFFD, U+1F600, U+FFFD.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}

}  // namespace

std::string PromotRequestSigner::GetTimeStamp() { return std::to_string(engine::Time::UtcMilliseconds()); }

std::string PromotRequestSigner::GetSHA1(const std::string& input) {
    std::vector<char16_t> units = ToUtf16(input);
    // Drops U+0020 alone; tabs and line breaks stay in the signed text.
    std::erase(units, u' ');
    std::sort(units.begin(), units.end());
    auto digest = engine::Sha1Hex(ToUtf8(units));
    if (!digest) {
        // The input is left out of the message because it contains the signing secret.
        PromotDebug::LogError("SHA1 Error:the digest failed");
        return "";
    }
    return *digest;
}

std::string PromotRequestSigner::GetSign(const std::string& first, const std::string& second) const {
    return GetSHA1(first + second + settings_.appSecretId + settings_.appKey);
}

std::string PromotRequestSigner::SignedAddress(const std::string& path, const std::string& json,
                                               const std::string& timestamp) const {
    std::string sign = GetSign(json, timestamp);
    return settings_.address + path + "?timestamp=" + timestamp + "&sign=" + sign + "&appkey=" + settings_.appKey;
}

// An address outside the configured server keeps its host and loses just the query. A url shorter
// than the configured address is fine, since compare stops at its end.
std::string PromotRequestSigner::CullURLAddress(const std::string& url) const {
    std::string rest = url.compare(0, settings_.address.size(), settings_.address) == 0
                           ? url.substr(settings_.address.size())
                           : url;
    size_t q = rest.find('?');
    return q == std::string::npos ? rest : rest.substr(0, q);
}

}  // namespace PromotSystem
