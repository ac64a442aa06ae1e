/*
 * Turns item, menu and unlock happenings into event names and hands them to one analytics sink.
 * The wrappers join their words with InfoBuilder and pass through LogEventName to LogEventHit,
 * which normalises the name and either delivers it or holds it back while the run is still young.
 * Counted events first raise a number kept in the preference store. A registered sink takes
 * precedence over the local one, and the choice is made at each delivery.
 */
#include "framework/ports/AnalyticsEvent.h"

#include <cstdlib>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/ports/LocalAnalyticsSink.h"
#include "engine/math/Saturating.h"

using namespace engine;

PR_REGISTER(AnalyticsEvent) {
    type.Field("analyticsKeyWord", &AnalyticsEvent::analyticsKeyWord);
    type.Field("sendAnalyticsEvnet", &AnalyticsEvent::sendAnalyticsEvnet);
    type.Method("LogAnalyticsEvent", &AnalyticsEvent::LogAnalyticsEvent);
}

namespace {

// Never destroyed (objects torn down at exit may still log); what it holds is written out by an
// exit hook instead.
LocalAnalyticsSink& LocalSink() {
    // The sink and its exit hook are set up together on first use, so the hook is registered just
    // once.
    static LocalAnalyticsSink* sink = [] {
        auto* s = new LocalAnalyticsSink();
        std::atexit([] { LocalSink().FlushQuietly(); });
        return s;
    }();
    return *sink;
}

// Holds null until a sink is registered, which sink() reads as a request for the local one.
std::shared_ptr<AnalyticsSink>& RegisteredSink() {
    static std::shared_ptr<AnalyticsSink> sink;
    return sink;
}

// Owner of the held-back sends: lives for the whole process, so they are dropped only when the
// engine itself is reset.
const Object* HoldOwner() {
    static Object* owner = new Object();
    return owner;
}

// Both times and the sink are taken at delivery. A held-back event therefore carries the moment it
// was sent, not the moment it was logged, and goes to whichever sink is registered by then.
void Deliver(const std::string& name, const std::string& parameterName, int64_t value) {
    AnalyticsHit hit;
    hit.eventName = name;
    hit.parameterName = parameterName;
    hit.parameterValue = value;
    hit.realtime = Time::realtimeSinceStartupAsDouble();
    hit.utcMilliseconds = Time::UtcMilliseconds();
    AnalyticsEvent::sink().Deliver(hit);
}

}  // namespace

// The item's send flag is tested here and in the CheckLogEvent overload that takes an item; the
// other logging methods send regardless of it.
void AnalyticsEvent::LogAnalyticsEvent(const std::string& text) {
    if (sendAnalyticsEvnet) LogEventName(text);
}

// Reading the key with two different defaults reveals an unreadable value: a stored integer gives
// the same answer twice, while a value that cannot be read gives 0 and then 1.
int AnalyticsEvent::AddAndGetCountValue(const std::string& key) {
    // A key holding a text or a number with a fraction reads as missing: the count starts again.
    if (PlayerPrefs::HasKey(key) && PlayerPrefs::GetInt(key, 0) != PlayerPrefs::GetInt(key, 1))
        Log::Warning("AnalyticsEvent: the counter \"" + key + "\" does not hold a whole number; counting again from 1");
    // Saturating addition keeps a counter at the largest int instead of wrapping to a negative
    // number.
    int value = SaturatingAdd(PlayerPrefs::GetInt(key, 0), 1);
    PlayerPrefs::SetInt(key, value);
    return value;
}

// The raw text, placeholder included, is the counter's key, so rewording an event starts a new
// count. On the third call "Stage {0}" is logged as "Stage 3", and "Stage" as "Stage 3" too, each
// from its own counter.
void AnalyticsEvent::LogEventCount(const std::string& eventName) {
    if (eventName.empty()) return;
    std::string count = std::to_string(AddAndGetCountValue(eventName));
    std::string text = eventName;
    if (text.find("{0}") == std::string::npos) {
        text += " " + count;
    } else {
        // The search resumes behind the inserted number, so replaced text is not scanned again.
        for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + count.size()))
            text.replace(at, 3, count);
    }
    LogEventName(text);
}

// Car and Open share the counter "Car_Open". An empty item key logs nothing, but an empty event
// type still counts, under "Car_".
void AnalyticsEvent::LogEventCount(const std::string& itemKey, const std::string& eventType) {
    if (itemKey.empty()) return;
    LogEventCount(itemKey + "_" + eventType);
}

void AnalyticsEvent::LogEventName(const std::string& eventName) { LogEventHit(eventName, "", 0); }

void AnalyticsEvent::LogEventName(const std::vector<std::string>& words) { LogEventName(InfoBuilder(words)); }

// Trimming comes first so that outer spaces are dropped rather than turned into underscores: " Car
// Show " becomes "Car_Show". An empty result tells LogEventHit to drop the event.
std::string AnalyticsEvent::NormaliseEventName(const std::string& eventName) {
    std::string name = Trim(eventName);
    for (char& c : name)
        if (c == ' ') c = '_';
    if (name.empty()) {
        Log::Error("Error Empty Event Name. " + FloatToString(Time::realtimeSinceStartup()));
        return {};
    }
    // The prefix is added after the spaces are replaced, so eventStartHeader itself goes in
    // unchanged.
    if (eventStartLetters.find(name.front()) == std::string::npos) {
        Log::Error("Event Name Start with letter, change from " + name + " to " + eventStartHeader + name + " --> " +
                   FloatToString(Time::realtimeSinceStartup()));
        name = eventStartHeader + name;
    }
    return name;
}

// The name is normalised before the time check, so naming errors are logged at once even for an
// event that is held back. With 3 seconds of the hold left the delay is 4, the extra second
// putting delivery clear of the limit.
void AnalyticsEvent::LogEventHit(const std::string& eventName, const std::string& parameterName,
                                 int64_t parameterValue) {
    std::string name = NormaliseEventName(eventName);
    if (name.empty()) return;
    double now = Time::realtimeSinceStartupAsDouble();
    if (now < kHoldUntil) {
        // The analytics service must not be called this early in a run.
        float delay = static_cast<float>(kHoldUntil - now) + 1.0f;
        Log::Info(" delay " + FloatToString(delay) + "s action bacause too early whill cause crash" +
                  FloatToString(Time::realtimeSinceStartup()));
        // The lambda copies its values because the caller's strings may be gone when it runs. It
        // calls Deliver directly, so the hold is not checked a second time.
        Scheduler::Get().DelayedCall(
            HoldOwner(), delay, [name, parameterName, parameterValue] { Deliver(name, parameterName, parameterValue); },
            true);
        return;
    }
    Deliver(name, parameterName, parameterValue);
}

// Empty words are skipped together with their space: {"Unlock", "", "Car"} gives "Unlock Car". An
// empty last word leaves a trailing space, as {"Car", ""} gives "Car ", which NormaliseEventName
// later trims.
std::string AnalyticsEvent::InfoBuilder(const std::vector<std::string>& words) {
    std::string out;
    for (size_t i = 0; i < words.size(); ++i) {
        if (words[i].empty()) continue;
        out += words[i];
        if (i + 1 < words.size()) out += ' ';
    }
    return out;
}

void AnalyticsEvent::LogItemShowEvent(const std::string& itemType) { LogEventName(InfoBuilder({itemType, "Show"})); }

void AnalyticsEvent::LogItemClickEvent(const std::string& itemType) { LogEventName(InfoBuilder({itemType, "Clicked"})); }

void AnalyticsEvent::LogItemShowEvent(const std::string& itemType, const std::string& keyword) {
    LogEventName(InfoBuilder({itemType, keyword, "Show"}));
}

// The two words "Show Menu" end up joined by an underscore like the rest, so "Shop" gives
// "Shop_Show_Menu".
void AnalyticsEvent::LogItemShowMenuEvent(const std::string& itemType) { LogEventName(InfoBuilder({itemType, "Show Menu"})); }

void AnalyticsEvent::LogItemShowMenuEvent(const std::string& itemType, const std::string& keyword) {
    LogEventName(InfoBuilder({itemType, keyword, "Show Menu"}));
}

void AnalyticsEvent::LogItemClickEvent(const std::string& itemType, const std::string& keyword) {
    LogEventName(InfoBuilder({itemType, keyword, "Clicked"}));
}

// An empty keyword or button type drops out of the name, so the result can equal that of a shorter
// overload.
void AnalyticsEvent::LogItemClickEvent(const std::string& itemType, const std::string& keyword,
                                       const std::string& buttonType) {
    LogEventName(InfoBuilder({itemType, keyword, buttonType, "Clicked"}));
}

void AnalyticsEvent::LogItemSuccessEvent(const std::string& itemType) { LogEventName(InfoBuilder({itemType, "Success"})); }

void AnalyticsEvent::LogItemSuccessEvent(const std::string& itemType, const std::string& keyword) {
    LogEventName(InfoBuilder({itemType, keyword, "Success"}));
}

void AnalyticsEvent::LogItemSuccessEvent(const std::string& itemType, const std::string& keyword,
                                         const std::string& buttonType) {
    LogEventName(InfoBuilder({itemType, keyword, buttonType, "Success"}));
}

void AnalyticsEvent::LogUnlockItemShowMenuEvent(const std::string& itemType) {
    LogEventName(InfoBuilder({"Unlock", itemType, "Show Menu"}));
}

void AnalyticsEvent::LogUnlockItemShowMenuEvent(const std::string& itemType, const std::string& keyword) {
    LogEventName(InfoBuilder({"Unlock", itemType, keyword, "Show Menu"}));
}

void AnalyticsEvent::LogUnlockItemClickEvent(const std::string& itemType, const std::string& unlockType) {
    LogEventName(InfoBuilder({"Unlock", itemType, unlockType, "Clicked"}));
}

void AnalyticsEvent::LogUnlockItemSuccessEvent(const std::string& itemType, const std::string& unlockType) {
    LogEventName(InfoBuilder({"Unlock", itemType, unlockType, "Success"}));
}

// Here the keyword is glued to "GameMode" and there is no leading "Unlock": keyword "2" with
// "Coin" gives "GameMode2 Coin Show Menu", whereas the click event gives "Unlock GameMode 2 Coin
// Clicked". Reports that match these events must allow for both forms.
void AnalyticsEvent::LogUnlockGameModeShowMenu(const std::string& keyword, const std::string& unlockType) {
    LogEventName(InfoBuilder({"GameMode" + keyword, unlockType, "Show Menu"}));
}

void AnalyticsEvent::LogUnlockGameModeClick(const std::string& keyword, const std::string& unlockType) {
    LogEventName(InfoBuilder({"Unlock", "GameMode", keyword, unlockType, "Clicked"}));
}

void AnalyticsEvent::LogUnlockGameModeSuccess(const std::string& keyword, const std::string& unlockType) {
    LogEventName(InfoBuilder({"Unlock", "GameMode", keyword, unlockType, "Success"}));
}

// Unlike InfoBuilder, this puts the space in even when one of the parts is empty.
std::string AnalyticsEvent::GetFullAnalyticsKeyName(const std::string& menuAnalyticsName,
                                                    const std::string& itemAnalyticsKey) {
    return menuAnalyticsName + " " + itemAnalyticsKey;
}

// The action runs at once or not at all, so a caller can leave the building of an event name
// inside it and pay nothing when sending is off.
void AnalyticsEvent::CheckLogEvent(bool send, const std::function<void()>& action) {
    if (action && send) action();
}

void AnalyticsEvent::CheckLogEvent(const AnalyticsEvent* item, const std::function<void()>& action) {
    if (item && action && item->sendAnalyticsEvnet) action();
}

// The keyword sits between item and unlock type; the two-argument overload gives the same name
// without it.
void AnalyticsEvent::LogUnlockItemClickEvent(const std::string& itemType, const std::string& keyword,
                                             const std::string& unlockType) {
    LogEventName(InfoBuilder({"Unlock", itemType, keyword, unlockType, "Clicked"}));
}

void AnalyticsEvent::LogUnlockItemSuccessEvent(const std::string& itemType, const std::string& keyword,
                                               const std::string& unlockType) {
    LogEventName(InfoBuilder({"Unlock", itemType, keyword, unlockType, "Success"}));
}

// The outgoing sink is flushed before it is replaced, since dropping the last reference may
// destroy it. Passing null returns to the local sink. When no sink was registered before, the
// flush goes to the local sink and creates it if need be.
void AnalyticsEvent::RegisterSink(std::shared_ptr<AnalyticsSink> replacement) {
    sink().Flush();
    RegisteredSink() = std::move(replacement);
}

// The reference does not keep a registered sink alive, so fetch it for each use and do not hold it
// across RegisterSink.
AnalyticsSink& AnalyticsEvent::sink() {
    if (auto& registered = RegisteredSink()) return *registered;
    return LocalSink();
}
