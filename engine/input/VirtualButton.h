#pragma once
// A named button of the joystick layer. A press or release made during the Input phase is seen
// as "down" / "up" in that frame; one made later (by a UI event, a game component) in the next
// frame, so no reader misses it.
#include <string>

namespace engine {

class VirtualButton {
public:
    explicit VirtualButton(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    void Press();
    void Release();
    bool GetButton() const { return pressed_; }
    bool GetButtonDown() const;
    bool GetButtonUp() const;

private:
    std::string name_;
    bool pressed_ = false;
    int downFrame_ = -1, upFrame_ = -1;
};

}  // namespace engine
