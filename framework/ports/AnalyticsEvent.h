#pragma once
// The one front every analytics event of the game goes through: name builders, per-template
// counters (kept in the preference store under the template's own text), name normalisation and
// the start-up hold, then delivery to the registered sink (LocalAnalyticsSink unless the
// services subsystem registers the analytics service's holder through RegisterSink).
//
// It is also the base of scene components that carry an analytics key word and switch.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "framework/ports/AnalyticsSink.h"

class AnalyticsEvent : public engine::MonoBehaviour {
    PR_TYPE(AnalyticsEvent, engine::MonoBehaviour)
public:
    // Put in front of a name that does not start with one of eventStartLetters.
    static inline const std::string eventStartHeader = "Event_";
    static inline const std::string eventStartLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    // Events sent in the first kHoldUntil seconds of real time leave at about kHoldUntil + 1.
    static constexpr double kHoldUntil = 10.0;

    // The words of the game's event vocabulary; callers build their texts from them.
    static inline const std::string _unlock = "Unlock";
    static inline const std::string _upgrade = "Upgrade";
    static inline const std::string _vehicle = "Vehicle";
    static inline const std::string _map = "Map";
    static inline const std::string _paint = "Paint";
    static inline const std::string _wheel = "Wheel";
    static inline const std::string _gameMode = "GameMode";
    static inline const std::string _unlockVehicle = "UnlockVehicle";
    static inline const std::string _unlockScene = "UnlockMap";
    static inline const std::string _unlockPaint = "UnlockPaint";
    static inline const std::string _unlockWheel = "UnlockWheel";
    static inline const std::string _unlockGameMode = "UnlockGameMode";
    static inline const std::string _upgradeVehicle = "UpgradeVehicle";
    static inline const std::string _freeCoin = "Free Coins";
    static inline const std::string _houseAdNewsPanel = "HouseAdNewsPanel";
    static inline const std::string _addOil = "Add Oil";
    static inline const std::string _flyGift = "Fly Gift";
    static inline const std::string _clicked = "Clicked";
    static inline const std::string _success = "Success";
    static inline const std::string _coins = "Coins";
    static inline const std::string _watchAd = "Watch Ad";
    static inline const std::string _by = "By";
    static inline const std::string _byCoins = "ByCoins";
    static inline const std::string _byWatchAd = "ByWatch Ad";
    static inline const std::string _show = "Show";
    static inline const std::string _showMenu = "Show Menu";
    static inline const std::string _showButton = "Show Button";
    static inline const std::string _inGamePlay = "InGamePlay";
    static inline const std::string _houseAdBaner = "HouseAdBanner";
    static inline const std::string _houseAdInterstitial = "HouseAdInterstitial";

    std::string analyticsKeyWord;
    bool sendAnalyticsEvnet = true;

    // Logs `text` when this component's switch is on.
    void LogAnalyticsEvent(const std::string& text);

    // Counting: adds 1 to the integer stored under `eventName` and logs the text with "{0}"
    // replaced by the new count, or followed by a blank and the count when it has no "{0}".
    // An empty text does nothing.
    static void LogEventCount(const std::string& eventName);
    // Nothing for an empty item key; else LogEventCount(itemKey + "_" + eventType).
    static void LogEventCount(const std::string& itemKey, const std::string& eventType);
    static int AddAndGetCountValue(const std::string& key);

    // One event without parameter, named by the normalised text.
    static void LogEventName(const std::string& eventName);
    static void LogEventName(const std::vector<std::string>& words);
    // The sink entry: normalises (trimmed, blanks to "_", "Event_" before a name that does not
    // start with an ASCII letter, an empty name dropped with an error line), holds events of
    // the first 10 s of real time until about 11 s, then delivers. An empty parameter name
    // means an event without a parameter.
    static void LogEventHit(const std::string& eventName, const std::string& parameterName, int64_t parameterValue);

    // Builders: the words' non-empty entries joined by single blanks, then LogEventName.
    static std::string InfoBuilder(const std::vector<std::string>& words);
    // The word lists, in order (empty words drop out, so no builder makes a double blank):
    static void LogItemShowEvent(const std::string& itemType);                              // item Show
    static void LogItemShowEvent(const std::string& itemType, const std::string& keyword);  // item key Show
    static void LogItemShowMenuEvent(const std::string& itemType);                          // item "Show Menu"
    static void LogItemShowMenuEvent(const std::string& itemType, const std::string& keyword);
    static void LogItemClickEvent(const std::string& itemType);                             // item Clicked
    static void LogItemClickEvent(const std::string& itemType, const std::string& keyword);
    static void LogItemClickEvent(const std::string& itemType, const std::string& keyword,
                                  const std::string& buttonType);                           // item key button Clicked
    static void LogItemSuccessEvent(const std::string& itemType);                           // item Success
    static void LogItemSuccessEvent(const std::string& itemType, const std::string& keyword);
    static void LogItemSuccessEvent(const std::string& itemType, const std::string& keyword,
                                    const std::string& buttonType);
    static void LogUnlockItemShowMenuEvent(const std::string& itemType);                    // Unlock item "Show Menu"
    static void LogUnlockItemShowMenuEvent(const std::string& itemType, const std::string& keyword);
    static void LogUnlockItemClickEvent(const std::string& itemType, const std::string& unlockType);
    static void LogUnlockItemClickEvent(const std::string& itemType, const std::string& keyword,
                                        const std::string& unlockType);                     // Unlock item key unlock Clicked
    static void LogUnlockItemSuccessEvent(const std::string& itemType, const std::string& unlockType);
    static void LogUnlockItemSuccessEvent(const std::string& itemType, const std::string& keyword,
                                          const std::string& unlockType);
    // "GameMode" and the key word run together as one word, then unlockType, "Show Menu".
    static void LogUnlockGameModeShowMenu(const std::string& keyword, const std::string& unlockType);
    // Unlock GameMode key unlock Clicked / Success.
    static void LogUnlockGameModeClick(const std::string& keyword, const std::string& unlockType);
    static void LogUnlockGameModeSuccess(const std::string& keyword, const std::string& unlockType);

    // menuAnalyticsName + " " + itemAnalyticsKey.
    static std::string GetFullAnalyticsKeyName(const std::string& menuAnalyticsName, const std::string& itemAnalyticsKey);
    // Runs `action` when there is one and `send` is true.
    static void CheckLogEvent(bool send, const std::function<void()>& action);
    // Runs `action` when there is one, `item` is given and its switch is on.
    static void CheckLogEvent(const AnalyticsEvent* item, const std::function<void()>& action);

    // Normalisation alone: the name that would be sent, "" for one that would be dropped. Logs
    // the same error lines as sending.
    static std::string NormaliseEventName(const std::string& eventName);

    // Installs the analytics service's sink (app wiring); nullptr restores the local sink. The
    // outgoing sink is flushed.
    static void RegisterSink(std::shared_ptr<AnalyticsSink> sink);
    static AnalyticsSink& sink();
};
