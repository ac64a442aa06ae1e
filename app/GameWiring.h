#pragma once
// Puts the game together: registers the higher subsystems' implementations behind the lower
// layers' ports, sets the scene build list and starts the first scene.
#include "app/CommandLine.h"

class GameWiring {
public:
    explicit GameWiring(const CommandLine& options) : options_(options) {}
    bool Start();
    void Stop();
    // True when a window's buffer swap paces the frames (no sleeping needed).
    bool PacedByDisplay() const;

private:
    const CommandLine& options_;
};
