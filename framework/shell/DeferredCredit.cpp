#include "framework/shell/DeferredCredit.h"

#include <utility>

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/math/Saturating.h"
#include "framework/data/Main.h"
#include "framework/shell/SoundSetting.h"

using namespace engine;

PR_REGISTER(DeferredCredit) {}

Single<DeferredCredit> DeferredCredit::sington_;

DeferredCredit* DeferredCredit::Sington() {
    return sington_.OrCreate(kObjectName, SingleLife::AcrossScenes);
}

void DeferredCredit::Awake() {
    sington_.ClaimIfFree(this);
    // Before the outgoing scene's objects are destroyed, so payouts still find them.
    Handle<DeferredCredit> self(this);
    SceneManager::AddBeforeSceneChangeListener([self] {
        if (DeferredCredit* live = self.get()) live->RunDue(true);
    });
}

int DeferredCredit::Coins(int coins, float seconds) {
    DeferredCredit* self = Sington();
    Payout p;
    p.id = self->nextId_++;
    p.due = Time::realtimeSinceStartupAsDouble() + seconds;
    p.coins = coins;
    p.fn = [coins] {
        auto player = Main::Sington()->GetUserData();
        if (player) player->set_money(SaturatingAdd(player->money(), coins));
    };
    p.sound = kLandingSound;
    self->payouts_.push_back(std::move(p));
    return self->payouts_.back().id;
}

int DeferredCredit::After(float seconds, std::function<void()> payout, std::string sound) {
    DeferredCredit* self = Sington();
    Payout p;
    p.id = self->nextId_++;
    p.due = Time::realtimeSinceStartupAsDouble() + seconds;
    p.fn = std::move(payout);
    p.sound = std::move(sound);
    self->payouts_.push_back(std::move(p));
    return self->payouts_.back().id;
}

void DeferredCredit::Flush() {
    if (sington_) sington_->RunDue(true);
}

int DeferredCredit::PendingCoins() {
    if (!sington_) return 0;
    int sum = 0;
    for (const Payout& p : sington_->payouts_) sum = SaturatingAdd(sum, p.coins);
    return sum;
}

int DeferredCredit::PendingCount() { return sington_ ? static_cast<int>(sington_->payouts_.size()) : 0; }

void DeferredCredit::Update() { RunDue(false); }

void DeferredCredit::RunDue(bool all) {
    // A flush also runs the payouts its own payouts ask for (a claim that pays through a pop),
    // a few rounds deep, so nothing is left waiting on a scene that is going.
    for (int round = 0; round < (all ? kFlushRounds : 1) && !payouts_.empty(); ++round) RunOnce(all);
}

void DeferredCredit::RunOnce(bool all) {
    const double now = Time::realtimeSinceStartupAsDouble();
    // Taken out of the list before running: a payout that asks for another one, or a flush from
    // inside a payout, never runs anything twice.
    std::vector<Payout> ready;
    for (auto it = payouts_.begin(); it != payouts_.end();) {
        if (all || it->due <= now) {
            ready.push_back(std::move(*it));
            it = payouts_.erase(it);
        } else {
            ++it;
        }
    }
    for (Payout& p : ready) {
        if (p.fn) p.fn();
        if (!all && !p.sound.empty()) SoundSetting::PlaySound(p.sound);
    }
}

void DeferredCredit::OnApplicationQuit() { RunDue(true); }

void DeferredCredit::OnDestroy() {
    RunDue(true);
    sington_.Release(this);
}
