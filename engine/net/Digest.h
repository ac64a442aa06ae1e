#pragma once
// Message digests by OpenSSL's EVP interface, written as lowercase hexadecimal. Nothing when the
// digest itself fails (the caller decides what an empty digest means).
#include <optional>
#include <string>
#include <string_view>

namespace engine {

std::optional<std::string> Sha1Hex(std::string_view bytes);
std::optional<std::string> Md5Hex(std::string_view bytes);

}  // namespace engine
