// The signed address: the fixed sample values, order and blank independence, and non-ASCII text.
#include <gtest/gtest.h>

#include "engine/net/Digest.h"
#include "promotion/protocol/PromotRequestBodies.h"
#include "promotion/protocol/PromotRequestSigner.h"

using namespace PromotSystem;

namespace {
// Checks how PromotRequestSigner turns a request body into JSON and a signed address.
// SignConnectUrl returns the JSON and fills in the address, whose digest is the one GetSign gives
// for the same JSON and time stamp. GetSHA1 underneath works on sorted characters with blanks
// removed. The settings are fixed, so the digest can be compared with a known value.
PromotServerSettings TestSettings() {
    return {"https://127.0.0.1:1", "0123456789abcdef0123456789abcdef", "fedcba9876543210fedcba9876543210", ""};
}
}  // namespace

TEST(RequestSignerTest, SampleBodySignsToTheKnownDigest) {
    PromotRequestSigner signer(TestSettings());
    PromotRequestBodyGameKey body;
    body.bundle = "com.example.game";
    body.platform = "0";
    std::string url;
    std::string json = signer.SignConnectUrl(url, "/game/promote/enable", body, "1700000000000");
    EXPECT_EQ(json, R"({"bundle":"com.example.game","platform":"0"})");
    const std::string sign = "dcbb3bb0669f1f111ce4d0163c872809bde607e4";
    EXPECT_EQ(url, "https://127.0.0.1:1/game/promote/enable?timestamp=1700000000000&sign=" + sign +
                       "&appkey=0123456789abcdef0123456789abcdef");
    // The keys are swapped and blanks added, yet the digest is the same, because the characters
    // are sorted and blanks dropped before hashing.
    EXPECT_EQ(signer.GetSign(R"({ "platform" : "0", "bundle" : "com.example.game" })", "1700000000000"), sign);
    EXPECT_EQ(signer.CullURLAddress(url), "/game/promote/enable");
}

TEST(RequestSignerTest, DigestDependsOnlyOnTheCharacters) {
    struct Case {
        std::string a, b;
        bool same;
    };
    const std::vector<Case> cases = {
        {"abc", "cba", true},
        {"a b c", "abc", true},
        {"a\tb", "ab", false},  // only U+0020 is dropped
        {"caf\xC3\xA9", "\xC3\xA9" "fac", true},
        {"\xE4\xB8\xAD\xE6\x96\x87", "\xE6\x96\x87\xE4\xB8\xAD", true},
        {"aab", "abb", false},
    };
    // Sorting goes by whole characters, not bytes, so swapping two Chinese characters keeps the
    // digest. Repeats count: "aab" and "abb" differ.
    for (const Case& c : cases) EXPECT_EQ(PromotRequestSigner::GetSHA1(c.a) == PromotRequestSigner::GetSHA1(c.b), c.same) << c.a;
    // Sorted ASCII text digests as plain SHA-1 of the sorted bytes.
    EXPECT_EQ(PromotRequestSigner::GetSHA1("cba"), engine::Sha1Hex("abc").value());
    EXPECT_EQ(engine::Sha1Hex("abc").value(), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(engine::Md5Hex("abc").value(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(RequestSignerTest, BodiesKeepBlanksAndWriteAscii) {
    PromotEventBodyGameInstallStart body;
    body.game_id = "7";
    body.country = "New Zealand";
    // The literal is split because "a" is a hex digit and would otherwise be read as part of the
    // \xA7 escape.
    body.lang = "Fran\xC3\xA7" "ais";
    PromotRequestSigner signer(TestSettings());
    std::string url;
    std::string json = signer.SignConnectUrl(url, "/statistic/game/install", body, "1");
    EXPECT_EQ(json, R"({"game_id":"7","country":"New Zealand","lang":"Fran\u00e7ais"})");
    // The signature covers the escaped JSON exactly as it is returned for sending.
    EXPECT_NE(url.find("&sign=" + signer.GetSign(json, "1") + "&"), std::string::npos);
}
