#pragma once
// The scene's shared text dialog (resource template "MessageBox"): OK, yes/no, or two options
// with cancel, answering through callbacks; and the rating panel of the rate-me prompt.
//
//   MessageBox::ShowYesNoDialog("Leave the level?", "Yes", [] { ... }, "No", [] { ... });
//
// Every button calls OnButtonClick with itself; the button's callback runs and decides whether
// to close the box (CloseMessageBox). A button with no callback closes the box, so a tip shown
// without one can still be dismissed. The box belongs to its scene.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Single.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class MessageBox : public engine::MonoBehaviour {
    PR_TYPE(MessageBox, engine::MonoBehaviour)
public:
    using Action = std::function<void()>;
    static constexpr const char* kTemplatePath = "MessageBox";

    // Fields (set by the template).
    engine::Handle<engine::Button> okButton, yesButton, noButton, cancelButton;
    engine::Handle<engine::Text> okButtonText, yesButtonText, noButtonText;
    engine::Handle<engine::Text> messageText, rateText;
    engine::Handle<engine::GameObject> messageBoxRoot;  // the text dialog
    engine::Handle<engine::GameObject> starRoot;        // the rating panel

    Action okAction, yesAction, noAction, cancelAction;

    // The stored box, else one among the live scene objects, else a new instance of the
    // template "MessageBox". Never null: without the template (one error line names it) the
    // box is an empty object that shows nothing.
    static MessageBox* Instance();
    // The live box or null; never makes one.
    static MessageBox* UnSafeInstance();

    static void ShowTip(const std::string& message, const std::string& ok, Action okCallBackAction);
    // An empty `no` caption gives the one-button form.
    static void ShowYesNoDialog(const std::string& message, const std::string& yes, Action yesCallBackAction,
                                const std::string& no, Action noCallBackAction);
    // The cancel button shows only with a cancel callback.
    static void ShowOptions(const std::string& message, const std::string& option1, Action option1CallBackAction,
                            const std::string& option2, Action option2CallBackAction, Action cancelCallBackAction);
    static void ShowRatepanel(const std::string& ratestring);

    // The common form: message, yes caption and action, no caption and action, close action.
    void Show(const std::string& message, const std::string& yes, Action yesCallBackAction, const std::string& no,
              Action noCallBackAction, Action closeCallBackAction);
    void CloseMessageBox();
    // Bound to every button (the button or its object as argument).
    void OnButtonClick(engine::Object* button);

    void Awake() override;
    void OnDestroy() override;

private:
    static void SetShown(engine::Button* button, bool shown);
    static void SetLabel(engine::Text* label, const std::string& text);
    static bool Is(engine::Object* clicked, engine::Button* button);

    static engine::Single<MessageBox> instance_;
};
