#pragma once
// The one front every analytics event of the game goes through: name builders, per-template
// counters (kept in the preference store under the template's own text), name normalisation and
// the start-up hold, then delivery to the registered sink (LocalAnalyticsSink unless the
// services subsystem registers the analytics service's holder through RegisterSink).
//
// It is also the base of scene components that carry an analytics key word and switch.
#include <cstdint>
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
    static void LogItemShowEvent(const std::string& itemType);
    static void LogItemClickEvent(const std::string& itemType);
    static void LogUnlockItemClickEvent(const std::string& itemType, const std::string& keyword,
                                        const std::string& unlockType);
    static void LogUnlockItemSuccessEvent(const std::string& itemType, const std::string& keyword,
                                          const std::string& unlockType);

    // Normalisation alone: the name that would be sent, "" for one that would be dropped. Logs
    // the same error lines as sending.
    static std::string NormaliseEventName(const std::string& eventName);

    // Installs the analytics service's sink (app wiring); nullptr restores the local sink. The
    // outgoing sink is flushed.
    static void RegisterSink(std::shared_ptr<AnalyticsSink> sink);
    static AnalyticsSink& sink();
};
