#pragma once
// The fuel clock as the level and the gifts reach it. The meta game registers its clock at
// start-up; until then the default tank never runs dry: it always reads 100 percent, draining
// only flips the switch, and refills change nothing.
#include <functional>

class OilAdder {
public:
    virtual ~OilAdder() = default;

    // The registered clock, or the default one.
    static OilAdder* GetSington();
    // Installs the meta game's clock (app wiring); nullptr restores the default.
    static void Register(std::function<OilAdder*()> provider);

    // Draining is switched on (the gas pedal, the level in the free plane mode).
    bool decreaseOil = false;

    // Fuel in percent; 0 or less is an empty tank.
    virtual float OilPesent() { return 100; }
    // A refill by a number of fuel units (a rewarded advertisement, a gift), capped at the tank.
    virtual void WatchADsdPlayerLife(float units) {}
};
