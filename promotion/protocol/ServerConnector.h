/*
 * Turns a typed request body into a signed HTTPS post and its answer into a typed record for a
 * callback. An operation passes through ConnectAPI to Connect, which wraps copies of the arguments
 * in a factory; running that factory creates the ConnectRoutine coroutine, where signing, posting,
 * waiting and reporting happen in that order. These steps are templates over the answer and body
 * types and so live in the header, while the parts that need no type are in the source file.
 * Everything is static: the settings and the in-progress flag are shared by all callers.
 */
#pragma once
// The promotion client's fourteen server operations. Each builds its body and returns a request
// routine factory: nothing is sent before the caller starts the routine on one of its objects.
// The routine signs the address, posts over HTTPS, reads the answer leniently into the
// operation's record and reports success ("0000", explained) or a failure text. The flag and
// inactive-list requests are one at a time: a second one reports "Wait For Last One Request"
// at once and is still sent, reporting its own outcome later; whichever finishes first clears
// the flag. Stopping the owner's routines cancels the transfer with no callback (the flag stays).
// Log lines carry the path only, never the query (it holds sign and appkey), and a device_id
// in a logged body is written "***".
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Routine.h"
#include "engine/net/HttpClient.h"
#include "promotion/protocol/JsonCustom.h"
#include "promotion/protocol/PromotDebug.h"
#include "promotion/protocol/PromotRequestBodies.h"
#include "promotion/protocol/PromotRequestSigner.h"
#include "promotion/protocol/PromotResponseBodies.h"
#include "promotion/protocol/PromotResponseBodyPromotFlag.h"

// Declared outside PromotSystem on purpose: inside it this would name a different type. The
// declaration is enough because the header uses the type only by reference.
struct ServiceSettings;

namespace PromotSystem {

using RequestRoutine = std::function<engine::Routine()>;
// The callback gets a reference to a record owned by the running routine. It may change the
// record, but must copy whatever it needs after it returns.
template <class R>
using SuccessCallback = std::function<void(R&)>;
using FailCallback = std::function<void(const std::string&)>;

// Has no per-object state, so no instance is needed. Two users of the class affect each other
// through the shared settings and flag.
class ServerConnector {
public:
    // These are paths only; SignConnectUrl makes the full address from them.
    static constexpr const char* getGamePromotFlagAPI = "/game/promote/enable";
    static constexpr const char* getPromotGameListAPI = "/game/promote/active/list";
    static constexpr const char* getUnPromotGameListAPI = "/game/promote/inactive/list";
    static constexpr const char* getGameResourceListAPI = "/game/resource/list";
    static constexpr const char* getGameBroadcastListApi = "/game/broadcast";
    // The operations on the statistic paths expect just the base message as answer, so their
    // success callback learns that the event was accepted and gets no further data.
    static constexpr const char* sendResourceDisplayedEventApi = "/statistic/resource/show";
    static constexpr const char* sendResourceClickEventApi = "/statistic/resource/click";
    static constexpr const char* sendGameStartEventApi = "/statistic/game/start";
    static constexpr const char* sendGameInstalledEventApi = "/statistic/game/install";
    static constexpr const char* sendGameInnerInstallOtherEventApi = "/statistic/game/innerinstall";
    static constexpr const char* sendGameInnerFirstClickEventApi = "/statistic/game/innerfirstclick";
    static constexpr const char* sendGameInnerEachClickEventApi = "/statistic/game/inneratclick";
    static constexpr const char* sendBroadcastDisplayedEventApi = "/statistic/game/broadcast/show";
    static constexpr const char* sendGameFavoriteTagEventApi = "/statistic/game/favorite";
    static constexpr const char* getGetGameAdInfoApi = "/game/adinfo";

    // The server settings; read from the service settings on first use unless set.
    static void SetSettings(PromotServerSettings settings);
    // Overwrites settings given earlier through SetSettings.
    static void UseServiceSettings(const ServiceSettings& settings);
    // The first call may load the service settings, so it can cost more than a plain getter.
    static const PromotServerSettings& settings();

    static bool inActioning() { return inActioning_; }
    // Needed after routines were stopped during a checked request: the flag then stays true, and
    // until it is cleared the next checked request reports a wait although nothing is running.
    static void set_inActioning(bool v) { inActioning_ = v; }

    // ---- the operations ----
    static RequestRoutine RequestGamePromotFlag(const std::string& bundle, const std::string& platform,
                                                SuccessCallback<PromotResponseBodyPromotFlag> successCallback,
                                                FailCallback failCallback);
    static RequestRoutine RequestPromotGameList(const std::string& bundle, const std::string& platform,
                                                const std::vector<PromotResourceType>& resource_type,
                                                SuccessCallback<PromotResponseBodyOnPromotGames> successCallback,
                                                FailCallback failCallback);
    static RequestRoutine RequestUnPromotGameList(const std::string& bundle, const std::string& platform, int page,
                                                  const std::vector<PromotResourceType>& resource_type,
                                                  SuccessCallback<PromotResponseBodyUnPromotGames> successCallback,
                                                  FailCallback failCallback);
    static RequestRoutine RequestGamePromotResources(const std::vector<PromotRequestBodyGameIDResourceType>& game_ids,
                                                     SuccessCallback<PromotResponseBodyPromotResources> successCallback,
                                                     FailCallback failCallback);
    static RequestRoutine RequestGameBroadcastList(const std::string& gameId, const std::string& lang,
                                                   SuccessCallback<PromotResponseBodyGameBroadcasts> successCallback,
                                                   FailCallback failCallback);
    static RequestRoutine SendDisplayedEvenst(const std::vector<PromotEventBodyPromotIDs>& promotIds,
                                              SuccessCallback<PromotResponseBodyBaseMessage> successCallback,
                                              FailCallback failCallback);
    static RequestRoutine SendClickEvenst(const std::vector<PromotEventBodyPromotIDs>& promotIds,
                                          SuccessCallback<PromotResponseBodyBaseMessage> successCallback,
                                          FailCallback failCallback);
    static RequestRoutine SendGameStartEvent(const std::string& bundle, const std::string& platform,
                                             SuccessCallback<PromotResponseBodyBaseMessage> successCallback,
                                             FailCallback failCallback);
    static RequestRoutine SendGameInstalledEvent(const std::string& game_id, const std::string& country,
                                                 const std::string& lang,
                                                 SuccessCallback<PromotResponseBodyBaseMessage> successCallback,
                                                 FailCallback failCallback);
    static RequestRoutine SendGameInnerInstallOtherEvent(const std::string& game_id, const std::string& promot_account_id,
                                                         const std::string& promot_game_id,
                                                         const std::string& promot_broadcast_id,
                                                         SuccessCallback<PromotResponseBodyBaseMessage> successCallback,
                                                         FailCallback failCallback);
    static RequestRoutine SendGameInnerFirstClickEvent(const std::string& game_id, const std::string& promot_account_id,
                                                       const std::string& promot_game_id,
                                                       const std::string& promot_broadcast_id,
                                                       SuccessCallback<PromotResponseBodyBaseMessage> successCallback,
                                                       FailCallback failCallback);
    static RequestRoutine SendGameInnerEachClickEvent(const std::string& game_id, const std::string& promot_account_id,
                                                      const std::string& promot_game_id,
                                                      const std::string& promot_broadcast_id,
                                                      SuccessCallback<PromotResponseBodyBaseMessage> successCallback,
                                                      FailCallback failCallback);
    static RequestRoutine SendBroadcastDisplayEvent(const std::string& game_Id, const std::string& promot_broadcast_id,
                                                    SuccessCallback<PromotResponseBodyBaseMessage> successCallback,
                                                    FailCallback failCallback);
    static RequestRoutine SendGameFavoriteTagEventEvent(const std::string& game_id, const std::vector<std::string>& tags,
                                                        SuccessCallback<PromotResponseBodyBaseMessage> successCallback,
                                                        FailCallback failCallback);

    // Both overloads add the device id themselves, so callers do not pass it.
    static RequestRoutine SendPromotEvent(const std::string& api, SuccessCallback<PromotResponseBodyBaseMessage> successCallback,
                                          FailCallback failCallback, bool checkActioning,
                                          const std::vector<PromotEventBodyPromotIDs>& promotIds);
    static RequestRoutine SendPromotEvent(const std::string& api, const std::string& bundle, const std::string& platform,
                                          SuccessCallback<PromotResponseBodyBaseMessage> successCallback,
                                          FailCallback failCallback, bool checkActioning);

    // Name Resp explicitly, as the arguments do not determine it on their own for a plain lambda
    // callback; Body is deduced. The JsonRecord constraint is applied here and in Connect, so a
    // body of the wrong kind is refused at the call and not deep inside the routine.
    template <class Resp, JsonRecord Body>
    static RequestRoutine ConnectAPI(const std::string& api, const Body& jsonDataPost, SuccessCallback<Resp> successCallback,
                                     FailCallback failCallback, bool checkActioning) {
        return Connect<Resp>(api, jsonDataPost, std::move(successCallback), std::move(failCallback), checkActioning);
    }
    template <class Resp, JsonRecord Body>
    static RequestRoutine Connect(const std::string& api, const Body& jsonDataPost, SuccessCallback<Resp> successCallback,
                                  FailCallback failCallback, bool checkActioning) {
        // Everything is captured by value because the factory may run long after the operation
        // returned. Each run copies the values into a new routine, so starting the same factory
        // twice sends two requests. What the callbacks themselves capture must still be alive when
        // the answer arrives.
        return [api, jsonDataPost, successCallback, failCallback, checkActioning] {
            return ConnectRoutine<Resp, Body>(api, jsonDataPost, successCallback, failCallback, checkActioning);
        };
    }

    // ---- helpers ----
    static std::string GetTimeStamp() { return PromotRequestSigner::GetTimeStamp(); }
    static std::string GetSHA1(const std::string& input) { return PromotRequestSigner::GetSHA1(input); }
    // Builds a signer from the current settings for each call, so a change through SetSettings
    // takes effect on the next one.
    static std::string GetSign(const std::string& first, const std::string& second) {
        return PromotRequestSigner(settings()).GetSign(first, second);
    }
    static std::string CullURLAddress(const std::string& url) { return PromotRequestSigner(settings()).CullURLAddress(url); }
    // Gives two results: the signed address is written into url, and the body's JSON text is
    // returned. Both belong together and are to be posted as a pair.
    template <JsonRecord Body>
    static std::string SignConnectUrl(std::string& url, const std::string& api, const Body& jsonDataPost) {
        return PromotRequestSigner(settings()).SignConnectUrl(url, api, jsonDataPost);
    }
    // An empty action is skipped, since calling an empty std::function throws. Exceptions of the
    // action itself pass through to the caller.
    template <class T>
    static void InvokeAction(const std::function<void(T)>& action, T value) {
        if (action) action(value);
    }
    // The body as log lines show it: a device_id written "***".
    static std::string MaskedBody(const std::string& json);

private:
    // Cancels a transfer its routine no longer waits for.
    struct TransferGuard {
        std::shared_ptr<engine::HttpRequest> request;
        // Runs when the routine ends and also when its frame is destroyed during the wait. In the
        // second case the code after co_await is never reached, so this is the only place that can
        // stop the transfer. A finished transfer is left alone.
        ~TransferGuard() {
            if (request && !request->isDone()) request->Cancel();
        }
    };

    static void ReportTransferFailure(const engine::HttpRequest& request, const FailCallback& fail, bool checkActioning);
    static void ReportUnreadable(const std::string& json, const engine::HttpRequest& request, const FailCallback& fail);
    static void LogSuccessCallbackError(const std::string& logUrl, const std::string& message);
    static void LogConnectError(const std::string& logUrl, const std::string& message);
    static void CallFail(const FailCallback& fail, const std::string& text, const std::string& logUrl);

    // A coroutine keeps its by-value parameters in its frame. References would point to values of
    // the factory, which may be destroyed while the routine is still waiting.
    template <class Resp, class Body>
    static engine::Routine ConnectRoutine(std::string api, Body body, SuccessCallback<Resp> success, FailCallback fail,
                                          bool checkActioning) {
        // Settings are read at this point, so a factory built earlier uses those in force when it
        // is started.
        PromotRequestSigner signer(settings());
        std::string url;
        // Fills url as well as returning the text, so it must come before the log address is
        // derived and before the post.
        std::string json = signer.SignConnectUrl(url, api, body);
        std::string logUrl = signer.CullURLAddress(url);
        // Example: A sets the flag; B starts, reports the wait and is posted all the same; A ends
        // and clears the flag; C then starts without a wait report although B is still running.
        // The flag steers the report only and does not hold requests back.
        if (checkActioning) {
            if (inActioning_) CallFail(fail, PromotDebug::WaitForLastOneRequest, logUrl);
            inActioning_ = true;
        }
        // The guard takes the request in the same statement that posts it, so from here on each
        // way out of the routine either finds the transfer done or cancels it.
        TransferGuard guard{engine::HttpClient::Instance().Post(url, json, {engine::HttpRequestKind::Server, signer.settings().caFile})};
        std::shared_ptr<engine::HttpRequest> request = guard.request;
        // The wait holds a plain pointer (the guard owns the transfer): a named awaiter with
        // trivially destructible captures, which this compiler's coroutines handle soundly.
        engine::HttpRequest* transfer = request.get();
        engine::WaitUntil handedOver([transfer] { return transfer->Poll(); });
        co_await handedOver;
        // The callbacks belong to the caller and may throw. Within this block their exceptions end
        // as log lines, and the flag is still cleared at the end.
        try {
            // A transfer error is tested first, because the text is only worth reading as a record
            // when the transfer itself succeeded.
            if (!request->error().empty()) {
                ReportTransferFailure(*request, fail, checkActioning);
            } else {
                bool ok = false;
                // The answer counts as readable only if ok is true and a record came back, which
                // is why both are tested before code is read.
                auto record = JsonCustom::ToObject<Resp>(request->text(), ok);
                // Cleared before either callback runs, so that a callback can start the next
                // checked request without being told to wait for this one.
                if (checkActioning) inActioning_ = false;
                if (ok && record && record->code == "0000") {
                    try {
                        // Must precede the callback, which expects the explained values and not
                        // just the raw texts of the answer.
                        record->ExplainValues();
                        if (success) success(*record);
                    } catch (const std::exception& e) {
                        LogSuccessCallbackError(logUrl, e.what());
                    } catch (...) {
                        LogSuccessCallbackError(logUrl, "unknown exception");
                    }
                } else {
                    // An answer with code "0001" arrives here even if it was read without trouble,
                    // and the callback receives its whole text.
                    ReportUnreadable(json, *request, fail);
                }
            }
        } catch (const std::exception& e) {
            LogConnectError(logUrl, e.what());
        } catch (...) {
            LogConnectError(logUrl, "unknown exception");
        }
        // Needed when reading the answer throws, because the earlier clearing is then skipped. On
        // the other paths the flag is already false by this point.
        if (checkActioning) inActioning_ = false;
    }

    // Inline gives one flag for the whole program although it is defined in a header. It is a
    // plain bool without a lock, so the checked routines must all run on the same thread.
    static inline bool inActioning_ = false;
};

}  // namespace PromotSystem
