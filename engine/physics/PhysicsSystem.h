#pragma once
// Hooks the simulation into the frame: each fixed step (0.02 s of game time), after the
// components' FixedUpdate, the simulation advances one step, dynamic bodies write their poses
// back to their transforms, and trigger and collision callbacks run; fixed-step waits come after.
// Install() replaces an earlier installation and restores the default settings (tests call it
// after Engine::ResetForTests; the app once at start-up).
namespace engine {

class Engine;

class PhysicsSystem {
public:
    static void Install(Engine& engine);
    static void Uninstall();
    static bool installed();

    // What the last step cost, for benchmarks and the debug panel.
    struct Stats {
        int steps = 0;               // steps since Install
        double lastStepSeconds = 0;  // whole step: sync, simulation, write-back, callbacks
        double lastSimulationSeconds = 0;  // inside the simulation library only
        int bodies = 0;              // collision objects in the simulation
        double totalStepSeconds = 0;        // sums of the two above since Install
        double totalSimulationSeconds = 0;
        // The project's wheel and tyre solver, which runs inside the simulation's step (from its
        // tick callback): part of the simulation seconds above, counted apart here.
        double lastVehicleSeconds = 0;
        double totalVehicleSeconds = 0;
    };
    static const Stats& stats();
};

}  // namespace engine
