#pragma once
// What the play scene's zones and vehicle switch ask of the level rule, which sits above them
// (gameplay/level). The rule's folder registers the lookup of the scene's rule; with no rule in
// the scene (or nothing registered) `Current()` is null and the caller does nothing.
//
//   if (LevelRulePort* rule = LevelRulePort::Current()) rule->ShowWin();
#include <string>

namespace engine {
class GameObject;
class Transform;
}

class LevelRulePort {
public:
    // The scene's level rule, or null.
    static LevelRulePort* Current() { return finder_ ? finder_() : nullptr; }
    // Installs the lookup (the rule's own source does this at start-up); nullptr removes it.
    static void Register(LevelRulePort* (*finder)()) { finder_ = finder; }

    // Ends the level in a win (a zone or a finished fire mission).
    virtual void ShowWin() = 0;
    // An accident: the fail panel follows.
    virtual void OutOfPowers() = 0;
    // The vehicle switch handed control to `vehicle` (the helicopter when `plane`): the rule
    // takes it as the player's vehicle and points the follow camera at it with the first set-up
    // of its kind. False when there is a follow camera but no set-up of that kind.
    virtual bool TakeOverVehicle(engine::GameObject* vehicle, bool plane) = 0;
    // The fail panel with `text` (the helicopter's crash).
    virtual void ShowFail(const std::string& text) = 0;
    // The helicopter's cameras: the water camera while spraying, back to the current set-up after,
    // and the current helicopter set-up at take-off.
    virtual void ChangeToWaterCamera() = 0;
    virtual void BackToNowCamera() = 0;
    virtual void ChangeCamera() = 0;
    // The follow-camera rig the shakes move, or null.
    virtual engine::Transform* cameraRig() = 0;
    // The rescue cut-scenes' cameras: back to the player's view, the first-person body swap
    // applied again, a named set-up, and which of the player's views is chosen (2: first person).
    virtual void ResetCamera() {}
    virtual void ChangeCarCamera(bool force) {}
    virtual void ChangeCameraTo(const std::string& name) {}
    virtual int cameraIndex() const { return 0; }

protected:
    LevelRulePort() = default;
    ~LevelRulePort() = default;

private:
    static inline LevelRulePort* (*finder_)() = nullptr;
};
