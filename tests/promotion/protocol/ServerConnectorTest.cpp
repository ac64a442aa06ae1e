// The promotion client against a local HTTPS server that checks every signature: the fourteen
// operations' paths and bodies, the outcomes and their failure texts, the one-at-a-time flag,
// cancelling, refused certificates and limits, and that no secret reaches the log.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/net/HttpClient.h"
#include "promotion/protocol/ServerConnector.h"
#include "services/hub/DeviceInfo.h"
#include "tests/support/EngineTest.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/ResetPrefs.h"
#include "tests/support/TempDir.h"

using namespace PromotSystem;
using testsupport::HttpsFixture;
using testsupport::HttpsTestServer;

namespace {

// Runs the promotion client's routines on a small component against an HTTPS server started by the
// test, and checks both sides: what the server received and what the callbacks and the log got. A
// test sets the server's answer for a path, starts a routine, runs frames until an Outcome has
// been filled, and then asserts. Settings, the one-at-a-time flag, and HttpClient's limits and
// handover mode are static, so the fixture puts them back around each test. Tests that hold an
// answer back switch the fixed handover off first.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
constexpr const char* kSecret = "fedcba9876543210fedcba9876543210";

// Gives the request routines a component to run on; stopping its coroutines is how a request gets
// cancelled.
class RequestOwner : public engine::MonoBehaviour {
    PR_TYPE(RequestOwner, engine::MonoBehaviour)
};

// What one request reported.
struct Outcome {
    int successes = 0;
    std::vector<std::string> failures;
    std::string code;
    bool explained = false;
    // One request can report twice: a one-at-a-time request that starts while another is open
    // fails with a warning and may still succeed later, which makes 2.
    int Total() const { return successes + static_cast<int>(failures.size()); }
};

}  // namespace

PR_REGISTER(RequestOwner) {}

class ServerConnectorTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        testsupport::ResetPrefs();
        // The device id is also kept in memory, so wiping the preferences alone would carry it
        // over from the test before.
        DeviceInfo::ForgetMemoryId();
        server = std::make_unique<HttpsTestServer>(kKey, kSecret);
        // Server and client share the key and secret so that signatures verify, and the client is
        // given the server's CA file so that its certificate is accepted.
        ServerConnector::SetSettings({server->address(), kKey, kSecret, server->caFile()});
        // A cancelled request leaves this flag set, and the next test's first request would then
        // report an extra failure.
        ServerConnector::set_inActioning(false);
        // With the fixed handover an answer arrives in the frame after the request starts, which
        // makes frame counts repeatable.
        engine::HttpClient::SetFixedFrameHandover(true);
        owner = engine::GameObject::Create("promot")->AddComponent<RequestOwner>();
        Frames(1);
    }
    void TearDown() override {
        // Undoes what single tests change on the client, also when such a test stopped early at a
        // failed ASSERT.
        engine::HttpClient::SetFixedFrameHandover(true);
        engine::HttpClient::SetLimitsForTests(0, 0, 0);
        ServerConnector::set_inActioning(false);
        server.reset();
        EngineTest::TearDown();
    }

    template <class R>
    SuccessCallback<R> Success(std::shared_ptr<Outcome> o) {
        // The callback shares ownership of the outcome, so a late answer still has somewhere to
        // write. The explained flag is read inside the callback to show that the client explained
        // the answer before handing it over.
        return [o](R& r) {
            ++o->successes;
            o->code = r.code;
            o->explained = r.ExplainedValueFlag();
        };
    }
    static FailCallback Fail(std::shared_ptr<Outcome> o) {
        return [o](const std::string& text) { o->failures.push_back(text); };
    }
    // Frames until `done`, sleeping a little between them while answers are held; bounded.
    void PumpUntil(const std::function<bool()>& done, int maxFrames = 1500) {
        // The sleeps alone add up to 7.5 seconds at the default bound (1500 times 5 ms). Running
        // out is not reported here, so the caller has to assert what it waited for.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    std::shared_ptr<Outcome> Flag() {
        auto o = std::make_shared<Outcome>();
        // The request function returns a routine, and the call at the end of the expression makes
        // the coroutine from it. The warning about an open request comes during this start, so the
        // outcome may already hold a failure on return.
        owner->StartCoroutine(ServerConnector::RequestGamePromotFlag(
            "com.example.game", "0", Success<PromotResponseBodyPromotFlag>(o), Fail(o))());
        return o;
    }

    std::unique_ptr<HttpsTestServer> server;
    RequestOwner* owner = nullptr;
};

TEST_F(ServerConnectorTest, OperationsReachTheirPathsWithTheirKeys) {
    using Kinds = std::vector<std::pair<std::string, char>>;  // key, 's' string or 'a' array
    // The keys are listed in the order in which they must appear in the body, because they are
    // compared as a sequence.
    struct Case {
        RequestRoutine routine;
        std::string path;
        Kinds keys;
    };
    // The cases share one outcome, so its total counts finished requests across the whole table.
    auto o = std::make_shared<Outcome>();
    auto base = Success<PromotResponseBodyBaseMessage>(o);
    auto fail = Fail(o);
    std::vector<PromotResourceType> types = {PromotResourceType::Icon, PromotResourceType::ShortVideo};
    PromotEventBodyPromotIDs ids;
    ids.game_id = "g1";
    ids.resource_ids = {"r1", "r2"};
    const std::string lang = "Fran\xC3\xA7" "ais \xE4\xB8\xAD\xE6\x96\x87";
    // Building a case starts nothing; the table holds routines that are run one by one below. The
    // page is passed as the number 2 but expected in the body as a string.
    std::vector<Case> cases = {
        {ServerConnector::RequestGamePromotFlag("com.example.game", "0", Success<PromotResponseBodyPromotFlag>(o), fail),
         "/game/promote/enable", {{"bundle", 's'}, {"platform", 's'}}},
        {ServerConnector::RequestPromotGameList("b", "0", types, Success<PromotResponseBodyOnPromotGames>(o), fail),
         "/game/promote/active/list", {{"bundle", 's'}, {"platform", 's'}, {"resource_type", 'a'}}},
        {ServerConnector::RequestUnPromotGameList("b", "0", 2, types, Success<PromotResponseBodyUnPromotGames>(o), fail),
         "/game/promote/inactive/list", {{"bundle", 's'}, {"platform", 's'}, {"resource_type", 'a'}, {"page", 's'}}},
        {ServerConnector::RequestGamePromotResources({PromotRequestBodyGameIDResourceType("g1", types)},
                                                     Success<PromotResponseBodyPromotResources>(o), fail),
         "/game/resource/list", {{"game_ids", 'a'}}},
        {ServerConnector::RequestGameBroadcastList("g1", lang, Success<PromotResponseBodyGameBroadcasts>(o), fail),
         "/game/broadcast", {{"game_id", 's'}, {"lang", 's'}}},
        {ServerConnector::SendDisplayedEvenst({ids}, base, fail), "/statistic/resource/show",
         {{"device_id", 's'}, {"info", 'a'}}},
        {ServerConnector::SendClickEvenst({ids}, base, fail), "/statistic/resource/click", {{"device_id", 's'}, {"info", 'a'}}},
        {ServerConnector::SendGameStartEvent("b", "0", base, fail), "/statistic/game/start",
         {{"bundle", 's'}, {"platform", 's'}, {"device_id", 's'}}},
        {ServerConnector::SendGameInstalledEvent("g1", "New Zealand", lang, base, fail), "/statistic/game/install",
         {{"game_id", 's'}, {"country", 's'}, {"lang", 's'}}},
        {ServerConnector::SendGameInnerInstallOtherEvent("g1", "a", "g2", "b", base, fail), "/statistic/game/innerinstall",
         {{"game_id", 's'}, {"promot_account_id", 's'}, {"promot_game_id", 's'}, {"promot_broadcast_id", 's'}}},
        {ServerConnector::SendGameInnerFirstClickEvent("g1", "a", "g2", "b", base, fail), "/statistic/game/innerfirstclick",
         {{"game_id", 's'}, {"promot_account_id", 's'}, {"promot_game_id", 's'}, {"promot_broadcast_id", 's'}}},
        {ServerConnector::SendGameInnerEachClickEvent("g1", "a", "g2", "b", base, fail), "/statistic/game/inneratclick",
         {{"game_id", 's'}, {"promot_account_id", 's'}, {"promot_game_id", 's'}, {"promot_broadcast_id", 's'}}},
        {ServerConnector::SendBroadcastDisplayEvent("g1", "b1", base, fail), "/statistic/game/broadcast/show",
         {{"game_id", 's'}, {"promot_broadcast_id", 's'}}},
        {ServerConnector::SendGameFavoriteTagEventEvent("g1", {"t1", "t2"}, base, fail), "/statistic/game/favorite",
         {{"game_id", 's'}, {"tags", 'a'}}},
    };
    EXPECT_TRUE(server->Requests().empty());  // nothing goes out before a routine starts
    // One after another, so a loaded machine's connection limits play no part.
    for (size_t i = 0; i < cases.size(); ++i) {
        owner->StartCoroutine(cases[i].routine());
        // Waits for the total to reach i + 1, so one request has ended before the next begins.
        PumpUntil([&] { return o->Total() == static_cast<int>(i) + 1; });
    }
    EXPECT_EQ(o->successes, static_cast<int>(cases.size()));
    // front() is evaluated only when the check fails, and then the list is not empty.
    EXPECT_TRUE(o->failures.empty()) << o->failures.front();
    EXPECT_TRUE(o->explained);

    auto requests = server->Requests();
    ASSERT_EQ(requests.size(), cases.size());
    for (const Case& c : cases) {
        auto it = std::find_if(requests.begin(), requests.end(), [&](const auto& r) { return r.path == c.path; });
        ASSERT_NE(it, requests.end()) << c.path;
        EXPECT_TRUE(it->signatureVerified) << c.path;
        // A position of 0 means the query begins with the time stamp.
        EXPECT_EQ(it->query.find("timestamp="), 0u) << c.path;
        // With an Expect header a client may wait for an interim answer before it sends the body;
        // the requests go out without one, and without a content type.
        EXPECT_EQ(it->headers.count("Expect"), 0u) << c.path;
        EXPECT_EQ(it->headers.count("Content-Type"), 0u) << c.path;
        // The ordered form keeps the body's own key order, so a changed order fails the comparison
        // with the expected keys.
        auto body = nlohmann::ordered_json::parse(it->body);
        Kinds got;
        for (const auto& [k, v] : body.items()) got.emplace_back(k, v.is_array() ? 'a' : v.is_string() ? 's' : '?');
        EXPECT_EQ(got, c.keys) << c.path;
        for (unsigned char ch : it->body) EXPECT_LT(ch, 0x80) << c.path;  // non-ASCII travels as \u escapes
    }
    auto lists = std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r.path == "/game/resource/list"; });
    // Resource types travel as strings holding their enum numbers: Icon is "0" and ShortVideo is
    // "4".
    EXPECT_EQ(lists->body, R"({"game_ids":[{"game_id":"g1","resource_type":["0","4"]}]})");
    auto install = std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r.path == "/statistic/game/install"; });
    // Blanks are left out for the signature only; the body that is sent keeps them.
    EXPECT_NE(install->body.find("\"New Zealand\""), std::string::npos);
    EXPECT_EQ(nlohmann::json::parse(install->body)["lang"], lang);
    auto start = std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r.path == "/statistic/game/start"; });
    EXPECT_EQ(nlohmann::json::parse(start->body)["device_id"], DeviceInfo::GetUniqueIdentifier());
}

TEST_F(ServerConnectorTest, OutcomesAndTheirFailureTexts) {
    const std::string html = "<html><body>Gateway</body></html>";
    struct Case {
        HttpsFixture fixture;
        bool success;
        std::string failure;  // exact, or a prefix when `prefix`
        bool prefix;
    };
    // The last row has the server close the connection. Its error wording comes from the
    // transport, so only the beginning is compared.
    const std::vector<Case> cases = {
        {{200, R"({"code":"0000"})"}, true, "", false},
        {{200, R"({"code":"2001","msg":"off"})"}, false, R"( www.Text {"code":"2001","msg":"off"})", false},
        {{200, html, "text/html"}, false, " www.Text " + html, false},
        {{500, R"({"err":1})"}, false, R"(www.Error:HTTP/1.1 500 Internal Server Error www.Text {"err":1})", false},
        {{403, "no"}, false, "www.Error:HTTP/1.1 403 Forbidden www.Text no", false},
        {{200, R"({"code":"0000"})", "application/json", true}, false, "www.Error:", true},
    };
    for (const Case& c : cases) {
        server->SetFixture("/game/promote/enable", c.fixture);
        log.Clear();
        auto o = Flag();
        PumpUntil([&] { return o->Total() > 0; });
        ASSERT_EQ(o->Total(), 1) << c.fixture.body;
        EXPECT_EQ(o->successes, c.success ? 1 : 0) << c.fixture.body;
        if (!c.success) {
            ASSERT_EQ(o->failures.size(), 1u);
            if (c.prefix) {
                EXPECT_EQ(o->failures[0].rfind(c.failure, 0), 0u) << o->failures[0];
                EXPECT_NE(o->failures[0].find(" www.Text "), std::string::npos);
            } else {
                EXPECT_EQ(o->failures[0], c.failure);
            }
        } else {
            EXPECT_EQ(o->code, "0000");
            EXPECT_TRUE(o->explained);
        }
        // This block is logged for answers that arrived with status 200 and were still refused,
        // which are the second and third rows. HTTP errors and the closed connection do not
        // produce it.
        EXPECT_EQ(log.HasContaining("Fail Request:\n json:({\"bundle\":\"com.example.game\",\"platform\":\"0\"}). "
                                    "\nignoreSSLCertificate:(False). \n error:(). \n Text:("),
                  !c.success && c.fixture.status == 200 && !c.fixture.closeConnection)
            << c.fixture.body;
        // The flag is down again after success and failure alike.
        EXPECT_FALSE(ServerConnector::inActioning());
    }
    // A refused connection (nothing listens on the port any more).
    std::string address = server->address();
    // The address was copied first, because it is still needed once the server is gone.
    server.reset();
    ServerConnector::SetSettings({address, kKey, kSecret, ""});
    auto o = Flag();
    PumpUntil([&] { return o->Total() > 0; });
    ASSERT_EQ(o->failures.size(), 1u);
    EXPECT_EQ(o->failures[0].rfind("www.Error:", 0), 0u);
    // The compared text is just the two labels, so being longer means that there is an actual
    // error or answer text with them.
    EXPECT_GT(o->failures[0].size(), std::string("www.Error: www.Text ").size());
    EXPECT_NE(o->failures[0].find(" www.Text "), std::string::npos);
}

// An exception from a callback must not escape into the frame loop. It is logged with the
// shortened address, and the request still ends and clears the one-at-a-time flag.
TEST_F(ServerConnectorTest, ThrowingCallbacksAreLoggedAndEndTheRequest) {
    auto fails = std::make_shared<int>(0);
    owner->StartCoroutine(ServerConnector::RequestGamePromotFlag(
        "b", "0", [](PromotResponseBodyPromotFlag&) { throw std::runtime_error("success boom"); },
        [fails](const std::string&) { ++*fails; })());
    PumpUntil([&] { return log.HasContaining("success boom"); });
    EXPECT_TRUE(log.HasContaining(
        "PromotSystem:\tServerConnector.End Connect. cullUrl:(/game/promote/enable) success callback Error:\nsuccess boom"));
    // A success callback that throws does not turn the request into a failure, so the fail
    // callback is not called as well.
    EXPECT_EQ(*fails, 0);

    server->SetFixture("/game/promote/enable", {200, R"({"code":"2001"})"});
    // The success callback can be null here because the code "2001" leads to the fail callback.
    owner->StartCoroutine(ServerConnector::RequestGamePromotFlag(
        "b", "0", nullptr, [](const std::string&) { throw std::runtime_error("fail boom"); })());
    PumpUntil([&] { return log.HasContaining("fail boom"); });
    EXPECT_TRUE(log.HasContaining("PromotSystem:\tConnect cullUrl:(/game/promote/enable), Exception:fail boom"));
    EXPECT_FALSE(ServerConnector::inActioning());
}

TEST_F(ServerConnectorTest, OneAtATimeRequestsWarnAndStillReport) {
    // The fixed handover expects an answer in the next frame, which does not fit answers that the
    // server holds back.
    engine::HttpClient::SetFixedFrameHandover(false);
    // A held flag request, then a second one: "Wait For Last One Request" inside the start call.
    server->SetFixture("/game/promote/enable", {200, R"({"code":"0000"})", "application/json", false, true});
    auto first = Flag();
    // Waits until the server really has the first request, so the second is sure to overlap with
    // it.
    PumpUntil([&] { return server->HeldCount("/game/promote/enable") == 1; });
    EXPECT_TRUE(ServerConnector::inActioning());
    auto second = Flag();
    // No frame has run since the start, so the warning must have come from within the start call.
    EXPECT_EQ(second->failures, (std::vector<std::string>{"Wait For Last One Request"}));
    PumpUntil([&] { return server->HeldCount("/game/promote/enable") == 2; });  // it was sent all the same
    server->Release("/game/promote/enable");
    // The second request ends with a total of 2: the warning and then its own success.
    PumpUntil([&] { return first->Total() == 1 && second->Total() == 2; });
    EXPECT_EQ(first->successes, 1);
    EXPECT_EQ(second->successes, 1);
    EXPECT_FALSE(ServerConnector::inActioning());

    // A held inactive list and a flag request that finishes first: the first to end clears it.
    server->SetFixture("/game/promote/enable", {200, R"({"code":"0000"})"});
    server->SetFixture("/game/promote/inactive/list", {200, R"({"code":"0000"})", "application/json", false, true});
    auto list = std::make_shared<Outcome>();
    owner->StartCoroutine(ServerConnector::RequestUnPromotGameList("b", "0", 1, {}, Success<PromotResponseBodyUnPromotGames>(list),
                                                                   Fail(list))());
    // The list request must be open before the flag request starts; otherwise there would be no
    // warning to check.
    PumpUntil([&] { return server->HeldCount("/game/promote/inactive/list") == 1; });
    auto flag = Flag();
    EXPECT_EQ(flag->failures, (std::vector<std::string>{"Wait For Last One Request"}));
    PumpUntil([&] { return flag->successes == 1; });
    // The flag is one shared boolean, not a count of open requests. The end of the flag request
    // clears it while the list request, with a total of 0, is still waiting.
    EXPECT_FALSE(ServerConnector::inActioning());
    EXPECT_EQ(list->Total(), 0);
    server->Release("/game/promote/inactive/list");
    PumpUntil([&] { return list->Total() == 1; });
    EXPECT_EQ(list->successes, 1);
}

// A cancelled request reports neither success nor failure. Code that waits for a callback has to
// allow for that when the owner is stopped.
TEST_F(ServerConnectorTest, StoppingTheOwnerCancelsWithNoCallback) {
    engine::HttpClient::SetFixedFrameHandover(false);
    server->SetFixture("/game/promote/enable", {200, R"({"code":"0000"})", "application/json", false, true});
    auto o = Flag();
    PumpUntil([&] { return server->HeldCount("/game/promote/enable") == 1; });
    // Stopped while the server still holds the answer, so the cancel hits a request that is under
    // way.
    owner->StopAllCoroutines();
    server->Release("/game/promote/enable");
    PumpUntil([&] { return server->HeldCount("/game/promote/enable") == 0; });
    // Further frames give a late answer the chance to reach a callback before the check that none
    // was called.
    Frames(30);
    EXPECT_EQ(o->Total(), 0);
    // The stopped routine does not get to the step that clears the flag, so it stays set until a
    // later request ends.
    EXPECT_TRUE(ServerConnector::inActioning());
    // The next one-at-a-time request warns, is sent, and clears the flag when it ends.
    server->SetFixture("/game/promote/enable", {200, R"({"code":"0000"})"});
    auto next = Flag();
    EXPECT_EQ(next->failures, (std::vector<std::string>{"Wait For Last One Request"}));
    PumpUntil([&] { return next->successes == 1; });
    EXPECT_FALSE(ServerConnector::inActioning());
}

TEST_F(ServerConnectorTest, RefusedCertificatesLimitsAndStallsAreTransportFailures) {
    struct Case {
        testsupport::TestCertificate certificate;
        bool trustCa;
    };
    const std::vector<Case> certs = {
        {testsupport::TestCertificate::Trusted, false},    // our CA not given: the system store refuses it
        {testsupport::TestCertificate::Untrusted, true},   // signed by a CA nobody trusts
        {testsupport::TestCertificate::WrongHost, true},   // trusted CA, another host's name
    };
    for (const Case& c : certs) {
        // Each certificate gets its own server with the right key and secret, so the certificate
        // or the missing CA file is the one thing that can go wrong.
        HttpsTestServer other(kKey, kSecret, c.certificate);
        ServerConnector::SetSettings({other.address(), kKey, kSecret, c.trustCa ? other.caFile() : ""});
        auto o = Flag();
        PumpUntil([&] { return o->Total() > 0; });
        ASSERT_EQ(o->failures.size(), 1u);
        EXPECT_EQ(o->failures[0].rfind("www.Error:", 0), 0u) << o->failures[0];
        // The connection is refused before any HTTP is sent, so the server sees no request.
        EXPECT_TRUE(other.Requests().empty());
    }
    // The servers from the loop are gone, so the settings return to the fixture's own server.
    ServerConnector::SetSettings({server->address(), kKey, kSecret, server->caFile()});

    engine::HttpClient::SetLimitsForTests(1024, 5000, 5000);
    // The answer is valid JSON with the success code, so its size is the sole reason to fail: 4096
    // filler characters against a limit of 1024 bytes.
    server->SetFixture("/game/promote/enable", {200, R"({"code":"0000","msg":")" + std::string(4096, 'x') + "\"}"});
    auto big = Flag();
    PumpUntil([&] { return big->Total() > 0; });
    ASSERT_EQ(big->failures.size(), 1u);
    EXPECT_EQ(big->failures[0].rfind("www.Error:the answer is over the limit of 1024 bytes", 0), 0u) << big->failures[0];

    engine::HttpClient::SetFixedFrameHandover(false);
    server->SetFixture("/game/promote/enable", {200, R"({"code":"0000"})", "application/json", false, true});
    auto stalled = Flag();
    // The answer is not released before the failure is checked, so the client itself has to give
    // up, and within the time that PumpUntil allows.
    PumpUntil([&] { return stalled->Total() > 0; });
    ASSERT_EQ(stalled->failures.size(), 1u);
    EXPECT_EQ(stalled->failures[0].rfind("www.Error:", 0), 0u);
    // Lets the held answer go before TearDown takes the server down.
    server->Release("/game/promote/enable");
}

TEST_F(ServerConnectorTest, NoSecretOrDeviceIdReachesTheLog) {
    // Taken up front so that the log can be searched for the very id that the requests send.
    const std::string deviceId = DeviceInfo::GetUniqueIdentifier();
    // Uses the game start event because its body carries the device id. The runs go through a
    // refused code, an unreadable body, an HTTP error, a closed connection and a success, since
    // these paths log different things.
    auto run = [&](HttpsFixture fixture) {
        server->SetFixture("/statistic/game/start", fixture);
        auto o = std::make_shared<Outcome>();
        owner->StartCoroutine(
            ServerConnector::SendGameStartEvent("b", "0", Success<PromotResponseBodyBaseMessage>(o), Fail(o))());
        PumpUntil([&] { return o->Total() > 0; });
        EXPECT_EQ(o->Total(), 1);
    };
    // Switched on so that the plain debug lines are written and searched too.
    PromotDebug::SetDebug(true);
    run({200, R"({"code":"2001"})"});
    // Shows that the body is logged, with the id masked. Without this the searches below could
    // pass on a log that had no request in it.
    EXPECT_TRUE(log.HasContaining(R"(json:({"bundle":"b","platform":"0","device_id":"***"}))"));
    run({200, "<html>"});
    run({500, "oops"});
    run({200, R"({"code":"0000"})", "application/json", true});
    run({200, R"({"code":"0000"})"});
    auto wrongKey = std::make_shared<Outcome>();
    // Only the key differs from what the server expects, so the refusal comes back as an ordinary
    // answer with a code.
    ServerConnector::SetSettings({server->address(), "ffffffffffffffffffffffffffffffff", kSecret, server->caFile()});
    owner->StartCoroutine(ServerConnector::SendGameStartEvent("b", "0", Success<PromotResponseBodyBaseMessage>(wrongKey),
                                                              Fail(wrongKey))());
    PumpUntil([&] { return wrongKey->Total() > 0; });
    ASSERT_EQ(wrongKey->failures.size(), 1u);  // the server refuses a wrong key with its own code
    EXPECT_NE(wrongKey->failures[0].find("1001"), std::string::npos);
    PromotDebug::SetDebug(false);
    // The log is not cleared during this test, so the search covers the lines of all six requests.
    for (const std::string& line : log.Texts()) {
        EXPECT_EQ(line.find(kKey), std::string::npos) << line;
        EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
        EXPECT_EQ(line.find(deviceId), std::string::npos) << line;
        // "sign=" in a line would mean that a full signed address had been written.
        EXPECT_EQ(line.find("sign="), std::string::npos) << line;
    }
}

TEST_F(ServerConnectorTest, MediaByGetAndServerRequestsOnlyOverHttps) {
    // The length is given because the data begins with a zero byte; without it the string would
    // end there and be empty. The two escapes and "video" make 7 bytes.
    server->SetMedia("/media/clip.mp4", std::string("\x00\x01video", 7));
    // Goes to HttpClient directly, without a routine, so the test has to call Poll itself until
    // the request is done.
    auto media = engine::HttpClient::Instance().Get(server->address() + "/media/clip.mp4",
                                                    {engine::HttpRequestKind::Media, server->caFile()});
    PumpUntil([&] { return media->Poll(); });
    ASSERT_TRUE(media->isDone());
    EXPECT_EQ(media->error(), "");
    EXPECT_EQ(media->text(), std::string("\x00\x01video", 7));
    auto missing = engine::HttpClient::Instance().Get(server->address() + "/media/none.mp4",
                                                      {engine::HttpRequestKind::Media, server->caFile()});
    PumpUntil([&] { return missing->Poll(); });
    EXPECT_EQ(missing->error(), "HTTP/1.1 404 Not Found");
    auto plain = engine::HttpClient::Instance().Post("http://127.0.0.1:" + std::to_string(server->port()) + "/x", "{}");
    PumpUntil([&] { return plain->Poll(); });
    // A server request to a plain http address must end in an error.
    EXPECT_FALSE(plain->error().empty());
    // Just the two media requests are counted; the plain one did not show up at the server.
    EXPECT_TRUE(server->Requests().size() == 2u);
}

TEST_F(ServerConnectorTest, UnderTheVirtualClockAnswersArriveInTheNextFrame) {
    // The same requests give the same frames and the same lines, run after run.
    auto runOnce = [&] {
        // A refused code is used so that every round also writes log lines to compare.
        server->SetFixture("/game/promote/enable", {200, R"({"code":"2001"})"});
        log.Clear();
        std::vector<int> arrivals;
        for (int i = 0; i < 3; ++i) {
            auto o = Flag();
            // The answer must not arrive inside the start call; the first frame after it is the
            // earliest.
            EXPECT_EQ(o->Total(), 0);
            int frames = 0;
            // The bound of 10 keeps a missing answer from hanging the test; the count of 10 then
            // fails the comparison with 1.
            while (o->Total() == 0 && frames < 10) {
                Frames(1);
                ++frames;
            }
            arrivals.push_back(frames);
        }
        return std::make_pair(arrivals, log.Texts());
    };
    auto first = runOnce();
    auto second = runOnce();
    EXPECT_EQ(first.first, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(first.first, second.first);
    ASSERT_EQ(first.second.size(), second.second.size());
    for (size_t i = 0; i < first.second.size(); ++i) {
        // Lines differ only in the time stamp.
        auto cut = [](const std::string& s) { return s.substr(0, s.rfind(" -> Time:")); };
        EXPECT_EQ(cut(first.second[i]), cut(second.second[i]));
    }
}

// The server as a program on a fixture folder, as a developer runs the game against it.
TEST_F(ServerConnectorTest, FixtureFolderProgramAnswersSignedRequests) {
    testsupport::TempDir fixtures("promot-fixtures");
    std::filesystem::create_directories(fixtures.path() / "game/promote");
    // The file's place in the folder is the request path with ".json" added.
    std::ofstream(fixtures.path() / "game/promote/enable.json") << R"({"code":"0000","enable_promote_other":"on"})";

    // Everything the child needs is made before fork: it only redirects and executes.
    std::string keyVar = std::string("PROMOT_APP_KEY=") + kKey;
    std::string secretVar = std::string("PROMOT_APP_SECRET_ID=") + kSecret;
    // This replaces the child's whole environment, so the program gets the key and the secret and
    // inherits no other variables.
    char* env[] = {keyVar.data(), secretVar.data(), nullptr};
    std::string dir = fixtures.path().string();
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Puts the pipe's write end in place of standard output, so what the program prints
        // reaches the test.
        dup2(out[1], 1);
        close(out[0]);
        execle(PROMOT_TEST_SERVER, PROMOT_TEST_SERVER, dir.c_str(), static_cast<char*>(nullptr), env);
        // Reached only if the program could not be started. _exit skips the exit handlers and
        // buffered output that the child copied from the test process.
        _exit(127);
    }
    // The parent must give up its own write end; otherwise read would see no end of file if the
    // child died early.
    close(out[1]);
    // Two lines: "address: ..." and "caFile: ...", read within a bounded time.
    std::string text;
    char buf[512];
    // Bounded at 100 waits of 100 ms, so about 10 seconds, in case the program prints nothing. The
    // address and the CA file are complete once two line ends have arrived.
    for (int tries = 0; tries < 100 && std::count(text.begin(), text.end(), '\n') < 2; ++tries) {
        pollfd p{out[0], POLLIN, 0};
        // poll also reports a closed pipe; read then returns 0 and the loop ends.
        if (poll(&p, 1, 100) > 0) {
            ssize_t n = read(out[0], buf, sizeof buf);
            if (n <= 0) break;
            text.append(buf, static_cast<size_t>(n));
        }
    }
    close(out[0]);
    // Picks the text after "name: " up to the line end, or an empty string if the name is absent.
    // For "address" it skips 7 characters plus 2 for the colon and blank.
    auto value = [&](const std::string& name) {
        size_t at = text.find(name + ": ");
        if (at == std::string::npos) return std::string();
        at += name.size() + 2;
        return text.substr(at, text.find('\n', at) - at);
    };
    std::string address = value("address"), caFile = value("caFile");
    EXPECT_EQ(address.rfind("https://127.0.0.1:", 0), 0u) << text;
    // The program gets the key and the secret through its environment and must not print either.
    EXPECT_EQ(text.find(kKey), std::string::npos);
    EXPECT_EQ(text.find(kSecret), std::string::npos);

    ServerConnector::SetSettings({address, kKey, kSecret, caFile});
    // Kept apart from the outcome, which has no place for a field that belongs to this answer
    // alone.
    auto on = std::make_shared<bool>(false);
    auto o = std::make_shared<Outcome>();
    owner->StartCoroutine(ServerConnector::RequestGamePromotFlag(
        "b", "0", [o, on](PromotResponseBodyPromotFlag& r) { ++o->successes; *on = r.enable_promote_other; }, Fail(o))());
    PumpUntil([&] { return o->Total() > 0; });
    EXPECT_EQ(o->successes, 1);
    // The text "on" in the fixture reads as true.
    EXPECT_TRUE(*on);
    kill(pid, SIGTERM);
    int status = 0;
    // Collects the child so that no zombie process is left, and fetches the status checked below.
    waitpid(pid, &status, 0);
    // The program has to handle SIGTERM and leave with 0. Being killed by the signal would make
    // WIFEXITED false.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
