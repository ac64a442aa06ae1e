/*
 * Counts a label from its shown number to a new one. FreashCoins starts a count only while
 * FreshFlag is set, and the count's done callback sets it again; money holds the target last
 * accepted, so repeating it does nothing. StartUpdate and StopUpdate manage a separate polling
 * routine, which is virtual and empty here.
 */
#include "meta/rewards/NumberShowWithAnim.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Scheduler.h"
#include "engine/ui/Text.h"
#include "framework/shell/SoundSetting.h"
#include "meta/rewards/NumberText.h"

using namespace engine;

PR_REGISTER(NumberShowWithAnim) {
    type.Field("text", &NumberShowWithAnim::text);
    type.Method("FreashCoins", &NumberShowWithAnim::FreashCoins);
}

void NumberShowWithAnim::OnEnable() {}
void NumberShowWithAnim::OnDisable() {}

Routine NumberShowWithAnim::DoUpdate() { co_return; }

void NumberShowWithAnim::StartUpdate() {
    // Stopping first keeps a restart from leaving two polling routines running.
    StopUpdate();
    polling_ = StartCoroutine(DoUpdate());
}

void NumberShowWithAnim::StopUpdate() {
    if (polling_) Scheduler::Get().Stop(polling_);
    polling_ = nullptr;
}

Routine NumberShowWithAnim::DoAnim(Handle<Text> target, int from, int to, float time, std::function<void()> done) {
    return NumberText::Count(target, from, to, time, std::move(done));
}

void NumberShowWithAnim::FreashCoins(int targetNumber) {
    if (!FreshFlag) return;
    if (firstEnter) {
        NumberText::Show(text.get(), targetNumber);
        money = targetNumber;
        firstEnter = false;
        return;
    }
    if (targetNumber == money) return;
    // With "100" shown and 150 asked for, it counts 100 to 150; a 170 arriving meanwhile is
    // dropped, and a refresh after the end counts 150 to 170.
    std::optional<int> from = NumberText::Read(text.get(), "NumberShowWithAnim");
    if (!from) return;  // logged; the next refresh tries again
    FreshFlag = false;
    money = targetNumber;
    // Capturing a handle instead of this keeps the callback from touching a destroyed component.
    Handle<NumberShowWithAnim> self(this);
    StartCoroutine(DoAnim(text, *from, targetNumber, kCountTime, [self] {
        if (NumberShowWithAnim* s = self.get()) s->FreshFlag = true;
    }));
    SoundSetting::PlaySound(kCountSound);
}
