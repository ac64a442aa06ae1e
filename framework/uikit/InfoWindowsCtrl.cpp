/*
 * Opens a dialog in place of the one before and sends its answer to a target object as a method
 * name. AddInfo closes the open dialog, creates the next from a template, stores the target and
 * method names and picks which buttons show. OnYes, OnNo and SuccessFullyUnlock send their stored
 * method and then destroy the dialog; closing_ lets just the first of them through. The static
 * handle sington_ tracks the open dialog and is cleared when that dialog goes.
 */
#include "framework/uikit/InfoWindowsCtrl.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Text.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "framework/ports/FinalPosition.h"
#include "framework/ports/SDKManager.h"

using namespace engine;

PR_REGISTER(InfoWindowsCtrl) {
    type.Field("info", &InfoWindowsCtrl::info);
    type.Field("body", &InfoWindowsCtrl::body);
    type.Field("price", &InfoWindowsCtrl::price);
    type.Field("ok", &InfoWindowsCtrl::ok);
    type.Field("yes", &InfoWindowsCtrl::yes);
    type.Field("no", &InfoWindowsCtrl::no);
    type.Field("Buy", &InfoWindowsCtrl::Buy);
    type.Field("watchADs", &InfoWindowsCtrl::watchADs);
    type.Field("close", &InfoWindowsCtrl::close);
    type.Field("watchADsToUnlock", &InfoWindowsCtrl::watchADsToUnlock);
    type.Method("OnYes", &InfoWindowsCtrl::OnYes);
    type.Method("OnNo", &InfoWindowsCtrl::OnNo);
    type.Method("DestroyInfo", &InfoWindowsCtrl::DestroyInfo);
    type.Method("OnClickWatchVideo", &InfoWindowsCtrl::OnClickWatchVideo);
    type.Method("SuccessFullyUnlock", &InfoWindowsCtrl::SuccessFullyUnlock);
}

Single<InfoWindowsCtrl> InfoWindowsCtrl::sington_;
InfoWindowsCtrl::RewardButtonBinder InfoWindowsCtrl::rewardButtonBinder_;

InfoWindowsCtrl* InfoWindowsCtrl::sington() {
    return sington_.live();
}

// Start reads the binder once per dialog, so it has to be registered before a dialog starts;
// otherwise Start leaves watchADsToUnlock without callbacks.
void InfoWindowsCtrl::RegisterRewardButtonBinder(RewardButtonBinder binder) { rewardButtonBinder_ = std::move(binder); }

// Hides by scaling to zero, so the button's object stays active; a button that is not set is
// skipped.
void InfoWindowsCtrl::ShowButton(GameObject* button, bool shown) {
    if (!button) return;
    float s = shown ? 1.0f : 0.0f;
    button->transform()->set_localScale(Vector3(s, s, s));
}

InfoWindowsCtrl* InfoWindowsCtrl::AddInfo(GameObject* target, const std::string& infoText,
                                          const std::string& yesFunction, bool isTip, const std::string& nofunction,
                                          bool canWatchADs, float priceValue, const std::string& yesFunction2) {
    // Runs before the template is loaded, so the previous dialog closes even when the new one
    // cannot be shown and null is returned.
    ClearInfo();
    std::shared_ptr<Template> t = Resources::Load<Template>(kTemplatePath);
    if (!t) {
        Log::Error(std::string("InfoWindowsCtrl.AddInfo: the dialog template \"") + kTemplatePath +
                   "\" is missing; nothing is shown");
        return nullptr;
    }
    GameObject* go = Instantiate(t);
    InfoWindowsCtrl* dialog = go ? go->GetComponentInChildren<InfoWindowsCtrl>(true) : nullptr;
    if (!dialog) {
        Log::Error(std::string("InfoWindowsCtrl.AddInfo: the template \"") + kTemplatePath +
                   "\" has no InfoWindowsCtrl; nothing is shown");
        if (go) Destroy(go);
        return nullptr;
    }
    sington_ = dialog;

    Transform* root = dialog->transform();
    if (Transform* window = FinalPosition::GetFWindow()) root->SetParent(window, false);
    root->set_localScale(Vector3(1, 1, 1));
    if (auto* rt = dynamic_cast<RectTransform*>(root)) rt->set_anchoredPosition(Vector2(0, 0));

    if (Text* label = dialog->info.get()) label->set_text(infoText);
    dialog->messTarget = target;
    dialog->messFunction = yesFunction;
    dialog->noFunction = nofunction;
    dialog->messFunction2 = yesFunction2;
    if (Text* label = dialog->price.get()) label->set_text(FloatToString(priceValue));

    // Exactly one of the three modes holds, and the offer wins over the tip: isTip and canWatchADs
    // both true give offer = true, tip = false, question = false, so Buy and watchADs show. With
    // both false it is a question with yes and no.
    const bool offer = canWatchADs;
    const bool tip = isTip && !canWatchADs;
    const bool question = !offer && !tip;
    ShowButton(dialog->ok.get(), tip);
    ShowButton(dialog->yes.get(), question);
    ShowButton(dialog->no.get(), question);
    ShowButton(dialog->Buy.get(), offer);
    ShowButton(dialog->watchADs.get(), offer);
    return dialog;
}

void InfoWindowsCtrl::ClearInfo() {
    if (InfoWindowsCtrl* open = sington()) open->DestroyInfo();
    sington_ = nullptr;
}

void InfoWindowsCtrl::DestroyInfo() {
    closing_ = true;
    // A reply may already have opened another dialog, so the handle is cleared only while it still
    // points here.
    if (sington_.get() == this) sington_ = nullptr;
    if (GameObject* go = gameObject()) Destroy(go);
}

// An empty method name means the answer does nothing beyond closing; callers destroy the dialog
// whether or not a message went out.
void InfoWindowsCtrl::Answer(const std::string& method, const char* reply) {
    if (method.empty()) return;
    GameObject* target = messTarget.get();
    if (!target) {
        Log::Warning(std::string("InfoWindowsCtrl.") + reply + ": the dialog's target is gone; " + method +
                         " is not called",
                     this);
        return;
    }
    target->SendMessage(method, {}, SendMessageOptions::RequireReceiver);
}

void InfoWindowsCtrl::OnYes() {
    // One reply per dialog: a second tap before the dialog has gone must not buy twice.
    if (closing_) return;
    closing_ = true;
    Answer(messFunction, "OnYes");
    DestroyInfo();
}

void InfoWindowsCtrl::OnNo() {
    if (closing_) return;
    closing_ = true;
    Answer(noFunction, "OnNo");
    DestroyInfo();
}

// Leaves closing_ unset, so the dialog stays open and can still be answered after the ad is
// requested. The receiver is the passed object if it is an SDKComponent, else one found on a
// passed GameObject, else this dialog, whose OnRewardAdCompleted sends messFunction2.
void InfoWindowsCtrl::OnClickWatchVideo(Object* button) {
    if (closing_) return;
    SDKComponent* receiver = dynamic_cast<SDKComponent*>(button);
    if (!receiver)
        if (auto* go = dynamic_cast<GameObject*>(button)) receiver = go->GetComponent<SDKComponent>();
    if (!receiver) receiver = this;
    SDKManager::Instance()->WatchRewardAd(receiver);
}

void InfoWindowsCtrl::SuccessFullyUnlock() {
    if (closing_) return;
    closing_ = true;
    Answer(messFunction2, "SuccessFullyUnlock");
    DestroyInfo();
}

void InfoWindowsCtrl::OnRewardAdCompleted() { SuccessFullyUnlock(); }

void InfoWindowsCtrl::Awake() {
    // The newest dialog is the open one, also when a scene or template carries one.
    if (!sington()) sington_ = this;
}

void InfoWindowsCtrl::Start() {
    Component* button = watchADsToUnlock.get();
    if (!button || !rewardButtonBinder_) return;
    // The callbacks hold a handle instead of a bare pointer, so a call that arrives after the
    // dialog is destroyed does nothing.
    Handle<InfoWindowsCtrl> self(this);
    rewardButtonBinder_(
        button,
        [self](Component* b) {
            if (InfoWindowsCtrl* d = self.get()) d->OnClickWatchVideo(b);
        },
        [self] {
            if (InfoWindowsCtrl* d = self.get()) d->SuccessFullyUnlock();
        });
}

void InfoWindowsCtrl::OnDestroy() {
    // Covers a dialog destroyed without DestroyInfo, and leaves the handle alone when another
    // dialog has taken it.
    if (sington_.get() == this) sington_ = nullptr;
}
