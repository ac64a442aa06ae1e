#pragma once
// The touch-area layer: drag axes ("TX", "TY" for the orbit camera) written by the enabled touch
// areas in the Input phase. Separate from the joystick and cross-platform layers. Axes that no
// area writes read 0; several areas writing one name add up.
#include <string>

namespace engine {

class TouchArea;

class TouchAreaInput {
public:
    static float GetAxis(const std::string& name);
    // Sets a value until the next Input phase (tests, scripted cameras).
    static void SetAxis(const std::string& name, float value);

    static void Register(TouchArea* area);
    static void Unregister(TouchArea* area);
    // Recomputes every axis from the areas; the Input phase calls it.
    static void Update();
    // Forgets every area and value (InputSystem::Install).
    static void Reset();
};

}  // namespace engine
