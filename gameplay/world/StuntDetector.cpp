/*
 * Counts reported stunt events into chains and pays out the completed ones. Awake publishes the
 * detector through single and loads the records; the static Report and SlowMotion find it there
 * through Current. AddStunts extends the chains in infos, while Update runs down their time and
 * clears those that expire. A completed stunt goes on to StuntInfoShow if one exists.
 */
#include "gameplay/world/StuntDetector.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/data/GDEDataExtensions.h"
#include "framework/data/GDEStuntDataData.h"
#include "framework/data/Main.h"
#include "framework/ports/TimeManager.h"
#include "framework/shell/SoundSetting.h"
#include "gameplay/world/StuntInfoShow.h"

using namespace engine;

PR_REGISTER(StuntDetector) {
    type.Method("StarSlow", &StuntDetector::StarSlow);
}

void StuntDetector::Awake() {
    single = this;
    // A new detector re-arms the warning, so a later scene without one is reported again.
    warnedMissing_ = false;
    LoadRecords();
}

void StuntDetector::OnDestroy() { single.Release(this); }

void StuntDetector::LoadRecords() {
    infos.clear();
    for (const std::string& key : Main::Sington()->GetKeysBySchema("StuntData")) {
        std::shared_ptr<GDEStuntDataData> record;
        // A key whose record cannot be read is left out, and the rest still load.
        if (!GDEDataExtensions::TryGetCustom<GDEStuntDataData>(key, record)) continue;
        StuntInfo info;
        info.stuntName = record->itemName();
        info.stuntNameEn = record->stuntName();
        info.needTrigger = record->needTrigger();
        info.score = record->score();
        infos.push_back(std::move(info));
    }
}

void StuntDetector::Update() {
    const float dt = Time::deltaTime();
    for (StuntInfo& info : infos) {
        if (!info.isStunting) continue;
        // Uses scaled frame time, so slow motion also stretches the time left to continue a chain.
        info.nowLeftTime -= dt;
        if (info.nowLeftTime <= 0) info.Clear();
    }
}

// Walks all records without stopping at a match, since several may share an event name and each
// keeps its own chain. With needTrigger 3, hits on A, B and C complete the stunt, but A, B, A
// leaves a chain of one holding only A.
void StuntDetector::AddStunts(const std::string& sname, GameObject* target, float keepTime) {
    for (StuntInfo& info : infos) {
        if (info.stuntName != sname) continue;
        // The same object again starts a new chain with it alone.
        if (info.Contains(target)) info.Clear();
        info.isStunting = true;
        info.nowTriggers.emplace_back(target);
        // Each hit replaces the time left rather than adding to it.
        info.nowLeftTime = keepTime;
        ++info.nowIndex;
        if (info.nowIndex >= info.needTrigger) {
            Log::InfoF("Stunt complete: {} +{}", info.stuntNameEn, info.score);
            // A stunt that completes on its first object gets no cheer.
            if (info.nowIndex >= 2) SoundSetting::PlaySound(kCheerSound);
            if (StuntInfoShow* show = StuntInfoShow::single.Find()) show->AddNewSuntInfo(info.stuntNameEn, info.score);
            // Clearing makes the next event start a new chain, so one completion pays once.
            info.Clear();
        }
    }
}

// The wait runs in game time at half speed, so a keepTime of 1 lasts about 2 real seconds.
Routine StuntDetector::StarSlow(float keepTime) {
    TimeManager::set_scale(0.5f);
    co_await WaitForSeconds(keepTime);
    TimeManager::set_scale(1);
}

StuntDetector* StuntDetector::Current() {
    if (StuntDetector* d = single.Find()) return d;
    if (!warnedMissing_) {
        warnedMissing_ = true;
        Log::Warning("No StuntDetector in the scene: stunt events are ignored");
    }
    return nullptr;
}

void StuntDetector::Report(const std::string& sname, GameObject* target, float keepTime) {
    if (StuntDetector* d = Current()) d->AddStunts(sname, target, keepTime);
}

void StuntDetector::SlowMotion(float keepTime) {
    if (StuntDetector* d = Current()) d->StartCoroutine(d->StarSlow(keepTime));
}
