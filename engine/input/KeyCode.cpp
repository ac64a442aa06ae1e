/*
 * Translates between KeyCode values, key names and SDL key codes. One list of keys is built on
 * first use and indexed three ways: lower-case name to code, SDL key code to code, and code to
 * display name. The lookup functions at the end only read these indexes, and answer KeyCode::None
 * or an empty string for what they don't know. Mouse and gamepad buttons are added by name only,
 * since they have no SDL key code.
 */
#include "engine/input/KeyCode.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

// One keyboard key with both of its names. The two may be equal, as for Tab, or differ, as for
// "Left" and "LeftArrow". The pointers refer to string literals, so copying a row is cheap and
// nothing needs freeing.
struct KeyEntry {
    KeyCode code;
    const char* sdlName;   // as SDL_GetKeyName writes it
    const char* codeName;  // the enumeration member's name
    int sdlKeycode;
};

// Lists the keys with irregular names or codes one by one, then appends digits, keypad digits,
// letters and function keys in loops. The loops count up from the first code of each run, so those
// runs must stay consecutive in the enumeration.
std::vector<KeyEntry> BuildTable() {
    std::vector<KeyEntry> t = {
        {KeyCode::Backspace, "Backspace", "Backspace", SDLK_BACKSPACE},
        {KeyCode::Tab, "Tab", "Tab", SDLK_TAB},
        {KeyCode::Clear, "Clear", "Clear", SDLK_CLEAR},
        {KeyCode::Return, "Return", "Return", SDLK_RETURN},
        {KeyCode::Pause, "Pause", "Pause", SDLK_PAUSE},
        {KeyCode::Escape, "Escape", "Escape", SDLK_ESCAPE},
        {KeyCode::Space, "Space", "Space", SDLK_SPACE},
        {KeyCode::Quote, "'", "Quote", SDLK_QUOTE},
        {KeyCode::Comma, ",", "Comma", SDLK_COMMA},
        {KeyCode::Minus, "-", "Minus", SDLK_MINUS},
        {KeyCode::Period, ".", "Period", SDLK_PERIOD},
        {KeyCode::Slash, "/", "Slash", SDLK_SLASH},
        {KeyCode::Semicolon, ";", "Semicolon", SDLK_SEMICOLON},
        {KeyCode::Equals, "=", "Equals", SDLK_EQUALS},
        {KeyCode::LeftBracket, "[", "LeftBracket", SDLK_LEFTBRACKET},
        {KeyCode::Backslash, "\\", "Backslash", SDLK_BACKSLASH},
        {KeyCode::RightBracket, "]", "RightBracket", SDLK_RIGHTBRACKET},
        {KeyCode::BackQuote, "`", "BackQuote", SDLK_BACKQUOTE},
        {KeyCode::Delete, "Delete", "Delete", SDLK_DELETE},
        {KeyCode::KeypadPeriod, "Keypad .", "KeypadPeriod", SDLK_KP_PERIOD},
        {KeyCode::KeypadDivide, "Keypad /", "KeypadDivide", SDLK_KP_DIVIDE},
        {KeyCode::KeypadMultiply, "Keypad *", "KeypadMultiply", SDLK_KP_MULTIPLY},
        {KeyCode::KeypadMinus, "Keypad -", "KeypadMinus", SDLK_KP_MINUS},
        {KeyCode::KeypadPlus, "Keypad +", "KeypadPlus", SDLK_KP_PLUS},
        {KeyCode::KeypadEnter, "Keypad Enter", "KeypadEnter", SDLK_KP_ENTER},
        {KeyCode::KeypadEquals, "Keypad =", "KeypadEquals", SDLK_KP_EQUALS},
        {KeyCode::UpArrow, "Up", "UpArrow", SDLK_UP},
        {KeyCode::DownArrow, "Down", "DownArrow", SDLK_DOWN},
        {KeyCode::RightArrow, "Right", "RightArrow", SDLK_RIGHT},
        {KeyCode::LeftArrow, "Left", "LeftArrow", SDLK_LEFT},
        {KeyCode::Insert, "Insert", "Insert", SDLK_INSERT},
        {KeyCode::Home, "Home", "Home", SDLK_HOME},
        {KeyCode::End, "End", "End", SDLK_END},
        {KeyCode::PageUp, "PageUp", "PageUp", SDLK_PAGEUP},
        {KeyCode::PageDown, "PageDown", "PageDown", SDLK_PAGEDOWN},
        {KeyCode::Numlock, "Numlock", "Numlock", SDLK_NUMLOCKCLEAR},
        {KeyCode::CapsLock, "CapsLock", "CapsLock", SDLK_CAPSLOCK},
        {KeyCode::ScrollLock, "ScrollLock", "ScrollLock", SDLK_SCROLLLOCK},
        {KeyCode::RightShift, "Right Shift", "RightShift", SDLK_RSHIFT},
        {KeyCode::LeftShift, "Left Shift", "LeftShift", SDLK_LSHIFT},
        {KeyCode::RightControl, "Right Ctrl", "RightControl", SDLK_RCTRL},
        {KeyCode::LeftControl, "Left Ctrl", "LeftControl", SDLK_LCTRL},
        {KeyCode::RightAlt, "Right Alt", "RightAlt", SDLK_RALT},
        {KeyCode::LeftAlt, "Left Alt", "LeftAlt", SDLK_LALT},
        {KeyCode::RightCommand, "Right GUI", "RightCommand", SDLK_RGUI},
        {KeyCode::LeftCommand, "Left GUI", "LeftCommand", SDLK_LGUI},
        {KeyCode::Menu, "Menu", "Menu", SDLK_MENU},
    };
    static const char* const kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static const char* const kAlphaNames[] = {"Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4",
                                              "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9"};
    static const char* const kKeypadNames[] = {"Keypad 0", "Keypad 1", "Keypad 2", "Keypad 3", "Keypad 4",
                                               "Keypad 5", "Keypad 6", "Keypad 7", "Keypad 8", "Keypad 9"};
    static const char* const kKeypadCodeNames[] = {"Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4",
                                                   "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9"};
    // SDL numbers its keypad keys 1 to 9 and then 0, so these codes are listed instead of being
    // computed from SDLK_KP_0.
    static const int kKeypadSdl[] = {SDLK_KP_0, SDLK_KP_1, SDLK_KP_2, SDLK_KP_3, SDLK_KP_4,
                                     SDLK_KP_5, SDLK_KP_6, SDLK_KP_7, SDLK_KP_8, SDLK_KP_9};
    for (int i = 0; i < 10; ++i) {
        // SDL's digit codes are the ASCII characters, so adding i works on both sides: i = 3 gives
        // Alpha3 (48 + 3 = 51), the name "3" and SDLK_3.
        t.push_back({static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + i), kDigits[i], kAlphaNames[i], SDLK_0 + i});
        t.push_back({static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + i), kKeypadNames[i], kKeypadCodeNames[i],
                     kKeypadSdl[i]});
    }
    static const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                           "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    // SDL's letter codes are the lower-case characters although its key names are upper case: i =
    // 22 gives KeyCode::W (97 + 22 = 119), the name "W" and SDLK_w.
    for (int i = 0; i < 26; ++i)
        t.push_back({static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i), kLetters[i], kLetters[i], SDLK_a + i});
    static const char* const kF[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12"};
    static const int kFSdl[] = {SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4, SDLK_F5, SDLK_F6,
                                SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12};
    // i = 11 gives 282 + 11 = 293, which is F12.
    for (int i = 0; i < 12; ++i)
        t.push_back({static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + i), kF[i], kF[i], kFSdl[i]});
    return t;
}

// Folds a name for use as a map key. The character goes through unsigned char because std::tolower
// is undefined for negative values, which bytes above 127 can be where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The key list and its three indexes. The entries are filled by their initializer before the
// constructor body runs, so the body can loop over them.
struct Tables {
    std::vector<KeyEntry> entries = BuildTable();
    std::unordered_map<std::string, KeyCode> byName;
    std::unordered_map<int, KeyCode> bySdl;
    std::array<std::string, kKeyCodeCount> names;
    Tables() {
        for (const auto& e : entries) {
            // Both names lead to the same key: "Left Shift" is stored as "left shift" and
            // "LeftShift" as "leftshift". When the two fold to the same text, the second emplace
            // changes nothing, as emplace keeps an existing entry.
            byName.emplace(Lower(e.sdlName), e.code);
            byName.emplace(Lower(e.codeName), e.code);
            bySdl.emplace(e.sdlKeycode, e.code);
            // Codes without a row keep an empty string here.
            names[static_cast<int>(e.code)] = e.sdlName;
        }
        // Mouse0 to Mouse6 are codes 323 to 329, directly below JoystickButton0 at 330, so this
        // bound must match the enumeration.
        for (int i = 0; i <= 6; ++i) {
            auto code = static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + i);
            std::string n = "Mouse" + std::to_string(i);
            byName.emplace(Lower(n), code);
            names[static_cast<int>(code)] = n;
        }
        // Covers JoystickButton0 to JoystickButton19, codes 330 to 349, well inside the
        // kKeyCodeCount slots of names.
        for (int i = 0; i <= 19; ++i) {
            auto code = static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + i);
            std::string n = "JoystickButton" + std::to_string(i);
            byName.emplace(Lower(n), code);
            names[static_cast<int>(code)] = n;
        }
        // A few more spellings that key names in scripts and templates use.
        byName.emplace("enter", KeyCode::Return);
        // Extra spellings must be written in lower case, because lookups fold the name first. They
        // add ways to find a key and leave its display name alone.
        byName.emplace("esc", KeyCode::Escape);
        byName.emplace("left ctrl", KeyCode::LeftControl);
        byName.emplace("right ctrl", KeyCode::RightControl);
        // Android's back key arrives as AC Back; the game treats it as Escape.
        bySdl.emplace(SDLK_AC_BACK, KeyCode::Escape);
    }
};

// Builds the tables on the first call; initialization of a local static is thread-safe. The object
// is never deleted, so lookups still work while other static objects are being destroyed at exit.
const Tables& T() {
    static const Tables* t = new Tables();
    return *t;
}

}  // namespace

// Case is ignored but spaces count: "LEFT CTRL" finds LeftControl, while " left" finds nothing.
KeyCode KeyCodeFromName(std::string_view name) {
    const auto& t = T();
    auto it = t.byName.find(Lower(name));
    return it == t.byName.end() ? KeyCode::None : it->second;
}

std::string KeyCodeName(KeyCode key) {
    int i = static_cast<int>(key);
    // Guards the array access against values cast from outside the enumeration. A number in range
    // that no key uses, such as 1, passes and yields the empty string of its slot.
    if (i <= 0 || i >= kKeyCodeCount) return {};
    return T().names[i];
}

// Keys missing from the table give KeyCode::None, so callers must expect it for ordinary keyboard
// input too.
KeyCode KeyCodeFromSdl(int sdlKeycode) {
    const auto& t = T();
    auto it = t.bySdl.find(sdlKeycode);
    return it == t.bySdl.end() ? KeyCode::None : it->second;
}

}  // namespace engine
