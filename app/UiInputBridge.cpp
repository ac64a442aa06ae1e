/*
 * Runs once a frame in the input phase and passes on what the input layer has gathered: touches
 * first, then wheel and hover, then typed text and keys. Last, it matches SDL's text input to
 * whether the UI wants text, so it sees any change the events before it made. The hook keeps no
 * state of its own between frames.
 */
#include "app/UiInputBridge.h"

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/TextInput.h"

using namespace engine;

namespace {

// False for a key that edits nothing, leaving out unset; the caller then drops the key.
bool EditKey(KeyCode key, ui::TextEditKey& out) {
    switch (key) {
        case KeyCode::Backspace: out = ui::TextEditKey::Backspace; return true;
        case KeyCode::Delete: out = ui::TextEditKey::Delete; return true;
        case KeyCode::LeftArrow: out = ui::TextEditKey::Left; return true;
        case KeyCode::RightArrow: out = ui::TextEditKey::Right; return true;
        case KeyCode::Home: out = ui::TextEditKey::Home; return true;
        case KeyCode::End: out = ui::TextEditKey::End; return true;
        case KeyCode::Return: out = ui::TextEditKey::Return; return true;
        case KeyCode::Escape: out = ui::TextEditKey::Escape; return true;
        case KeyCode::Tab: out = ui::TextEditKey::Tab; return true;
        default: return false;
    }
}

}  // namespace

void UiInputBridge::Install(bool windowed) {
    // The input layer's own hook runs at -1000.
    Engine::Get().AddHook(FramePhase::Input, [windowed] {
        bool anyHeld = false;
        for (const Touch& t : Input::touches()) {
            switch (t.phase) {
                case TouchPhase::Began:
                    // Finger 0 is the mouse, whose hover must end before the same pointer presses.
                    if (t.fingerId == 0) ui::PointerInput::EndHover();
                    ui::PointerInput::Down(t.fingerId, t.position);
                    anyHeld = true;
                    break;
                case TouchPhase::Moved: ui::PointerInput::Move(t.fingerId, t.position); anyHeld = true; break;
                case TouchPhase::Stationary: anyHeld = true; break;
                case TouchPhase::Ended: ui::PointerInput::Up(t.fingerId, t.position); break;
                case TouchPhase::Canceled: ui::PointerInput::Cancel(t.fingerId, t.position); break;
            }
        }
        Vector2 scroll = Input::mouseScrollDelta();
        if (scroll.x != 0 || scroll.y != 0) ui::PointerInput::Scroll(Vector2(Input::mousePosition()), scroll);
        Vector2 moved = Input::mouseDelta();
        // A drag has already gone out as Move, so hovering is left to frames with no touch held; a
        // touch that ended this frame doesn't count as held.
        if (!anyHeld && (moved.x != 0 || moved.y != 0)) ui::PointerInput::Hover(Vector2(Input::mousePosition()));

        for (const TypedInput& typed : Input::typed()) {
            ui::TextEditKey key;
            if (!typed.text.empty()) ui::TextInput::TypeText(typed.text);
            else if (EditKey(typed.key, key)) ui::TextInput::PressKey(key);
        }
        if (windowed) {
            bool wants = ui::TextInput::wantsText();
            // SDL is called only on a change; a headless run never gets here.
            if (wants != static_cast<bool>(SDL_IsTextInputActive())) {
                if (wants) SDL_StartTextInput();
                else SDL_StopTextInput();
            }
        }
    }, -900);
}
