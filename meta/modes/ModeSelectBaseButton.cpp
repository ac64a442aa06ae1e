/*
 * Draws a mode button's name, lock state and selection, and connects a locked button to its unlock
 * panel. Selecting runs FreshSelectState into FreshModeInfo, which gives the panel the price and
 * UnlockSuccess as its callback; UnlockSuccess stores the new state and runs FreshModeInfo again
 * to redraw. Playing ends in OnModePlay, whose handler is one static shared by all buttons.
 */
#include "meta/modes/ModeSelectBaseButton.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "framework/extensions/ObjectActivation.h"
#include "framework/ports/AnalyticsEvent.h"
#include "framework/shell/Loading.h"
#include "framework/shell/NotificationCenter.h"
#include "meta/unlock/UnlockTypePanel.h"

PR_REGISTER(ModeSelectBaseButton) {
    type.Field("debugUnlock", &ModeSelectBaseButton::debugUnlock);
    type.Field("modeName", &ModeSelectBaseButton::modeName);
    type.Field("modeNameTexts", &ModeSelectBaseButton::modeNameTexts);
    type.Field("autoEnterModeAfterUnlock", &ModeSelectBaseButton::autoEnterModeAfterUnlock);
    type.Field("unlockStateDescribleText", &ModeSelectBaseButton::unlockStateDescribleText);
    type.Field("lockDescribleFormat", &ModeSelectBaseButton::lockDescribleFormat);
    type.Field("hasUnLockDescribleFormat", &ModeSelectBaseButton::hasUnLockDescribleFormat);
    type.Field("unLockType", &ModeSelectBaseButton::unLockType);
    type.Field("unLockItemPrice", &ModeSelectBaseButton::unLockItemPrice);
    type.Field("lockStateItems", &ModeSelectBaseButton::lockStateItems);
    type.Field("hasUnLockStateItems", &ModeSelectBaseButton::hasUnLockStateItems);
    type.Field("selectFlags", &ModeSelectBaseButton::selectFlags);
    type.Field("unSelectFlags", &ModeSelectBaseButton::unSelectFlags);
    type.Method("PlayMode", &ModeSelectBaseButton::PlayMode);
    type.Method("UnlockSuccess", &ModeSelectBaseButton::UnlockSuccess);
    type.Method("FreshModeInfo", &ModeSelectBaseButton::FreshModeInfo);
}

namespace {
// A function-local static is built on first use, so a handler can be installed at any point of
// start-up.
std::function<void()>& PlayHandler() {
    static std::function<void()> h;
    return h;
}

std::string WithName(std::string format, const std::string& name) {
    // The search resumes after the inserted name, so a name that itself holds "{0}" cannot loop
    // forever. With "Unlock {0} Now?" and "Free", the match at 7 is replaced and the search goes
    // on from 11.
    for (size_t at = format.find("{0}"); at != std::string::npos; at = format.find("{0}", at + name.size()))
        format.replace(at, 3, name);
    return format;
}
}  // namespace

void ModeSelectBaseButton::SetModePlayHandler(std::function<void()> handler) { PlayHandler() = std::move(handler); }

void ModeSelectBaseButton::OnModePlay() {
    if (PlayHandler()) PlayHandler()();
    else LoadGameScene("ingame");
}

void ModeSelectBaseButton::LoadGameScene(const std::string& name) { Loading::LoadScene(name, "Loading"); }

void ModeSelectBaseButton::Start() { FreshModeNameText(); }

// Only sends the event; the overrides in the career and free-ride buttons call it last, after the
// hand-off.
void ModeSelectBaseButton::PlayMode() { AnalyticsEvent::LogItemClickEvent(modeName + " Enter"); }

void ModeSelectBaseButton::SaveChangeMode() { NotificationCenter::DefaultCenter()->PostNotification(this, "SetModeUI"); }

void ModeSelectBaseButton::FreshModeNameText() {
    // The object is renamed too, so from Start on it no longer carries its scene name.
    gameObject()->set_name(modeName);
    for (const auto& t : modeNameTexts)
        if (engine::Text* text = t.get()) text->set_text(modeName);
}

void ModeSelectBaseButton::FreshModeInfo() {
    FreshModeNameText();
    // Sent on every refresh, so a successful unlock sends a second Click event through
    // UnlockSuccess.
    AnalyticsEvent::LogItemClickEvent(modeName + " Click");
    const bool unlocked = isUnlock();
    ObjectActivation::ToggleOjectActive(lockStateItems, !unlocked);
    ObjectActivation::ToggleOjectActive(hasUnLockStateItems, unlocked);
    if (!unlocked) {
        if (UnlockTypePanel* panel = unLockType.get()) {
            // The panel may run this later, so it holds a handle and does nothing if the button is
            // gone by then.
            NamedAction success(this, "UnlockSuccess", [h = engine::Handle<ModeSelectBaseButton>(this)] {
                if (ModeSelectBaseButton* b = h.get()) b->UnlockSuccess();
            });
            panel->SetUnlockData(unLockItemPrice, true, success);
            if (autoEnterModeAfterUnlock)
                panel->SetUnlockSuccessCallback(success, NamedAction(this, "PlayMode", [h = engine::Handle<ModeSelectBaseButton>(this)] {
                                                    // PlayMode is virtual, so the subclass's own version
                                                    // stores the mode and starts play.
                                                    if (ModeSelectBaseButton* b = h.get()) b->PlayMode();
                                                }));
            panel->SetUnlockAnalyticsAction(modeName);
        } else {
            engine::Log::Warning("Mode button " + modeName + " is locked and has no unlock panel", this);
        }
    }
    if (engine::Text* d = unlockStateDescribleText.get())
        d->set_text(WithName(unlocked ? hasUnLockDescribleFormat : lockDescribleFormat, modeName));
}

void ModeSelectBaseButton::FreshSelectState(bool flag) {
    // Only a selected button refreshes its lock state and sends the event; deselecting just swaps
    // the flags.
    if (flag) FreshModeInfo();
    ObjectActivation::ToggleOjectActive(selectFlags, flag);
    ObjectActivation::ToggleOjectActive(unSelectFlags, !flag);
}

void ModeSelectBaseButton::UnlockSuccess() {
    // Must come before the refresh, which reads isUnlock again. Where a subclass leaves
    // set_isUnlock empty, the button is drawn locked once more.
    set_isUnlock(true);
    FreshModeInfo();
}
