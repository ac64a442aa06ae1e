#pragma once
// A named value source of the joystick layer. On-screen controls and game components own one,
// register it with VirtualJoystick while they are enabled and write its value; several sources
// may share one name.
#include <string>

namespace engine {

class VirtualAxis {
public:
    explicit VirtualAxis(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    float value() const { return value_; }
    void set_value(float v) { value_ = v; }

private:
    std::string name_;
    float value_ = 0;
};

}  // namespace engine
