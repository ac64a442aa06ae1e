/*
 * Gathers input from SDL, from injection calls and from a timed script into one queue, and turns
 * that queue into the frame's input state. HandleSdlEvent and the Inject methods mostly just queue
 * events; BeginFrame, hooked to the Input phase by Install, clears last frame's edges, adds the
 * script's due events and runs the batch through Apply. Apply and ApplyTouch change the shared
 * InputState, and push events that came too soon into `deferred` for the next frame. Axes, tilt
 * and on-screen controls are updated last, from the finished state. Install has to run first,
 * since Push drops events until then.
 */
#include "engine/input/InputSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/CrossPlatformInputManager.h"
#include "engine/input/DpadAxis.h"
#include "engine/input/InputState.h"
#include "engine/input/TouchAreaInput.h"
#include "engine/input/VirtualJoystick.h"

namespace engine {
namespace detail {

InputState& State() {
    // Allocated once and not freed, so the state can still be used by code that runs during static
    // destruction.
    static InputState* s = new InputState();
    return *s;
}

}  // namespace detail

namespace {

using detail::InputEvent;
using detail::InputState;
using detail::State;

// Quick repeated taps count up when they land this close in time (s) and space (px).
constexpr double kMultiTapSeconds = 0.5;
// Distance is measured from where the last touch was lifted to where the new one lands, and the
// time likewise runs from release to press.
constexpr float kMultiTapDistance = 40;

std::vector<SDL_GameController*>& Controllers() {
    static auto* c = new std::vector<SDL_GameController*>();
    return *c;
}

void CloseControllers() {
    // The handles are passed to SDL only while its controller subsystem is running; the list is
    // emptied either way.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        for (auto* c : Controllers()) SDL_GameControllerClose(c);
    Controllers().clear();
}

// Without the Input-phase hook nothing would ever take the events: drop them rather than pile up.
void Push(InputEvent e) {
    if (State().installed) State().queue.push_back(std::move(e));
}

// A key's index in the held, down and up bitsets, and its key in `claims`.
int Bit(KeyCode k) { return static_cast<int>(k); }

// The pointer leads into the touches vector, so it must not be kept across a push_back or erase
// there.
Touch* FindTouch(int finger) {
    for (auto& t : State().touches)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

bool Finished(const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; }

// Finished touches still count as taken, because they stay in the list until the next frame. With
// touches 0 and 2 present and 1 held back, the answer is 3.
int LowestFreeFinger(const std::set<int>& heldBack) {
    for (int id = 0;; ++id)
        if (!FindTouch(id) && !heldBack.count(id)) return id;
}

// Only a change from up to down sets the edge, so a second "down" for a held key is not a new
// press. A later release in the same frame clears `held` but leaves `down` set, so a very quick
// press is still seen.
void PressKey(KeyCode k) {
    auto& s = State();
    if (s.held.test(Bit(k))) return;
    s.held.set(Bit(k));
    s.down.set(Bit(k));
}

void ReleaseKey(KeyCode k) {
    auto& s = State();
    if (!s.held.test(Bit(k))) return;
    s.held.reset(Bit(k));
    s.up.set(Bit(k));
}

// One finger's event. Every touch is seen as Began for one frame and as Ended for one frame:
// an event that would cut either short waits for the next frame, and so does every later event
// of that finger in this frame, to keep their order.
void ApplyTouch(int finger, TouchPhase phase, Vector2 pos, std::set<int>& heldBack) {
    auto& s = State();
    // Rebuilds the event as a plain Touch with the id already resolved. This matters for device
    // fingers, whose entry in deviceFingers may be gone by the next frame.
    auto holdBack = [&] {
        InputEvent e;
        e.kind = InputEvent::Kind::Touch;
        e.finger = finger;
        e.phase = phase;
        e.position = pos;
        s.deferred.push_back(e);
        heldBack.insert(finger);
    };
    // A finger with one event waiting has the rest of its events wait behind it; otherwise a later
    // move or press would overtake the deferred one.
    if (heldBack.count(finger)) {
        holdBack();
        return;
    }
    Touch* t = FindTouch(finger);
    double now = Time::realtimeSinceStartupAsDouble();
    switch (phase) {
        case TouchPhase::Began: {
            // A new press on an id whose touch ended this frame. The old touch is removed at the
            // start of the next frame, and the deferred press then starts a new one.
            if (t && Finished(*t)) {
                holdBack();
                return;
            }
            if (t) {  // already down: only the position changes
                if (!(t->position == pos)) {
                    t->position = pos;
                    // A touch that began this frame keeps Began even when it moves, so the start
                    // of the touch is not lost.
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                }
                return;
            }
            Touch nt;
            nt.fingerId = finger;
            nt.position = pos;
            nt.phase = TouchPhase::Began;
            nt.deltaTime = Time::unscaledDeltaTime();
            const auto& last = s.lastTap;
            // Three quick taps in one spot count 1, 2, 3. lastTap starts with a time far in the
            // past, so the first touch counts 1.
            nt.tapCount = (now - last.time <= kMultiTapSeconds && Vector2::Distance(pos, last.position) <= kMultiTapDistance)
                              ? last.count + 1
                              : 1;
            s.touches.push_back(nt);
            // Finger 0 doubles as the left mouse button, so code that reads the mouse also works
            // with a touch, and the reverse.
            if (finger == 0) {
                s.mousePosition = pos;
                PressKey(KeyCode::Mouse0);
            }
            return;
        }
        case TouchPhase::Moved:
        case TouchPhase::Stationary: {
            if (!t || Finished(*t)) return;
            if (!(t->position == pos)) {
                t->position = pos;
                if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            }
            if (finger == 0) s.mousePosition = pos;
            return;
        }
        case TouchPhase::Ended:
        case TouchPhase::Canceled: {
            if (!t || Finished(*t)) return;
            // Down and up in one frame: this frame shows Began, the release is applied in the next
            // as Ended, and the touch is gone in the one after.
            if (t->phase == TouchPhase::Began) {
                holdBack();
                return;
            }
            t->position = pos;
            t->phase = phase;
            // A canceled touch is no tap, so it leaves the tap count's history as it was.
            if (phase == TouchPhase::Ended) s.lastTap = {pos, now, t->tapCount};
            if (finger == 0) {
                s.mousePosition = pos;
                ReleaseKey(KeyCode::Mouse0);
            }
            return;
        }
    }
}

// A key press as typing; Backspace and Return also go into the typed text (as "\b" and "\n").
void Typed(KeyCode key, bool repeat) {
    auto& s = State();
    if (key >= KeyCode::Mouse0) return;  // mouse and gamepad buttons do not type
    // No text goes with a key entry; characters arrive as separate Text events, whose entries
    // carry KeyCode::None.
    s.typed.push_back({std::string(), key, repeat});
    if (key == KeyCode::Backspace) s.text += '\b';
    if (key == KeyCode::Return || key == KeyCode::KeypadEnter) s.text += '\n';
}

// Hands a queued event to the recorder as a script event. `before`: called just ahead of applying
// it (a device finger's release still knows its id then); otherwise just after (a new device
// finger has its id only then).
void Record(const InputEvent& e, bool before) {
    auto& s = State();
    InputScriptEvent r;
    // The time is that of the frame applying the event, not of its arrival, because replay also
    // releases events at the start of a frame.
    r.time = Time::realtimeSinceStartupAsDouble();
    r.position = e.position;
    switch (e.kind) {
        case InputEvent::Kind::Key:
            if (before) return;
            r.kind = InputScriptEvent::Kind::Key;
            r.key = e.key;
            r.down = e.down;
            break;
        case InputEvent::Kind::Tap:
            if (before) return;
            r.kind = InputScriptEvent::Kind::Tap;
            break;
        case InputEvent::Kind::Touch:
            if (before) return;
            r.kind = InputScriptEvent::Kind::Touch;
            r.finger = e.finger;
            r.phase = e.phase;
            break;
        case InputEvent::Kind::MouseButton:
            // The left button is recorded as finger 0, the default in `r`. Other mouse buttons
            // have no script form and are left out.
            if (before || e.button != 0) return;
            r.kind = InputScriptEvent::Kind::Touch;
            r.phase = e.down ? TouchPhase::Began : TouchPhase::Ended;
            break;
        case InputEvent::Kind::MouseMove:
            // Moves are recorded only during a drag. Mouse0 is tested before the move is applied,
            // and a script has no event for a pointer moving without a press.
            if (!before || !s.held.test(Bit(KeyCode::Mouse0))) return;
            r.kind = InputScriptEvent::Kind::Touch;
            r.phase = TouchPhase::Moved;
            break;
        case InputEvent::Kind::DeviceTouch: {
            // A press is recorded on the "after" call, once Apply has given the finger an id.
            // Moves and releases use the "before" call, since Apply erases the id on release.
            if (before == (e.phase == TouchPhase::Began)) return;
            auto it = s.deviceFingers.find(e.deviceFinger);
            if (it == s.deviceFingers.end()) return;
            r.kind = InputScriptEvent::Kind::Touch;
            r.finger = it->second;
            r.phase = e.phase == TouchPhase::Canceled ? TouchPhase::Ended : e.phase;
            break;
        }
        // Text, typing repeats, scrolling, gamepad axes and the release of everything have no
        // script form, so they are not recorded.
        default:
            return;
    }
    s.recorder(r);
}

// Applies one event to the state. `heldBack` holds the fingers whose events must wait for the next
// frame; the caller keeps one set for the whole batch.
void Apply(const InputEvent& e, std::set<int>& heldBack) {
    auto& s = State();
    switch (e.kind) {
        case InputEvent::Kind::Key:
            if (e.down) {
                // Read before PressKey sets the bit; afterwards a fresh press could not be told
                // from a repeated "down", which must not type again.
                bool wasHeld = s.held.test(Bit(e.key));
                PressKey(e.key);
                if (!wasHeld) Typed(e.key, false);
            } else {
                ReleaseKey(e.key);
            }
            return;
        case InputEvent::Kind::KeyRepeat:
            Typed(e.key, true);
            return;
        case InputEvent::Kind::MouseButton:
            if (e.button == 0) {
                ApplyTouch(0, e.down ? TouchPhase::Began : TouchPhase::Ended, e.position, heldBack);
                return;
            }
            s.mousePosition = e.position;
            // Button 0 has been dealt with above as a touch. Other buttons set their own key, so
            // button 2 becomes Mouse0 + 2; a number outside 1 to 6 just moves the pointer.
            if (e.button > 0 && e.button <= 6) {
                KeyCode k = static_cast<KeyCode>(Bit(KeyCode::Mouse0) + e.button);
                e.down ? PressKey(k) : ReleaseKey(k);
            }
            return;
        case InputEvent::Kind::MouseMove:
            // The delta must be taken before the position is overwritten. Moves add up over the
            // frame: x going 10, 14, 20 gives 4 + 6 = 10.
            s.mouseDelta += e.position - s.mousePosition;
            s.mousePosition = e.position;
            if (s.held.test(Bit(KeyCode::Mouse0))) ApplyTouch(0, TouchPhase::Moved, e.position, heldBack);
            return;
        case InputEvent::Kind::Touch:
            ApplyTouch(e.finger, e.phase, e.position, heldBack);
            return;
        case InputEvent::Kind::DeviceTouch: {
            if (e.phase == TouchPhase::Began) {
                // A second press from a finger that is already down keeps its first id.
                if (s.deviceFingers.count(e.deviceFinger)) return;
                int id = LowestFreeFinger(heldBack);
                s.deviceFingers[e.deviceFinger] = id;
                ApplyTouch(id, TouchPhase::Began, e.position, heldBack);
                return;
            }
            auto it = s.deviceFingers.find(e.deviceFinger);
            if (it == s.deviceFingers.end()) return;
            int id = it->second;
            // The id is copied first, as erasing invalidates the iterator. It cannot be reused
            // within this frame even so: the touch is still listed or the id is in heldBack.
            if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) s.deviceFingers.erase(it);
            ApplyTouch(id, e.phase, e.position, heldBack);
            return;
        }
        case InputEvent::Kind::Tap: {
            // The id is chosen when the tap is applied, so two taps in one frame get different
            // fingers, for example 0 and 1.
            int id = LowestFreeFinger(heldBack);
            ApplyTouch(id, TouchPhase::Began, e.position, heldBack);
            InputEvent up;
            up.kind = InputEvent::Kind::Touch;
            up.finger = id;
            up.phase = TouchPhase::Ended;
            up.position = e.position;
            s.deferred.push_back(up);
            // The release was deferred directly, not by ApplyTouch, so the id is marked here.
            // Later events for this finger then queue up behind that release.
            heldBack.insert(id);
            return;
        }
        case InputEvent::Kind::Text:
            s.text += e.text;
            if (!e.text.empty()) s.typed.push_back({e.text, KeyCode::None, false});
            return;
        case InputEvent::Kind::Scroll:
            s.scroll += e.position;
            return;
        case InputEvent::Kind::GamepadAxis:
            if (e.axis >= 0 && e.axis < static_cast<int>(s.gamepad.size())) s.gamepad[e.axis] = std::clamp(e.value, -1.0f, 1.0f);
            return;
        case InputEvent::Kind::ReleaseAll:
            // Going through ReleaseKey sets the `up` edges too, so code waiting for a key's
            // release sees it.
            for (int k = 0; k < kKeyCodeCount; ++k)
                if (s.held.test(k)) ReleaseKey(static_cast<KeyCode>(k));
            for (auto& t : s.touches)
                if (!Finished(t)) t.phase = TouchPhase::Canceled;
            // With the ids forgotten, later moves and releases from these fingers find no entry
            // and are ignored until they go down anew.
            s.deviceFingers.clear();
            s.gamepad.fill(0);
            return;
    }
}

// SDL counts y down from the top, while positions here count up from the bottom: with a height of
// 720, y = 20 becomes 700.
Vector2 DefaultWindowToVirtual(int x, int y) {
    return Vector2(static_cast<float>(x), static_cast<float>(Screen::height() - y));
}

// The result is an offset from KeyCode::JoystickButton0; -1 marks a button without a key, which
// the caller drops.
int JoystickButtonFor(int sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A: return 0;
        case SDL_CONTROLLER_BUTTON_B: return 1;
        case SDL_CONTROLLER_BUTTON_X: return 2;
        case SDL_CONTROLLER_BUTTON_Y: return 3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
        case SDL_CONTROLLER_BUTTON_BACK: return 6;
        case SDL_CONTROLLER_BUTTON_START: return 7;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 8;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 9;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return 10;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 11;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 12;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 13;
        case SDL_CONTROLLER_BUTTON_GUIDE: return 14;
        default: return -1;
    }
}

}  // namespace

void InputSystem::Install() {
    auto& s = State();
    // The old hook must go before the state is reset, because the reset wipes the hookId needed to
    // remove it. Two hooks would run BeginFrame twice a frame and lose the first run's edges.
    if (s.hookId) Engine::Get().RemoveHook(s.hookId);
    CloseControllers();
    // Replaces the contents in place, so references from State() stay valid. Script, recorder,
    // claims and axis mapping are reset with the rest and have to be set after Install.
    s = InputState();
    VirtualJoystick::Reset();
    DpadAxis::ResetRegistry();
    CrossPlatformInputManager::Reset();
    TouchAreaInput::Reset();
    // Set after the reset, which clears it; from here on Push accepts events.
    s.installed = true;
    // First in the Input phase: other input hooks (the UI's pointer bridge) read this frame's state.
    s.hookId = Engine::Get().AddHook(FramePhase::Input, [] { BeginFrame(); }, -1000);
}

bool InputSystem::installed() { return State().installed; }

// Translates one SDL event into a queued InputEvent and leaves keys, touches and axes alone until
// BeginFrame. An empty `windowToVirtual` falls back to a plain vertical flip.
void InputSystem::HandleSdlEvent(const SDL_Event& ev, const WindowToVirtual& windowToVirtual) {
    auto toVirtual = [&](int x, int y) { return windowToVirtual ? windowToVirtual(x, y) : DefaultWindowToVirtual(x, y); };
    InputEvent e;
    switch (ev.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode k = KeyCodeFromSdl(ev.key.keysym.sym);
            if (k == KeyCode::None) return;
            if (ev.key.repeat) {
                // A held key repeats in the typing only; it is not a new press.
                if (ev.type == SDL_KEYDOWN) {
                    e.kind = InputEvent::Kind::KeyRepeat;
                    e.key = k;
                    Push(e);
                }
                return;
            }
            e.kind = InputEvent::Kind::Key;
            e.key = k;
            e.down = ev.type == SDL_KEYDOWN;
            Push(e);
            return;
        }
        case SDL_TEXTINPUT:
            e.kind = InputEvent::Kind::Text;
            e.text = ev.text.text;
            Push(e);
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (ev.button.which == SDL_TOUCH_MOUSEID) return;  // fingers come as finger events
            int b = -1;
            switch (ev.button.button) {
                // SDL numbers the middle button before the right one; here right is 1 and middle
                // is 2.
                case SDL_BUTTON_LEFT: b = 0; break;
                case SDL_BUTTON_RIGHT: b = 1; break;
                case SDL_BUTTON_MIDDLE: b = 2; break;
                case SDL_BUTTON_X1: b = 3; break;
                case SDL_BUTTON_X2: b = 4; break;
                default: return;
            }
            e.kind = InputEvent::Kind::MouseButton;
            e.button = b;
            e.down = ev.type == SDL_MOUSEBUTTONDOWN;
            e.position = toVirtual(ev.button.x, ev.button.y);
            Push(e);
            return;
        }
        case SDL_MOUSEMOTION:
            if (ev.motion.which == SDL_TOUCH_MOUSEID) return;
            e.kind = InputEvent::Kind::MouseMove;
            e.position = toVirtual(ev.motion.x, ev.motion.y);
            Push(e);
            return;
        case SDL_MOUSEWHEEL: {
            if (ev.wheel.which == SDL_TOUCH_MOUSEID) return;
            // With flipped ("natural") scrolling SDL reports the opposite sign, so this undoes it.
            // For Scroll events `position` carries an amount, not a place.
            float sign = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            e.kind = InputEvent::Kind::Scroll;
            e.position = Vector2(ev.wheel.preciseX * sign, ev.wheel.preciseY * sign);
            Push(e);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            SDL_Window* w = ev.tfinger.windowID ? SDL_GetWindowFromID(ev.tfinger.windowID) : nullptr;
            int ww = 0, wh = 0;
            if (w) SDL_GetWindowSize(w, &ww, &wh);
            // With a known window size the fraction becomes a pixel and takes the same route as
            // the mouse: 0.25 of 800 is 200. Otherwise it is scaled to the screen, with y turned
            // over because SDL measures it from the top.
            if (ww > 0 && wh > 0)
                e.position = toVirtual(static_cast<int>(std::lround(ev.tfinger.x * ww)),
                                       static_cast<int>(std::lround(ev.tfinger.y * wh)));
            else
                e.position = Vector2(ev.tfinger.x * Screen::width(), (1.0f - ev.tfinger.y) * Screen::height());
            e.kind = InputEvent::Kind::DeviceTouch;
            e.deviceFinger = static_cast<int64_t>(ev.tfinger.fingerId);
            e.phase = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                      : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                                : TouchPhase::Moved;
            Push(e);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For "added" events `which` is a device index, whereas for "removed" events below it
            // is an instance id, hence the different lookups.
            if (SDL_IsGameController(ev.cdevice.which))
                if (SDL_GameController* c = SDL_GameControllerOpen(ev.cdevice.which)) Controllers().push_back(c);
            return;
        case SDL_CONTROLLERDEVICEREMOVED: {
            SDL_GameController* c = SDL_GameControllerFromInstanceID(ev.cdevice.which);
            if (c) {
                // Taken off the list before closing, so CloseControllers cannot close the same
                // handle again.
                std::erase(Controllers(), c);
                SDL_GameControllerClose(c);
            }
            // An unplugged pad sends no more releases, so its axes are zeroed and its buttons let
            // go. Releasing a button that is not held does nothing.
            for (int axis = 0; axis < 6; ++axis) InjectGamepadAxis(axis, 0);
            for (int b = 0; b < 20; ++b) InjectKey(static_cast<KeyCode>(Bit(KeyCode::JoystickButton0) + b), false);
            return;
        }
        case SDL_CONTROLLERAXISMOTION:
            // The range is lopsided: -32768 / 32767 is slightly below -1, so the clamp brings it
            // back.
            InjectGamepadAxis(ev.caxis.axis, std::clamp(ev.caxis.value / 32767.0f, -1.0f, 1.0f));
            return;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            int b = JoystickButtonFor(ev.cbutton.button);
            if (b < 0) return;
            InjectKey(static_cast<KeyCode>(Bit(KeyCode::JoystickButton0) + b), ev.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        }
        case SDL_WINDOWEVENT:
            if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                // Keys released while another window has focus never reach us.
                e.kind = InputEvent::Kind::ReleaseAll;
                // Queued rather than applied at once, so events that arrived before the focus
                // change are handled first.
                Push(e);
            }
            return;
        default:
            return;
    }
}

// True means that the name is known, not that the event was queued; before Install, Push still
// drops it.
bool InputSystem::InjectKey(const std::string& name, bool down) {
    KeyCode k = KeyCodeFromName(name);
    if (k == KeyCode::None) {
        Log::Error("Unknown key name: " + name);
        return false;
    }
    InjectKey(k, down);
    return true;
}

void InputSystem::InjectKey(KeyCode key, bool down) {
    // The bitset calls made later in PressKey and ReleaseKey throw for an index out of range, so
    // such keys are turned away here.
    if (Bit(key) <= 0 || Bit(key) >= kKeyCodeCount) return;
    InputEvent e;
    e.kind = InputEvent::Kind::Key;
    e.key = key;
    e.down = down;
    Push(e);
}

// The caller picks the id, from the same number space that device fingers and taps take their free
// ids from.
void InputSystem::InjectTouch(int fingerId, TouchPhase phase, float x, float y) {
    if (fingerId < 0) return;
    InputEvent e;
    e.kind = InputEvent::Kind::Touch;
    e.finger = fingerId;
    e.phase = phase;
    e.position = Vector2(x, y);
    Push(e);
}

void InputSystem::InjectTap(float x, float y) {
    InputEvent e;
    e.kind = InputEvent::Kind::Tap;
    e.position = Vector2(x, y);
    Push(e);
}

// Button 0 acts as finger 0, so its press and release follow the touch rules: a release in the
// same frame as the press shows up one frame later.
void InputSystem::InjectMouseButton(int button, bool down, float x, float y) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseButton;
    e.button = button;
    e.down = down;
    e.position = Vector2(x, y);
    Push(e);
}

void InputSystem::InjectMouseMove(float x, float y) {
    InputEvent e;
    e.kind = InputEvent::Kind::MouseMove;
    e.position = Vector2(x, y);
    Push(e);
}

void InputSystem::InjectScroll(float dx, float dy) {
    InputEvent e;
    e.kind = InputEvent::Kind::Scroll;
    e.position = Vector2(dx, dy);
    Push(e);
}

void InputSystem::InjectText(const std::string& utf8) {
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = utf8;
    Push(e);
}

// Neither value is checked here; Apply ignores an axis out of range and clamps the value to -1..1.
void InputSystem::InjectGamepadAxis(int axis, float value) {
    InputEvent e;
    e.kind = InputEvent::Kind::GamepadAxis;
    e.axis = axis;
    e.value = value;
    Push(e);
}

bool InputSystem::LoadScript(const std::filesystem::path& path) {
    auto script = InputScript::LoadFile(path);
    // On failure the script already in place, if there is one, keeps running.
    if (!script) return false;
    Log::Info("Input script " + path.string() + ": " + std::to_string(script->events().size()) + " events");
    SetScript(std::move(*script));
    return true;
}

void InputSystem::SetRecorder(Recorder recorder) { State().recorder = std::move(recorder); }

void InputSystem::SetScript(InputScript script) { State().script = std::move(script); }

// Null without a script. The pointer leads into the shared state, so SetScript or Install may
// change or end what it points to.
const InputScript* InputSystem::script() {
    auto& s = State();
    return s.script ? &*s.script : nullptr;
}

AxisMapping& InputSystem::mapping() { return State().mapping; }

bool InputSystem::TryGetDeviceAxis(const std::string& name, bool raw, float& out) {
    return State().mapping.TryGetValue(name, raw, out);
}

// False means that no button has this name, and `out` is then left untouched. A claimed key is
// passed over, so the on-screen control that claimed it does not feed back into the button.
bool InputSystem::TryGetDeviceButton(const std::string& name, ButtonQuery query, bool& out) {
    const auto* keys = State().mapping.ButtonKeys(name);
    if (!keys) return false;
    auto& s = State();
    bool held = false, down = false, up = false;
    for (KeyCode k : *keys) {
        if (s.claims.count(Bit(k))) continue;
        held = held || s.held.test(Bit(k));
        down = down || s.down.test(Bit(k));
        up = up || s.up.test(Bit(k));
    }
    // With two keys on one button, letting go of one while the other is held is not a release;
    // "up" is reported once none is held.
    out = query == ButtonQuery::Held ? held : query == ButtonQuery::Down ? down : (up && !held);
    return true;
}

// Claims are counted, so two controls may claim one key and it stays claimed until both let go.
void InputSystem::ClaimKey(KeyCode key) { ++State().claims[Bit(key)]; }

void InputSystem::ReleaseKeyClaim(KeyCode key) {
    auto& claims = State().claims;
    auto it = claims.find(Bit(key));
    if (it == claims.end()) return;
    // The entry must go at zero, because the other methods test for its presence and do not look
    // at the count.
    if (--it->second <= 0) claims.erase(it);
}

bool InputSystem::IsKeyClaimed(KeyCode key) { return State().claims.count(Bit(key)) > 0; }

void InputSystem::SetAcceleration(const Vector3& value) {
    State().acceleration = value;
    // Tilt from keys would overwrite the value in the next BeginFrame, so setting it by hand turns
    // that off.
    State().tiltFromKeys = false;
}

void InputSystem::SetTiltFromKeys(bool enabled) { State().tiltFromKeys = enabled; }

bool InputSystem::inInputPhase() { return State().inInputPhase; }

// The frame in which an edge made now belongs: during the Input phase of frame 10 it is 10, but
// outside it is 11, as this frame's input has already been worked out.
int InputSystem::EdgeFrame() { return Time::frameCount() + (State().inInputPhase ? 0 : 1); }

void InputSystem::BeginFrame() {
    auto& s = State();
    s.inInputPhase = true;
    // Edges are cleared at the start of the phase, not at its end, so they can be read for the
    // rest of the frame.
    s.down.reset();
    s.up.reset();
    s.text.clear();
    s.typed.clear();
    s.scroll = Vector2();
    s.mouseDelta = Vector2();
    const float dt = Time::unscaledDeltaTime();

    // Last frame's finished touches go; the rest stand still until an event moves them.
    std::erase_if(s.touches, [](const Touch& t) { return Finished(t); });
    // Positions before this frame's events, for the deltas below. A touch that begins in this
    // batch has no entry here.
    std::vector<std::pair<int, Vector2>> previous;
    for (auto& t : s.touches) {
        previous.emplace_back(t.fingerId, t.position);
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2();
        t.deltaTime = dt;
    }

    // Scripted events join the queue as injections, so they take the same path as a person's.
    if (s.script) {
        for (const auto& e : s.script->TakeDue(Time::realtimeSinceStartupAsDouble())) {
            switch (e.kind) {
                case InputScriptEvent::Kind::Key: InjectKey(e.key, e.down); break;
                case InputScriptEvent::Kind::Touch: InjectTouch(e.finger, e.phase, e.position.x, e.position.y); break;
                case InputScriptEvent::Kind::Tap: InjectTap(e.position.x, e.position.y); break;
            }
        }
    }

    // Deferred events go ahead of new ones because they are older. They are moved out first, since
    // Apply fills s.deferred again for the next frame.
    std::vector<InputEvent> batch = std::move(s.deferred);
    s.deferred.clear();
    const size_t queued = s.queue.size();
    batch.insert(batch.end(), std::make_move_iterator(s.queue.begin()), std::make_move_iterator(s.queue.end()));
    // Emptied before the events are applied, so one injected by the recorder's callback waits for
    // the next frame and does not disturb this loop.
    s.queue.clear();
    std::set<int> heldBack;
    // With 1 deferred and 3 queued events the batch holds 4, and indexes 1 to 3 are recorded.
    // Deferred ones that came from the queue were recorded when first taken from it.
    const size_t deferredCount = batch.size() - queued;
    for (size_t i = 0; i < batch.size(); ++i) {
        // A tap's own release (deferred from the frame before) is part of the tap already.
        if (s.recorder && i >= deferredCount) Record(batch[i], true);
        Apply(batch[i], heldBack);
        if (s.recorder && i >= deferredCount) Record(batch[i], false);
    }

    // Compares the end of the frame with its start, so several moves in one frame yield a single
    // total delta.
    for (auto& t : s.touches) {
        for (const auto& [finger, pos] : previous)
            if (finger == t.fingerId) t.deltaPosition = t.position - pos;
    }

    // Runs after the batch, so the axes reflect this frame's keys. Claimed keys read as not held,
    // as in TryGetDeviceButton.
    s.mapping.Update(dt, [&](KeyCode k) { return s.held.test(Bit(k)) && !s.claims.count(Bit(k)); }, s.gamepad,
                     s.mouseDelta, s.scroll);
    // Needs the axes just updated. Full right gives x = 0.5, and with no keys the vector returns
    // to (0, 0, -1).
    if (s.tiltFromKeys) {
        float h = 0, v = 0;
        s.mapping.TryGetValue("Horizontal", false, h);
        s.mapping.TryGetValue("Vertical", false, v);
        s.acceleration = Vector3(h * 0.5f, v * 0.5f, -1.0f);
    }

    // The on-screen controls come last, when touches have their final phase and position, and
    // while inInputPhase is still true, so EdgeFrame gives them the current frame.
    VirtualJoystick::UpdateTouchControls();
    TouchAreaInput::Update();
    s.inInputPhase = false;
}

}  // namespace engine
