// SDL events reach the input state through the same queue as injections.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;

namespace {

// Builds raw SDL events and hands them to InputSystem::HandleSdlEvent, which translates keys,
// mouse, fingers, text, controller input and focus loss for the shared input queue. As with
// injections, nothing shows in Input until the next frame. The helpers make the common key and
// mouse events; the other tests fill in an SDL_Event by hand. Mouse tests also pass a function
// that maps window pixels to the virtual screen.
SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
    // Zeroed first, so fields that a test does not set have a known value.
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// The last argument names the source device: 0 by default, or SDL_TOUCH_MOUSEID for a mouse event
// that SDL made from a touch.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// A window twice the virtual size: window pixels / 2, y flipped.
Vector2 HalfAndFlip(int x, int y) { return Vector2(x / 2.0f, 720.0f - y / 2.0f); }

}  // namespace

TEST_F(InputTest, SdlKeysBecomeKeyCodesAndRepeatsAreNotNewPresses) {
    InputSystem::HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_LEFT));
    InputSystem::HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_AC_BACK));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftArrow));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "Android's back key is the back key";
    InputSystem::HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_LEFT, true));
    InputSystem::HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_BACKSPACE));
    InputSystem::HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_BACKSPACE, true));
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::LeftArrow));
    // The repeated Left, the first Backspace and its repeat make three entries. A repeat raises no
    // down edge but still counts as typing, so holding Backspace goes on deleting.
    ASSERT_EQ(Input::typed().size(), 3u) << "repeats are typing, not presses";
    EXPECT_EQ(Input::typed()[0].key, KeyCode::LeftArrow);
    EXPECT_TRUE(Input::typed()[0].repeat);
    EXPECT_FALSE(Input::typed()[1].repeat);
    // Left has no character, so only the two Backspace entries appear.
    EXPECT_EQ(Input::inputString(), "\b\b");
    InputSystem::HandleSdlEvent(Key(SDL_KEYUP, SDLK_LEFT));
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftArrow));
}

TEST_F(InputTest, SdlMouseGoesThroughTheWindowMappingAndTouchMiceAreIgnored) {
    InputSystem::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONDOWN, 200, 100), HalfAndFlip);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    // x is 200 / 2 = 100; y is 720 - 100 / 2 = 670.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 670));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // The finger already arrives as a touch event of its own. Taking this copy as well would
    // release the real button.
    InputSystem::HandleSdlEvent(MouseButton(SDL_MOUSEBUTTONUP, 200, 100, SDL_TOUCH_MOUSEID), HalfAndFlip);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(0)) << "a mouse event made from a finger is not the mouse";
}

TEST_F(InputTest, SdlFingersGetSmallIdsAndPositionsOnTheVirtualScreen) {
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 987654321;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.75f;
    InputSystem::HandleSdlEvent(e);
    e.tfinger.fingerId = 5;
    // The event is reused, so y stays at 0.75 while the finger id and x change.
    e.tfinger.x = 0.5f;
    InputSystem::HandleSdlEvent(e);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // SDL gives finger positions as fractions with y pointing down: 0.25 x 1280 = 320 and (1 -
    // 0.75) x 720 = 180. The large SDL id becomes 0 because that finger came first.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(320, 180));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    e.type = SDL_FINGERUP;
    e.tfinger.fingerId = 987654321;
    InputSystem::HandleSdlEvent(e);
    Frames(1);
    // The lifted finger keeps its slot for the frame in which it ends, so the other touch is still
    // at index 1.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, LosingFocusReleasesEverythingHeld) {
    InputSystem::HandleSdlEvent(Key(SDL_KEYDOWN, SDLK_w));
    InputSystem::InjectTouch(3, TouchPhase::Began, 10, 10);
    Frames(1);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No key-up will arrive while another window has the focus, so W has to be released here or it
    // would stay held. The touch ends as Canceled, not Ended, so a game can tell it from a real
    // lift.
    InputSystem::HandleSdlEvent(e);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(InputTest, SdlTextAndControllerEvents) {
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    std::snprintf(t.text.text, sizeof(t.text.text), "%s", "ok");
    InputSystem::HandleSdlEvent(t);
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    InputSystem::HandleSdlEvent(b);
    SDL_Event a{};
    a.type = SDL_CONTROLLERAXISMOTION;
    a.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    // The lowest 16-bit value is one step further from zero than the highest, 32767. The result
    // must still be exactly -1, not slightly below it.
    a.caxis.value = -32768;
    InputSystem::HandleSdlEvent(a);
    Frames(1);
    EXPECT_EQ(Input::inputString(), "ok");
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
}
