#pragma once
// The game's fuel clock behind the OilAdder port, on the survivor "<mode>OilAdderSington"
// ("FreeMode1OilAdderSington"), one per current mode and made again when the mode changes.
// `app/` installs it with OilAdder::Register and makes it at start-up, so it counts in every
// scene from the first one.
//
// Outside the play scene "ingame" it adds one fuel unit every waitFullOilTime / maxOil seconds
// (18 s with the shipped table) up to the tank's size, catching up after the game was closed:
// only the deadline of the next unit is stored ("lastRemainTime_Oil", in ClockTime). Inside
// "ingame" or with a full tank the deadline just rolls forward. While `decreaseOil` is on, a
// drain tick every 0.1 s of game time takes 100 / (oilUseTime / 0.1) units; the tick after the
// tank reached zero posts "OnBuyOil" (0.1 s of game time later) once, and switches draining off.
//
// The fuel figures themselves are the mode table's (ModeInfoHolder::GetOilData), saved there.
#include <string>

#include "engine/core/Routine.h"
#include "framework/ports/ModeTypes.h"
#include "framework/ports/OilAdder.h"
#include "framework/ports/OilData.h"
#include "framework/ports/SDKComponent.h"

class OilAdderClock : public SDKComponent, public OilAdder {
    PR_TYPE(OilAdderClock, SDKComponent)
public:
    static constexpr const char* kObjectSuffix = "OilAdderSington";
    static constexpr const char* kFirstStartKey = "fristStart_Oil";
    static constexpr const char* kPlayScene = "ingame";
    static constexpr const char* kEmptyMessage = "OnBuyOil";

    double lastLifeTime = 0;           // deadline of the next unit, in clock time
    float oneLifeWaitTime = 18;        // seconds per unit
    std::string lastRemainTime_Oil = "lastRemainTime_Oil";
    bool postOnBuyOil = true;          // armed: the next empty-tank tick may post
    ModeTypes modeType = ModeTypes::LevelMode;
    float waitTimeToCheckDecreaseOil = 0.1f;

    // The clock of the current mode: the live one, or a new one (the old one of another mode is
    // destroyed). Its Start runs before its first frame.
    static OilAdderClock* GetSington();
    // The live clock or nullptr; never creates one.
    static OilAdderClock* Existing();

    float OilPesent() override;
    bool OilIsFull() override;
    // Not in "ingame" and room in the tank.
    bool CanUpdateOil();
    // Clock refill: only where CanUpdateOil, capped at the tank.
    void AddPlayerLife(float units);
    // Reward refill: in any scene, capped at the tank.
    void WatchADsdPlayerLife(float units) override;
    // One drain step.
    void DecreasePLayerLife(float units);
    // Posts "OnBuyOil" and switches draining off.
    void DelayPost();

    // The current mode's fuel record; nullptr when the mode has no row.
    OilData* Tank();
    // The loaded scene's name ("" before the first one).
    static std::string LoadedSceneName();

    void Start() override;
    void Update() override;

private:
    engine::Routine DecreaseOilRoutine();
    // The regeneration step of one frame at clock time `now`.
    void Regenerate(double now);
    // Writes the deadline now + one unit and reads it back.
    void WriteDeadline(double now);
    // The stored deadline; one that does not parse is replaced by now + one unit (warned).
    double ReadDeadline(double now);
    // A tank whose size is not above 0 refills nothing and drains nothing (reported once).
    bool UsableTank(const OilData& oil);

    bool retired_ = false;  // replaced by the clock of another mode
    bool reportedBadTank_ = false;
    bool reportedBadUseTime_ = false;
};
