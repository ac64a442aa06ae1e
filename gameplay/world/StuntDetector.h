#pragma once
// The play scene's stunt detector: matches each reported stunt event against the stunt records
// and completes a stunt once enough different objects of its event name were hit in one chain,
// each within the keep time of the one before. A stunt of two or more objects is cheered; every
// completed stunt adds its display name and score to the stunt text list. It also runs the short
// slow motion the stunt triggers ask for.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/Single.h"
#include "gameplay/world/StuntInfo.h"

class StuntDetector : public engine::MonoBehaviour {
    PR_TYPE(StuntDetector, engine::MonoBehaviour)
public:
    static inline engine::Single<StuntDetector> single;
    std::vector<StuntInfo> infos;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void AddStunts(const std::string& sname, engine::GameObject* target, float keepTime);
    // Scale 0.5, then `keepTime` seconds of game time later scale 1.
    engine::Routine StarSlow(float keepTime);

    // What the event sources call: the scene's detector gets the event; without one the event
    // is ignored, with one warning until a detector appears.
    static void Report(const std::string& sname, engine::GameObject* target, float keepTime);
    static void SlowMotion(float keepTime);

    // Fills `infos` from the "StuntData" records, in the store's key order.
    void LoadRecords();

    static constexpr const char* kCheerSound = "Cheer";

private:
    static StuntDetector* Current();
    static inline bool warnedMissing_ = false;
};
