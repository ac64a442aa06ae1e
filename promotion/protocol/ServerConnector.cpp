/*
 * Fills the request body of each promotion operation and hands it to ConnectAPI with its path, the
 * record type of the answer and the choice whether it counts as one at a time. The body is
 * complete when the operation returns its factory, but the server settings are read only when the
 * routine runs. Those settings live in one shared optional, loaded on first need. The reporting
 * helpers here are called from the routine template in the header: they turn its outcomes into
 * failure texts and log lines and keep the shared in-progress flag right.
 */
#include "promotion/protocol/ServerConnector.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "framework/ports/ServiceSettings.h"
#include "services/hub/DeviceInfo.h"

namespace PromotSystem {
namespace {
// Empty means that no settings have been given or loaded yet. As a static inside a function it is
// created on first use, so code that runs during start-up does not depend on the order in which
// globals are built.
std::optional<PromotServerSettings>& Settings() {
    static std::optional<PromotServerSettings> settings;
    return settings;
}

using Base = PromotResponseBodyBaseMessage;

// The three inner install and click events send this same body and differ only in their path. All
// four parameters are strings, so the compiler will not notice two of them swapped: the order is
// own game, account, promoted game, broadcast.
PromotEventBodyGameInnerInstallClick InnerClick(const std::string& game_id, const std::string& account,
                                                const std::string& game, const std::string& broadcast) {
    PromotEventBodyGameInnerInstallClick b;
    b.game_id = game_id;
    b.promot_account_id = account;
    b.promot_game_id = game;
    b.promot_broadcast_id = broadcast;
    return b;
}

// Body of the flag request; the other requests with a bundle and a platform fill body types of
// their own.
PromotRequestBodyGameKey GameKey(const std::string& bundle, const std::string& platform) {
    PromotRequestBodyGameKey k;
    k.bundle = bundle;
    k.platform = platform;
    return k;
}
}  // namespace

// Settings given here before the first request keep the service settings from being loaded at all.
// Given later, they replace the stored values, and a reference obtained earlier from settings()
// then shows the new ones.
void ServerConnector::SetSettings(PromotServerSettings settings) { Settings() = std::move(settings); }

// The four values are matched by position, so their order must follow the declaration of
// PromotServerSettings. Two swapped strings would still compile.
void ServerConnector::UseServiceSettings(const ServiceSettings& s) {
    SetSettings({s.promotionAddress, s.promotionAppKey, s.promotionAppSecretId, s.promotionCaFile});
}

// Loads once and then returns the stored object. There is no lock around the test and the load, so
// the first use must not happen on two threads at once.
const PromotServerSettings& ServerConnector::settings() {
    if (!Settings()) UseServiceSettings(ServiceSettings::Load());
    return *Settings();
}

// Used for log lines only; the request itself is sent with the unmasked text.
std::string ServerConnector::MaskedBody(const std::string& json) {
    // With exceptions switched off, a text that is not JSON gives a discarded value instead of a
    // throw, and is then returned unchanged. The ordered type keeps the keys in the order of the
    // body, so the log line can be compared with what was sent.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(json, nullptr, false);
    // Only a key at the top level is looked for. An array, a plain value or an object without
    // device_id comes back exactly as it was given, without being written anew.
    if (j.is_discarded() || !j.is_object() || !j.contains("device_id")) return json;
    j["device_id"] = "***";
    // Written on one line with non-ASCII characters escaped. The replace handler puts a substitute
    // character for invalid UTF-8, where the default handler would throw in the middle of
    // reporting an error.
    return j.dump(-1, ' ', true, nlohmann::ordered_json::error_handler_t::replace);
}

// ConnectRoutine calls this before its own try block and before the request is posted. A callback
// that throws is therefore caught and logged here; otherwise its exception would leave the routine
// and the request would not be sent.
void ServerConnector::CallFail(const FailCallback& fail, const std::string& text, const std::string& logUrl) {
    try {
        if (fail) fail(text);
    } catch (const std::exception& e) {
        LogConnectError(logUrl, e.what());
    } catch (...) {
        LogConnectError(logUrl, "unknown exception");
    }
}

void ServerConnector::ReportTransferFailure(const engine::HttpRequest& request, const FailCallback& fail,
                                            bool checkActioning) {
    // Cleared before the callback runs, so that a callback which starts the next checked request
    // does not find the flag still set by this one.
    if (checkActioning) inActioning_ = false;
    if (fail) fail("www.Error:" + request.error() + " www.Text " + request.text());
}

// Serves both an answer that cannot be read and a readable one whose code is not "0000". It takes
// no checkActioning because ConnectRoutine has already cleared the flag by then. The log line gets
// the masked body, the callback only the answer text.
void ServerConnector::ReportUnreadable(const std::string& json, const engine::HttpRequest& request,
                                       const FailCallback& fail) {
    PromotDebug::LogError(fmt::format("Fail Request:\n json:({}). \nignoreSSLCertificate:({}). \n error:({}). \n Text:({})\n",
                                      MaskedBody(json), "False", request.error(), request.text()));
    if (fail) fail(" www.Text " + request.text());
}

// Also receives exceptions from ExplainValues, which runs in the same try block. The failure
// callback is not called in this case, as the server did accept the request.
void ServerConnector::LogSuccessCallbackError(const std::string& logUrl, const std::string& message) {
    PromotDebug::LogError(fmt::format("ServerConnector.End Connect. cullUrl:({}) success callback Error:\n{}", logUrl, message));
}

// Shared by CallFail and by the outer handlers of ConnectRoutine. It takes the shortened address,
// so pass logUrl here and not the signed url.
void ServerConnector::LogConnectError(const std::string& logUrl, const std::string& message) {
    PromotDebug::LogError("Connect cullUrl:(" + logUrl + "), Exception:" + message);
}

RequestRoutine ServerConnector::RequestGamePromotFlag(const std::string& bundle, const std::string& platform,
                                                      SuccessCallback<PromotResponseBodyPromotFlag> successCallback,
                                                      FailCallback failCallback) {
    // The final true makes this a checked request. It shares a single flag with
    // RequestUnPromotGameList, so each of the two also reports a wait while the other is under
    // way.
    return ConnectAPI<PromotResponseBodyPromotFlag>(getGamePromotFlagAPI, GameKey(bundle, platform),
                                                    std::move(successCallback), std::move(failCallback), true);
}

RequestRoutine ServerConnector::RequestPromotGameList(const std::string& bundle, const std::string& platform,
                                                      const std::vector<PromotResourceType>& resource_type,
                                                      SuccessCallback<PromotResponseBodyOnPromotGames> successCallback,
                                                      FailCallback failCallback) {
    PromotRequestBodyResourceType body;
    body.bundle = bundle;
    body.platform = platform;
    body.resource_type = JsonCustom::EnumIntToString(resource_type);
    // Not checked: this list can be requested while a flag or inactive-list request is running,
    // and neither affects the other.
    return ConnectAPI<PromotResponseBodyOnPromotGames>(getPromotGameListAPI, body, std::move(successCallback),
                                                       std::move(failCallback), false);
}

RequestRoutine ServerConnector::RequestUnPromotGameList(const std::string& bundle, const std::string& platform, int page,
                                                        const std::vector<PromotResourceType>& resource_type,
                                                        SuccessCallback<PromotResponseBodyUnPromotGames> successCallback,
                                                        FailCallback failCallback) {
    PromotRequestBodyResourceTypeAndPage body;
    body.bundle = bundle;
    body.platform = platform;
    body.resource_type = JsonCustom::EnumIntToString(resource_type);
    // The page goes out as text, 2 as "2". Its range is not tested here, so zero and negative
    // numbers are sent as they are.
    body.page = std::to_string(page);
    return ConnectAPI<PromotResponseBodyUnPromotGames>(getUnPromotGameListAPI, body, std::move(successCallback),
                                                       std::move(failCallback), true);
}

RequestRoutine ServerConnector::RequestGamePromotResources(
    const std::vector<PromotRequestBodyGameIDResourceType>& game_ids,
    SuccessCallback<PromotResponseBodyPromotResources> successCallback, FailCallback failCallback) {
    PromotRequestBodyGameResourceList body;
    // The ids are copied into the body and the body into the factory, so the caller's vector may
    // be gone by the time the routine starts.
    body.game_ids = game_ids;
    return ConnectAPI<PromotResponseBodyPromotResources>(getGameResourceListAPI, body, std::move(successCallback),
                                                         std::move(failCallback), false);
}

RequestRoutine ServerConnector::RequestGameBroadcastList(const std::string& gameId, const std::string& lang,
                                                         SuccessCallback<PromotResponseBodyGameBroadcasts> successCallback,
                                                         FailCallback failCallback) {
    PromotRequestBodyGameBroadcast body;
    body.game_id = gameId;
    body.lang = lang;
    return ConnectAPI<PromotResponseBodyGameBroadcasts>(getGameBroadcastListApi, body, std::move(successCallback),
                                                        std::move(failCallback), false);
}

// Overload for events about promoted items: the device id and the list of ids.
RequestRoutine ServerConnector::SendPromotEvent(const std::string& api, SuccessCallback<Base> successCallback,
                                                FailCallback failCallback, bool checkActioning,
                                                const std::vector<PromotEventBodyPromotIDs>& promotIds) {
    PromotEventBodyDeviceAndPromotIds body;
    // Read when the factory is built and not when it runs, so starting the same factory twice
    // sends the same id.
    body.device_id = DeviceInfo::GetUniqueIdentifier();
    body.info = promotIds;
    return ConnectAPI<Base>(api, body, std::move(successCallback), std::move(failCallback), checkActioning);
}

// Overload for events about the client itself: bundle and platform in place of the id list. The
// argument types alone select between the two, so keep the parameter orders distinct when changing
// either.
RequestRoutine ServerConnector::SendPromotEvent(const std::string& api, const std::string& bundle,
                                                const std::string& platform, SuccessCallback<Base> successCallback,
                                                FailCallback failCallback, bool checkActioning) {
    PromotEventBodyClientDevice body;
    body.bundle = bundle;
    body.platform = platform;
    body.device_id = DeviceInfo::GetUniqueIdentifier();
    return ConnectAPI<Base>(api, body, std::move(successCallback), std::move(failCallback), checkActioning);
}

// An empty list is not filtered out; it still produces a request.
RequestRoutine ServerConnector::SendDisplayedEvenst(const std::vector<PromotEventBodyPromotIDs>& promotIds,
                                                    SuccessCallback<Base> successCallback, FailCallback failCallback) {
    return SendPromotEvent(sendResourceDisplayedEventApi, std::move(successCallback), std::move(failCallback), false,
                           promotIds);
}

// Same body as the display event; only the path tells the server that it was a click.
RequestRoutine ServerConnector::SendClickEvenst(const std::vector<PromotEventBodyPromotIDs>& promotIds,
                                                SuccessCallback<Base> successCallback, FailCallback failCallback) {
    return SendPromotEvent(sendResourceClickEventApi, std::move(successCallback), std::move(failCallback), false,
                           promotIds);
}

RequestRoutine ServerConnector::SendGameStartEvent(const std::string& bundle, const std::string& platform,
                                                   SuccessCallback<Base> successCallback, FailCallback failCallback) {
    return SendPromotEvent(sendGameStartEventApi, bundle, platform, std::move(successCallback), std::move(failCallback),
                           false);
}

RequestRoutine ServerConnector::SendGameInstalledEvent(const std::string& game_id, const std::string& country,
                                                       const std::string& lang, SuccessCallback<Base> successCallback,
                                                       FailCallback failCallback) {
    // No device id is filled in here, unlike in the SendPromotEvent bodies.
    PromotEventBodyGameInstallStart body;
    body.game_id = game_id;
    body.country = country;
    body.lang = lang;
    return ConnectAPI<Base>(sendGameInstalledEventApi, body, std::move(successCallback), std::move(failCallback), false);
}

RequestRoutine ServerConnector::SendGameInnerInstallOtherEvent(const std::string& game_id, const std::string& account,
                                                               const std::string& game, const std::string& broadcast,
                                                               SuccessCallback<Base> successCallback,
                                                               FailCallback failCallback) {
    return ConnectAPI<Base>(sendGameInnerInstallOtherEventApi, InnerClick(game_id, account, game, broadcast),
                            std::move(successCallback), std::move(failCallback), false);
}

// Whether this is the first click is for the caller to know; nothing is remembered here, and a
// second call would send the event again.
RequestRoutine ServerConnector::SendGameInnerFirstClickEvent(const std::string& game_id, const std::string& account,
                                                             const std::string& game, const std::string& broadcast,
                                                             SuccessCallback<Base> successCallback,
                                                             FailCallback failCallback) {
    return ConnectAPI<Base>(sendGameInnerFirstClickEventApi, InnerClick(game_id, account, game, broadcast),
                            std::move(successCallback), std::move(failCallback), false);
}

// Sent independently of the first-click event; calling this one does not send the other.
RequestRoutine ServerConnector::SendGameInnerEachClickEvent(const std::string& game_id, const std::string& account,
                                                            const std::string& game, const std::string& broadcast,
                                                            SuccessCallback<Base> successCallback,
                                                            FailCallback failCallback) {
    return ConnectAPI<Base>(sendGameInnerEachClickEventApi, InnerClick(game_id, account, game, broadcast),
                            std::move(successCallback), std::move(failCallback), false);
}

RequestRoutine ServerConnector::SendBroadcastDisplayEvent(const std::string& game_Id,
                                                          const std::string& promot_broadcast_id,
                                                          SuccessCallback<Base> successCallback,
                                                          FailCallback failCallback) {
    // Reports one broadcast per request, by its id and the id of the game.
    PromotEventBodyBroadcastDisplayIds body;
    body.game_id = game_Id;
    body.promot_broadcast_id = promot_broadcast_id;
    return ConnectAPI<Base>(sendBroadcastDisplayedEventApi, body, std::move(successCallback), std::move(failCallback),
                            false);
}

RequestRoutine ServerConnector::SendGameFavoriteTagEventEvent(const std::string& game_id,
                                                              const std::vector<std::string>& tags,
                                                              SuccessCallback<Base> successCallback,
                                                              FailCallback failCallback) {
    // The tags are sent in the caller's order, duplicates included.
    PromotEventBodyGameFavorite body;
    body.game_id = game_id;
    body.tags = tags;
    return ConnectAPI<Base>(sendGameFavoriteTagEventApi, body, std::move(successCallback), std::move(failCallback), false);
}

}  // namespace PromotSystem
