/*
 * Runs a byte string through an OpenSSL digest and spells the result as hexadecimal; both public
 * functions differ only in the algorithm they pass to DigestHex.
 */
#include "engine/net/Digest.h"

#include <openssl/evp.h>

#include <memory>

namespace engine {
namespace {

std::optional<std::string> DigestHex(const EVP_MD* md, std::string_view bytes) {
    // Frees the context on each return path.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!ctx || !md) return std::nullopt;
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_DigestInit_ex(ctx.get(), md, nullptr) != 1 || EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(ctx.get(), out, &len) != 1)
        return std::nullopt;
    static const char* kHex = "0123456789abcdef";
    std::string hex;
    hex.reserve(len * 2);
    for (unsigned int i = 0; i < len; ++i) {
        // High half first, so the byte 0xAF becomes "af".
        hex.push_back(kHex[out[i] >> 4]);
        hex.push_back(kHex[out[i] & 15]);
    }
    return hex;
}

}  // namespace

std::optional<std::string> Sha1Hex(std::string_view bytes) { return DigestHex(EVP_sha1(), bytes); }
std::optional<std::string> Md5Hex(std::string_view bytes) { return DigestHex(EVP_md5(), bytes); }

}  // namespace engine
