/*
 * Shows the gift dialog in one of two layouts and runs the callback that belongs to the pressed
 * button. ShowInfo only schedules; Open later sets the text, starts the show tween, takes the
 * freeze lock and stores the callbacks. The button methods go through RunAndClose, which closes
 * before it calls. open_ records that the lock is held, so that OnDestroy knows whether to give it
 * back.
 */
#include "meta/gift/DialogPanel_FlyReward.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Scheduler.h"
#include "framework/extensions/ObjectActivation.h"
#include "framework/ports/TimeManager.h"
#include "framework/uikit/UITween.h"

using namespace engine;

PR_REGISTER(DialogPanel_FlyReward) {
    type.Field("info", &DialogPanel_FlyReward::info);
    type.Field("ok", &DialogPanel_FlyReward::ok);
    type.Field("yes", &DialogPanel_FlyReward::yes);
    type.Field("no", &DialogPanel_FlyReward::no);
    type.Field("havead", &DialogPanel_FlyReward::havead);
    type.Field("noad", &DialogPanel_FlyReward::noad);
    type.Method("OnOK", &DialogPanel_FlyReward::OnOK);
    type.Method("OnWatchAdSucceed", &DialogPanel_FlyReward::OnWatchAdSucceed);
    type.Method("OnNoAD", &DialogPanel_FlyReward::OnNoAD);
    type.Method("OnNo", &DialogPanel_FlyReward::OnNo);
}

namespace {
void Show(const Handle<GameObject>& g, bool on) { ObjectActivation::ToggleOjectActive(g.get(), on); }
}  // namespace

void DialogPanel_FlyReward::ShowInfo(const std::string& text, std::function<void()> OK, bool isTip,
                                     std::function<void()> WatchAdSucceed, std::function<void()> NoAd,
                                     std::function<void()> No) {
    // Everything is captured by value, since the parameters of this call are gone when the closure
    // runs.
    Scheduler::Get().DelayedCall(this, kOpenDelay, [this, text, OK, isTip, WatchAdSucceed, NoAd, No] {
        Open(text, OK, isTip, WatchAdSucceed, NoAd, No);
    }, true);
}

void DialogPanel_FlyReward::Open(const std::string& text, std::function<void()> OK, bool isTip,
                                 std::function<void()> WatchAdSucceed, std::function<void()> NoAd,
                                 std::function<void()> No) {
    if (Text* t = info.get()) t->set_text(text);
    gameObject()->SetActive(true);
    UITween::SetTweenHide(kTweenName);
    UITween::ShowTween(kTweenName);
    // A lock of our own instead of writing the scale: tips and adverts holding time meanwhile
    // keep theirs, and closing gives back only ours.
    TimeManager::FreezeTime(gameObject());
    open_ = true;
    // The callbacks of the other layout are cleared, so one left over from an earlier opening
    // cannot run.
    if (isTip) {
        OKFunction = std::move(OK);
        WatchAdSucceedFunction = NoAdFunction = NoFunction = nullptr;
    } else {
        OKFunction = nullptr;
        WatchAdSucceedFunction = std::move(WatchAdSucceed);
        NoAdFunction = std::move(NoAd);
        NoFunction = std::move(No);
    }
    Show(ok, isTip);
    Show(yes, !isTip);
    Show(no, !isTip);
    // The text itself chooses the picture: FlyRewardControl's kNoAdText contains the mark and
    // shows noad, its kOfferText does not and shows havead. Rewording either side must keep them
    // matching.
    const bool noAd = text.find(kNoAdMark) != std::string::npos;
    Show(noad, noAd);
    Show(havead, !noAd);
}

void DialogPanel_FlyReward::RunAndClose(std::function<void()>& pending) {
    // Moved out and cleared first, so a second press finds nothing to run. Closing comes before
    // the call, so the callback runs with this dialog's lock released and may ask for another
    // dialog.
    std::function<void()> fn = std::move(pending);
    pending = nullptr;
    Close();
    if (fn) fn();
}

void DialogPanel_FlyReward::OnOK() { RunAndClose(OKFunction); }
void DialogPanel_FlyReward::OnWatchAdSucceed() { RunAndClose(WatchAdSucceedFunction); }
void DialogPanel_FlyReward::OnNoAD() { RunAndClose(NoAdFunction); }
void DialogPanel_FlyReward::OnNo() { RunAndClose(NoFunction); }

void DialogPanel_FlyReward::Close() {
    TimeManager::UnFreezeTime(gameObject());
    open_ = false;
    gameObject()->SetActive(false);
}

void DialogPanel_FlyReward::OnDestroy() {
    // An object destroyed while open has not passed through Close, so its lock is given back here.
    if (open_) TimeManager::UnFreezeTime(gameObject());
}
