#pragma once
// Turns device events into the state `Input` reads. SDL events from the window's pump, test
// injections and `--input` script events all go into one queue that the Input phase applies at
// the start of each frame, so a key pressed between two frames is "down" during exactly one
// frame whatever its source. The Input phase also advances key axes, touch phases and the
// touch-driven controls of the joystick and touch-area layers.
//
//   InputSystem::Install();                       // app start-up, and tests after ResetForTests
//   window.AddEventListener([&](const SDL_Event& e) {
//       InputSystem::HandleSdlEvent(e, [&](int x, int y) { return window.ToVirtual(x, y); });
//   });
//   if (!options.inputFile.empty()) InputSystem::LoadScript(options.inputFile);
#include <filesystem>
#include <functional>
#include <string>

#include "engine/input/AxisMapping.h"
#include "engine/input/InputScript.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

union SDL_Event;

namespace engine {

class InputSystem {
public:
    // Adds the Input-phase hook (replacing one added before) and clears every input state and
    // every registry of the three axis layers.
    static void Install();
    static bool installed();

    // Window pixels (origin top left, as SDL gives them) -> virtual-screen pixels (origin
    // bottom left, y up). Without a function the window is taken to be the virtual screen.
    using WindowToVirtual = std::function<Vector2(int x, int y)>;
    // Keys, mouse buttons, motion and wheel, fingers, text, game controllers (opened when they
    // are plugged in) and focus loss (everything held is released).
    static void HandleSdlEvent(const SDL_Event& event, const WindowToVirtual& windowToVirtual = {});

    // Injection for tests and scripts; applied at the start of the next frame, like real events.
    // Before Install, events (real or injected) are dropped.
    // By SDL key name; false (and an error logged) for an unknown name.
    static bool InjectKey(const std::string& name, bool down);
    static void InjectKey(KeyCode key, bool down);
    // Began, Moved, Ended or Canceled (Stationary is what a held finger becomes by itself).
    static void InjectTouch(int fingerId, TouchPhase phase, float x, float y);
    // A touch down on the lowest free finger, and up one frame later.
    static void InjectTap(float x, float y);
    // Mouse button 0 is finger 0 too.
    static void InjectMouseButton(int button, bool down, float x, float y);
    static void InjectMouseMove(float x, float y);
    static void InjectScroll(float dx, float dy);
    static void InjectText(const std::string& utf8);
    // Gamepad axis (SDL order) in [-1, 1]; gamepad buttons are KeyCode::JoystickButton0...
    static void InjectGamepadAxis(int axis, float value);

    // Scripted run (--input FILE): events fire in the Input phase once real time reaches them.
    // False when the file cannot be read.
    static bool LoadScript(const std::filesystem::path& path);
    static void SetScript(InputScript script);
    static const InputScript* script();
    // Recording (--record-input FILE): every key press and release, touch and tap a frame applies
    // (a person's, an injection's or a script's), as a script event timed by that frame's
    // start-up time, so a replay under the same fixed frame step applies it in the same frame.
    // Mouse button 0 and a drag with it are recorded as finger 0. An empty function stops.
    using Recorder = std::function<void(const InputScriptEvent&)>;
    static void SetRecorder(Recorder recorder);

    // The device's axes and buttons. Changing the mapping clears the axes' values.
    static AxisMapping& mapping();
    // The device axis `name` (smoothed, or raw); false when no such axis is bound.
    static bool TryGetDeviceAxis(const std::string& name, bool raw, float& out);
    enum class ButtonQuery { Held, Down, Up };
    // The device button `name` (an axis's positive keys); false when no such axis is bound.
    static bool TryGetDeviceButton(const std::string& name, ButtonQuery query, bool& out);

    // A control that turns a key into its own press (the gas pedal and the throttle key) claims
    // it: while claimed, the key still reads as held through Input::GetKey but no longer feeds the
    // device's axes and buttons, so the control alone decides what the key does. Claims count;
    // each claim is released once.
    static void ClaimKey(KeyCode key);
    static void ReleaseKeyClaim(KeyCode key);
    static bool IsKeyClaimed(KeyCode key);

    // The tilt stand-in for the accelerometer: gravity down (0, 0, -1) unless set, or, with
    // tilt from keys, x and y following half the "Horizontal" and "Vertical" axes.
    static void SetAcceleration(const Vector3& value);
    static void SetTiltFromKeys(bool enabled);

    // True while the Input phase runs: button presses made then count for this frame; presses
    // made later in the frame count for the next one.
    static bool inInputPhase();
    // The frame in which an edge (press or release) made now is seen as "down" or "up".
    static int EdgeFrame();

    // The Input-phase work; the hook calls it (tests of the hook order may call it directly).
    static void BeginFrame();
};

}  // namespace engine
