/*
 * Runs a shared text dialog that callers reach through static methods. These get the box from
 * Instance, which reuses a stored or found one before building another from the template. The text
 * forms go on to Show, which fills the captions, stores the callbacks and picks the visible
 * buttons. A click returns through OnButtonClick, which pairs the button with its callback slot.
 * The shared state is instance_: Instance and Awake set it, CloseMessageBox and OnDestroy drop it.
 */
#include "framework/uikit/MessageBox.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

using namespace engine;

PR_REGISTER(MessageBox) {
    type.Field("okButton", &MessageBox::okButton);
    type.Field("yesButton", &MessageBox::yesButton);
    type.Field("noButton", &MessageBox::noButton);
    type.Field("cancelButton", &MessageBox::cancelButton);
    type.Field("okButtonText", &MessageBox::okButtonText);
    type.Field("yesButtonText", &MessageBox::yesButtonText);
    type.Field("noButtonText", &MessageBox::noButtonText);
    type.Field("messageText", &MessageBox::messageText);
    type.Field("rateText", &MessageBox::rateText);
    type.Field("messageBoxRoot", &MessageBox::messageBoxRoot);
    type.Field("starRoot", &MessageBox::starRoot);
    type.Method("CloseMessageBox", &MessageBox::CloseMessageBox);
    type.Method("OnButtonClick", &MessageBox::OnButtonClick);
}

Single<MessageBox> MessageBox::instance_;

// Inactive boxes count too, so a hidden box is found and reused instead of a second one being
// built.
MessageBox* MessageBox::UnSafeInstance() {
    return instance_.FindLive(/*includeInactive=*/true);
}

MessageBox* MessageBox::Instance() {
    if (MessageBox* m = UnSafeInstance()) return m;
    GameObject* go = nullptr;
    if (std::shared_ptr<Template> t = Resources::Load<Template>(kTemplatePath)) go = Instantiate(t);
    else Log::Error(std::string("MessageBox.Instance: the template \"") + kTemplatePath + "\" is missing");
    MessageBox* box = go ? go->GetComponentInChildren<MessageBox>(true) : nullptr;
    if (go && !box) Log::Error(std::string("MessageBox.Instance: the template \"") + kTemplatePath +
                               "\" has no MessageBox");
    if (!box) {
        // Callers never get null: an empty box answers every call and shows nothing.
        if (!go) go = GameObject::Create(kTemplatePath);
        // A template object that lacks the component gets it here. The button and label handles
        // are then unset, which SetShown, SetLabel and the root checks in Show tolerate.
        box = go->AddComponent<MessageBox>();
    }
    instance_ = box;
    return box;
}

void MessageBox::ShowTip(const std::string& message, const std::string& ok, Action okCallBackAction) {
    // The empty no caption selects Show's one-button form, and the null close action hides the
    // cancel button.
    Instance()->Show(message, ok, std::move(okCallBackAction), "", nullptr, nullptr);
}

void MessageBox::ShowYesNoDialog(const std::string& message, const std::string& yes, Action yesCallBackAction,
                                 const std::string& no, Action noCallBackAction) {
    Instance()->Show(message, yes, std::move(yesCallBackAction), no, std::move(noCallBackAction), nullptr);
}

void MessageBox::ShowOptions(const std::string& message, const std::string& option1, Action option1CallBackAction,
                             const std::string& option2, Action option2CallBackAction, Action cancelCallBackAction) {
    Instance()->Show(message, option1, std::move(option1CallBackAction), option2, std::move(option2CallBackAction),
                     std::move(cancelCallBackAction));
}

// Swaps the panels without touching the stored callbacks; the next Show swaps them back.
void MessageBox::ShowRatepanel(const std::string& ratestring) {
    MessageBox* box = Instance();
    SetLabel(box->rateText.get(), "Show your love by giving " + ratestring + " 5 stars! Or tell us what do you think.");
    if (GameObject* root = box->messageBoxRoot.get()) root->SetActive(false);
    if (GameObject* stars = box->starRoot.get()) stars->SetActive(true);
    box->gameObject()->SetActive(true);
}

void MessageBox::SetShown(Button* button, bool shown) {
    if (button && button->gameObject()) button->gameObject()->SetActive(shown);
}

void MessageBox::SetLabel(Text* label, const std::string& text) {
    if (label) label->set_text(text);
}

void MessageBox::Show(const std::string& message, const std::string& yes, Action yesCallBackAction,
                      const std::string& no, Action noCallBackAction, Action closeCallBackAction) {
    SetLabel(messageText.get(), message);
    // Read before the move on the next line, since a moved-from std::function has an unspecified
    // state.
    SetShown(cancelButton.get(), static_cast<bool>(closeCallBackAction));
    cancelAction = std::move(closeCallBackAction);
    // The no caption, not its callback, chooses the form: with yes "OK" and no "", the yes caption
    // and action go to the ok button. The slots of the unused form are nulled so that callbacks of
    // an earlier message don't linger in a reused box.
    if (no.empty()) {
        SetShown(yesButton.get(), false);
        SetShown(noButton.get(), false);
        yesAction = nullptr;
        noAction = nullptr;
        SetShown(okButton.get(), true);
        SetLabel(okButtonText.get(), yes);
        okAction = std::move(yesCallBackAction);
    } else {
        SetShown(noButton.get(), true);
        SetLabel(noButtonText.get(), no);
        noAction = std::move(noCallBackAction);
        SetShown(yesButton.get(), true);
        SetLabel(yesButtonText.get(), yes);
        yesAction = std::move(yesCallBackAction);
        SetShown(okButton.get(), false);
        okAction = nullptr;
    }
    // Back to the text dialog when the rating panel was up.
    if (GameObject* root = messageBoxRoot.get()) root->SetActive(true);
    if (GameObject* stars = starRoot.get()) stars->SetActive(false);
    gameObject()->SetActive(true);
}

// A click may arrive as the button or as its object. Null on either side matches nothing, so unset
// buttons are skipped.
bool MessageBox::Is(Object* clicked, Button* button) {
    return clicked && button && (clicked == button || clicked == button->gameObject());
}

void MessageBox::OnButtonClick(Object* button) {
    Action* slots[] = {&okAction, &yesAction, &noAction, &cancelAction};
    Button* buttons[] = {okButton.get(), yesButton.get(), noButton.get(), cancelButton.get()};
    bool matched = false;
    for (int i = 0; i < 4; ++i) {
        if (!Is(button, buttons[i])) continue;
        matched = true;
        // An empty slot doesn't end the search, so a button held by two slots can still reach a
        // callback in the later one.
        if (*slots[i]) {
            // A copy: the callback may show the box again or close it.
            Action action = *slots[i];
            action();
            return;
        }
    }
    if (matched) CloseMessageBox();
}

void MessageBox::CloseMessageBox() {
    if (instance_.get() == this) instance_ = nullptr;
    if (GameObject* go = gameObject()) Destroy(go);
}

void MessageBox::Awake() {
    if (!instance_.live()) instance_ = this;
}

void MessageBox::OnDestroy() {
    // The comparison keeps a surplus box from clearing the reference to the current one as it goes
    // away.
    if (instance_.get() == this) instance_ = nullptr;
}
