#pragma once
// The game's shared info dialog (resource template "Dialog"): a tip with an OK button, a yes/no
// question, or an offer to unlock something with coins or a rewarded advertisement. It answers
// a target scene object by calling methods by name (SendMessage), then closes.
//
//   InfoWindowsCtrl::AddInfo(cell, "Not enough cash!\nDo you want to buy some?", "OnBuyCash");
//
// At most one is open: a new AddInfo replaces the open one. A target destroyed before the reply
// gets nothing (an error line says so) and the dialog still closes.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/Single.h"
#include "engine/ui/Text.h"
#include "framework/ports/SDKComponent.h"

// The dialog is itself a rewarded-advertisement receiver, so its own watch button works even
// when the template gives it no button of the rewarded-advertisement kind.
class InfoWindowsCtrl : public SDKComponent {
    PR_TYPE(InfoWindowsCtrl, SDKComponent)
public:
    static constexpr const char* notAdCheckinternet = "No Ad Available!\nPLEASE CHECK YOUR INTERNET CONNECTION.";
    static constexpr const char* kTemplatePath = "Dialog";

    // Fields (set by the template).
    engine::Handle<engine::Text> info;
    engine::Handle<engine::Transform> body;
    engine::Handle<engine::Text> price;
    engine::Handle<engine::GameObject> messTarget;
    std::string messFunction;   // yes / buy
    std::string messFunction2;  // after a rewarded advertisement
    std::string noFunction;     // no (may be empty)
    engine::Handle<engine::GameObject> ok, yes, no, Buy, watchADs, close;
    // The rewarded-advertisement button of the unlock offer (optional).
    engine::Handle<engine::Component> watchADsToUnlock;

    // The dialog that is open, or null.
    static InfoWindowsCtrl* sington();

    // Opens the dialog (replacing an open one) under the current screen's window layer.
    // Modes: canWatchADs shows Buy and watchADs (it wins over isTip); isTip shows OK; otherwise
    // yes and no. `price` is shown as text. Null when the template "Dialog" is missing (one
    // error line names it).
    static InfoWindowsCtrl* AddInfo(engine::GameObject* target, const std::string& info,
                                    const std::string& yesFunction, bool isTip = false,
                                    const std::string& nofunction = "", bool canWatchADs = false, float price = 0,
                                    const std::string& yesFunction2 = "");
    // Destroys the open dialog, if any.
    static void ClearInfo();
    // Destroys this dialog (the OK and close buttons).
    void DestroyInfo();

    // Replies; each closes the dialog afterwards.
    void OnYes();
    void OnNo();
    // Asks the service hub for a rewarded advertisement for `button` when it is a receiver
    // (SDKComponent), else for the dialog itself.
    void OnClickWatchVideo(engine::Object* button);
    // The advertisement paid: messFunction2 on the target.
    void SuccessFullyUnlock();
    void OnRewardAdCompleted() override;

    // How the rewarded-advertisement button type takes the dialog's two actions: the one run on
    // a tap while an advertisement is ready (given the button) and the one run once it paid.
    // Installed by that button's subsystem; without one the button is left as authored.
    using RewardButtonBinder = std::function<void(engine::Component* button,
                                                  std::function<void(engine::Component*)> onAvailable,
                                                  std::function<void()> onFinished)>;
    static void RegisterRewardButtonBinder(RewardButtonBinder binder);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Calls `method` on the target; a gone target or a missing method is logged.
    void Answer(const std::string& method, const char* reply);
    static void ShowButton(engine::GameObject* button, bool shown);

    bool closing_ = false;
    static engine::Single<InfoWindowsCtrl> sington_;
    static RewardButtonBinder rewardButtonBinder_;
};
