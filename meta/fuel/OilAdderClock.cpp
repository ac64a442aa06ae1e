/*
 * Keeps the fuel of the current mode, refilling it by clock time and draining it by game time.
 * Update hands the clock time to Regenerate, which compares it with the deadline of the next unit;
 * a coroutine launched by Start drains through DecreasePLayerLife while decreaseOil is on. Both
 * change the same OilData record, which is looked up again at each use. Once the tank is empty,
 * postOnBuyOil lets a single message out, and draining a tank that holds fuel arms it again.
 */
#include "meta/fuel/OilAdderClock.h"

#include "engine/core/FieldCodec.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Single.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/shell/NotificationCenter.h"
#include "meta/clock/ClockTime.h"
#include "meta/modes/ModeInfoHolder.h"

using namespace engine;

PR_REGISTER(OilAdderClock) {
    type.Field("lastLifeTime", &OilAdderClock::lastLifeTime);
    type.Field("oneLifeWaitTime", &OilAdderClock::oneLifeWaitTime);
    type.Field("postOnBuyOil", &OilAdderClock::postOnBuyOil);
    type.Field("waitTimeToCheckDecreaseOil", &OilAdderClock::waitTimeToCheckDecreaseOil);
    type.Method("DelayPost", &OilAdderClock::DelayPost);
    type.Method("AddPlayerLife", &OilAdderClock::AddPlayerLife);
    type.Method("WatchADsdPlayerLife", &OilAdderClock::WatchADsdPlayerLife);
    type.Method("DecreasePLayerLife", &OilAdderClock::DecreasePLayerLife);
}

namespace {
Single<OilAdderClock>& Instance() {
    static Single<OilAdderClock> h;
    return h;
}
}  // namespace

OilAdderClock* OilAdderClock::Existing() { return Instance().live(); }

OilAdderClock* OilAdderClock::GetSington() {
    ModeInfoHolder* modes = ModeInfoHolder::GetSington();
    const ModeTypes now = modes->nowModeType();
    const ModeItem* row = modes->GetModeData(now);
    // The row's own ModeTye decides which clock is wanted; the current mode stands in when the
    // table has no row.
    const ModeTypes type = row ? row->ModeTye : now;
    OilAdderClock* clock = Existing();
    if (clock && clock->modeType != type) {
        // The flag idles the old clock's Update and drain routine from this moment, so it cannot
        // change the new mode's tank while its destruction is pending.
        clock->retired_ = true;
        engine::Destroy(clock->gameObject());
        clock = nullptr;
    }
    if (clock) return clock;
    GameObject* go = GameObject::Create(ModeInfo::ModeTypeName(type) + kObjectSuffix);
    DontDestroyOnLoad(go);
    clock = go->AddComponent<OilAdderClock>();
    clock->modeType = type;
    Instance() = clock;
    return clock;
}

std::string OilAdderClock::LoadedSceneName() {
    Scene* scene = SceneManager::GetActiveScene();
    return scene ? scene->name() : std::string();
}

OilData* OilAdderClock::Tank() { return ModeInfoHolder::GetSington()->GetOilData(); }

bool OilAdderClock::UsableTank(const OilData& oil) {
    // NaN fails the comparison and infinity fails isfinite, so both count as unusable.
    if (oil.maxOil > 0 && std::isfinite(oil.maxOil)) return true;
    if (!reportedBadTank_) {
        reportedBadTank_ = true;
        Log::Error("Fuel tank size " + std::to_string(oil.maxOil) + " is not above 0; fuel neither refills nor drains",
                   this);
    }
    return false;
}

float OilAdderClock::OilPesent() {
    OilData* oil = Tank();
    if (!oil) return 100;
    // With a size of 100, units and percent are the same number. Otherwise they are scaled: 60
    // units of 80 give 75.
    if (oil->maxOil == 100) return oil->nowOil;
    // Handled apart so that the division below never meets a zero size.
    if (oil->maxOil <= 0) return oil->nowOil > 0 ? 100.0f : 0.0f;
    return oil->nowOil / oil->maxOil * 100;
}

bool OilAdderClock::OilIsFull() {
    OilData* oil = Tank();
    return !oil || oil->nowOil >= oil->maxOil;
}

// A missing tank counts as full, so code that has passed this check, such as AddPlayerLife, can
// use Tank() without a null test.
bool OilAdderClock::CanUpdateOil() { return LoadedSceneName() != kPlayScene && !OilIsFull(); }

void OilAdderClock::AddPlayerLife(float units) {
    if (!CanUpdateOil()) return;
    OilData* oil = Tank();
    oil->nowOil = oil->nowOil + units >= oil->maxOil ? oil->maxOil : oil->nowOil + units;
}

void OilAdderClock::WatchADsdPlayerLife(float units) {
    OilData* oil = Tank();
    if (!oil || oil->nowOil >= oil->maxOil) return;
    oil->nowOil = oil->maxOil > oil->nowOil + units ? oil->nowOil + units : oil->maxOil;
}

void OilAdderClock::DecreasePLayerLife(float units) {
    OilData* oil = Tank();
    if (!oil) return;
    if (oil->nowOil > 0) {
        // It may end slightly below zero; the next tick clamps it.
        oil->nowOil -= units;
        postOnBuyOil = true;
        return;
    }
    // Reached one step after the fuel ran out: 0.25 units with a step of 0.5 end one tick at
    // -0.25, and the next tick sets 0 here.
    oil->nowOil = 0;
    if (postOnBuyOil) {
        // Disarmed before the delay, because further drain ticks can arrive while the message is
        // waiting and would schedule it again.
        postOnBuyOil = false;
        Invoke("DelayPost", 0.1f);
    }
}

void OilAdderClock::DelayPost() {
    NotificationCenter::DefaultCenter()->PostNotification(this, kEmptyMessage);
    // Draining stays off after the message until something sets the flag again, as OilUseCheck
    // does on a pedal press.
    decreaseOil = false;
}

void OilAdderClock::Start() {
    OilData* oil = Tank();
    // A tank of 100 that fills in 1800 s gives 18 s per unit. An unusable tank gives 0 instead of
    // a division by its size.
    oneLifeWaitTime = oil && UsableTank(*oil) ? oil->waitFullOilTime / oil->maxOil : 0;
    const double now = ClockTime::Now();
    // The first start stores a deadline before ReadDeadline runs, which would otherwise fall back
    // to its default text "0".
    if (PlayerPrefs::GetInt(kFirstStartKey, 0) == 0) {
        PlayerPrefs::SetInt(kFirstStartKey, 1);
        PlayerPrefs::SetString(lastRemainTime_Oil, ClockTime::ToText(now + oneLifeWaitTime));
    }
    lastLifeTime = ReadDeadline(now);
    StartCoroutine(DecreaseOilRoutine());
}

double OilAdderClock::ReadDeadline(double now) {
    const std::string text = PlayerPrefs::GetString(lastRemainTime_Oil, "0");
    if (auto v = ClockTime::Parse(text)) return *v;
    Log::Warning("Saved " + lastRemainTime_Oil + " '" + text + "' is not a clock time; the next fuel unit is due " +
                     "one unit from now",
                 this);
    const double next = now + oneLifeWaitTime;
    // The replacement is stored too, so later reads find a proper clock time instead of the text
    // that failed.
    PlayerPrefs::SetString(lastRemainTime_Oil, ClockTime::ToText(next));
    return next;
}

void OilAdderClock::WriteDeadline(double now) {
    PlayerPrefs::SetString(lastRemainTime_Oil, ClockTime::ToText(now + oneLifeWaitTime));
    // Reading back keeps the deadline in memory equal to the one a restart would load, including
    // any rounding in its text form.
    lastLifeTime = ReadDeadline(now);
}

void OilAdderClock::Update() {
    if (retired_) return;
    Regenerate(ClockTime::Now());
}

// Here c is the time left until the next unit: positive while waiting, zero or negative once it is
// due. Each branch that finds the unit due writes a new deadline, so the same delay is not counted
// again on the next frame.
void OilAdderClock::Regenerate(double now) {
    OilData* oil = Tank();
    if (!oil || !UsableTank(*oil)) return;
    const float unit = oneLifeWaitTime;
    // Moments from before a change of year (or a clock set back) are read through ClockTime.
    const float c = static_cast<float>(ClockTime::Until(lastLifeTime, now, unit, ClockTime::CurrentYear()));
    if (!CanUpdateOil()) {
        // Time in the play scene or with a full tank never counts toward refills.
        remainAddoilTime = (oil->maxOil - oil->nowOil) * unit;
        if (c <= 0) WriteDeadline(now);
    } else if (c < -unit) {
        // More than one unit overdue (the game was closed): the whole units at once; the part of a
        // unit already elapsed is dropped.
        AddPlayerLife(std::floor(std::fabs(c) / unit));
        // With 18 s per unit and c at -50, floor(50 / 18) has added 2 units, and the next one is
        // due 18 s from now. The countdown is not set in this branch; the next frame does that.
        WriteDeadline(now);
    } else if (c <= 0) {
        // Covers a delay of up to one unit inclusive: at exactly -18 s this still adds a single
        // unit.
        AddPlayerLife(1);
        WriteDeadline(now);
        remainAddoilTime = c + (oil->maxOil - oil->nowOil) * unit;
    } else {
        remainAddoilTime = c + (oil->maxOil - oil->nowOil) * unit;
    }
}

// With oilUseTime at 50 a tick takes 100 / (50 / 0.1) = 0.2 units, so at a tick every 0.1 s a tank
// of 100 lasts about 50 s.
Routine OilAdderClock::DecreaseOilRoutine() {
    while (true) {
        co_await WaitForSeconds(waitTimeToCheckDecreaseOil);
        // An idle tick goes back to waiting rather than ending the routine, so draining can begin
        // whenever decreaseOil is turned on.
        if (retired_ || !decreaseOil) continue;
        OilData* oil = Tank();
        if (!oil || !UsableTank(*oil)) continue;
        // Written as a negated comparison so that NaN is refused as well.
        if (!(oil->oilUseTime > 0) || !std::isfinite(oil->oilUseTime)) {
            if (!reportedBadUseTime_) {
                reportedBadUseTime_ = true;
                Log::Error("Fuel use time " + std::to_string(oil->oilUseTime) + " is not above 0; the tank does not drain",
                           this);
            }
            continue;
        }
        // Every tank holds 100 units' worth of draining: the numerator is 100 whatever its size.
        DecreasePLayerLife(100.0f / (oil->oilUseTime / 0.1f));
    }
}
