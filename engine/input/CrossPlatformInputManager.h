#pragma once
// The cross-platform axis layer: a second, older registry of named virtual axes and buttons, one
// source per name. Separate from the joystick layer and the touch-area layer; the keyboard does
// not feed it (only its registered sources do). Asking for a name that is not registered
// registers an axis (or button) of that name at rest.
#include <memory>
#include <string>

namespace engine {

class CrossPlatformInputManager {
public:
    class VirtualAxis {
    public:
        explicit VirtualAxis(std::string name, bool matchWithInputManager = true)
            : name_(std::move(name)), matchWithInputManager_(matchWithInputManager) {}
        const std::string& name() const { return name_; }
        bool matchWithInputManager() const { return matchWithInputManager_; }
        void Update(float value) { value_ = value; }
        float GetValue() const { return value_; }
        float GetValueRaw() const { return value_; }
        // Unregisters it from the layer.
        void Remove();

    private:
        std::string name_;
        bool matchWithInputManager_;
        float value_ = 0;
    };

    class VirtualButton {
    public:
        explicit VirtualButton(std::string name, bool matchWithInputManager = true)
            : name_(std::move(name)), matchWithInputManager_(matchWithInputManager) {}
        const std::string& name() const { return name_; }
        bool matchWithInputManager() const { return matchWithInputManager_; }
        void Pressed();
        void Released();
        void Remove();
        bool GetButton() const { return pressed_; }
        // A press made during the Input phase counts for that frame, a later one for the next.
        bool GetButtonDown() const;
        bool GetButtonUp() const;

    private:
        std::string name_;
        bool matchWithInputManager_;
        bool pressed_ = false;
        int downFrame_ = -1, upFrame_ = -1;
    };

    // A second axis or button of a registered name logs an error and is not registered.
    static void RegisterVirtualAxis(const std::shared_ptr<VirtualAxis>& axis);
    static void RegisterVirtualButton(const std::shared_ptr<VirtualButton>& button);
    static void UnRegisterVirtualAxis(const std::string& name);
    static void UnRegisterVirtualButton(const std::string& name);
    static bool AxisExists(const std::string& name);
    static bool ButtonExists(const std::string& name);
    // Null when not registered.
    static std::shared_ptr<VirtualAxis> VirtualAxisReference(const std::string& name);

    static float GetAxis(const std::string& name);
    static float GetAxisRaw(const std::string& name);
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);

    static void SetButtonDown(const std::string& name);
    static void SetButtonUp(const std::string& name);
    static void SetAxisPositive(const std::string& name) { SetAxis(name, 1); }
    static void SetAxisNegative(const std::string& name) { SetAxis(name, -1); }
    static void SetAxisZero(const std::string& name) { SetAxis(name, 0); }
    static void SetAxis(const std::string& name, float value);

    // Forgets every registration (InputSystem::Install).
    static void Reset();
};

}  // namespace engine
