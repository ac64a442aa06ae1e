#pragma once
// The fuel clock as the level, the garage and the gifts reach it. The meta game registers its
// clock at start-up; until then the default tank never runs dry: it always reads 100 percent and
// full, draining only flips the switch, and refills change nothing.
#include <functional>
#include <string>

namespace engine {
class Text;
}

class OilAdder {
public:
    virtual ~OilAdder() = default;

    // The registered clock, or the default one.
    static OilAdder* GetSington();
    // Installs the meta game's clock (app wiring); nullptr restores the default.
    static void Register(std::function<OilAdder*()> provider);

    // Draining is switched on (the gas pedal, the level in the free plane mode).
    bool decreaseOil = false;
    // Seconds the countdowns show: until the next unit plus the units still missing.
    float remainAddoilTime = 0;

    // Fuel in percent; 0 or less is an empty tank.
    virtual float OilPesent() { return 100; }
    virtual bool OilIsFull() { return true; }
    // A refill by a number of fuel units (a rewarded advertisement, a gift), capped at the tank.
    virtual void WatchADsdPlayerLife(float units) {}

    // A countdown: "mm:ss" below an hour (whole minutes and seconds, truncated), else "hh:mm:ss"
    // of the span with whole days dropped.
    static std::string TimeText(float seconds);
    // Writes TimeText into the field; nothing without one.
    static void SetTime(engine::Text* text, float seconds);
};
