#pragma once
// The one deferred credit behind every "credit the coins when the pop arrives": a pop's payout
// waits `seconds` of real time, so it lands with the pop even while the game is frozen. The
// holder survives scene changes; when the scene that asked goes (before its objects are
// destroyed) or the program quits, every payout still waiting runs at once, exactly once, so
// coins are never lost and no payout runs after the objects it names are gone.
//
//   DeferredCredit::Coins(50, anim->animTime);            // credits 50 and plays "Buy" on arrival
//   DeferredCredit::After(2, [=] { item->Claimed(); });   // any payout
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Single.h"

class DeferredCredit : public engine::MonoBehaviour {
    PR_TYPE(DeferredCredit, engine::MonoBehaviour)
public:
    static constexpr const char* kObjectName = "DeferredCredit";
    static constexpr const char* kLandingSound = "Buy";

    // Adds `coins` to the player's money after `seconds` of real time and plays "Buy" then
    // (a flush credits without the sound). Returns the payout's id.
    static int Coins(int coins, float seconds);
    // Runs `payout` after `seconds` of real time, or at once at a flush. `sound`, when not
    // empty, plays as the payout lands on time.
    static int After(float seconds, std::function<void()> payout, std::string sound = {});
    // Runs every waiting payout now, in the order they were asked for.
    static void Flush();
    // Coins still waiting in `Coins` payouts (other payouts count 0).
    static int PendingCoins();
    static int PendingCount();

    static DeferredCredit* Sington();
    static DeferredCredit* Existing() { return sington_.get(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    struct Payout {
        int id = 0;
        double due = 0;  // real time since start-up
        int coins = 0;
        std::function<void()> fn;
        std::string sound;
    };
    // Runs the payouts that are due (or all of them), each once; payouts added meanwhile wait.
    void RunDue(bool all);
    void RunOnce(bool all);
    static constexpr int kFlushRounds = 8;

    std::vector<Payout> payouts_;
    int nextId_ = 1;
    int sceneListener_ = 0;
    static engine::Single<DeferredCredit> sington_;
};
