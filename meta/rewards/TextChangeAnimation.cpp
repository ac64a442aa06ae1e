/*
 * Counts the integer in a text up or down to a target, frame by frame. ChangeNum sets the start,
 * target and direction and raises isStartChange; Update then drives TimerChange or SpeedChange,
 * which both take their progress from GetAddNum and finish in ResetData. ResetData runs the
 * collected callbacks and sets currentNum back to 0, which makes the next ChangeNum read its start
 * from the text again.
 */
#include "meta/rewards/TextChangeAnimation.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "framework/shell/SoundSetting.h"
#include "meta/rewards/NumberText.h"

using namespace engine;

PR_REGISTER(TextChangeAnimation) {
    type.Field("text", &TextChangeAnimation::text);
    type.Field("changeTime", &TextChangeAnimation::changeTime);
    type.Field("speed", &TextChangeAnimation::speed);
    type.Field("ignoreTimeScale", &TextChangeAnimation::ignoreTimeScale);
    type.Field("isSpeedIncrease", &TextChangeAnimation::isSpeedIncrease);
    type.Field("soundName", &TextChangeAnimation::soundName);
    type.Method("ChangeNum", &TextChangeAnimation::ChangeNumTo);
    type.Method("TestChange", &TextChangeAnimation::TestChange);
    type.Method("ResetData", &TextChangeAnimation::ResetData);
}

void TextChangeAnimation::Start() {
    if (!text) text = gameObject()->GetComponent<Text>();
}

// nowTime and the later readings must come from the same clock, so ignoreTimeScale has to stay
// unchanged during a timed count.
double TextChangeAnimation::Clock() const {
    return ignoreTimeScale ? Time::realtimeSinceStartupAsDouble() : Time::timeAsDouble();
}

std::optional<int> TextChangeAnimation::GetNume() {
    if (!text) text = gameObject()->GetComponent<Text>();
    if (!text) {
        Log::Error("TextChangeAnimation: no text to read a number from", this);
        return std::nullopt;
    }
    return NumberText::Read(text.get(), "TextChangeAnimation");
}

void TextChangeAnimation::ChangeNum(const std::string& newPrefix, int num, std::function<void()> eve, bool isspeed,
                                    float time) {
    prefix = newPrefix;
    ChangeNum(num, std::move(eve), isspeed, time);
}

void TextChangeAnimation::ChangeNum(int num, std::function<void()> eve, bool, float time) {
    if (currentNum == 0) {
        std::optional<int> shown = GetNume();
        if (!shown) return;  // logged; the change does not start
        currentNum = *shown;
    }
    // Already at that value: eve is dropped without being called.
    if (num == currentNum) return;
    if (eve) EndEvent.push_back(std::move(eve));
    if (currentNum < num) upChange = true;
    else downChange = true;
    nowTime = Clock();
    // A retarget keeps the changeTime and sound of the running count; its time argument is not
    // used.
    if (isStartChange) {
        targetNum = num;
        return;
    }
    if (time > 0) changeTime = time;
    if (!soundName.empty()) SoundSetting::PlaySound(soundName);
    targetNum = num;
    startNum = currentNum;
    isStartChange = true;
}

void TextChangeAnimation::Update() {
    if (!isStartChange) return;
    if (isSpeedIncrease) SpeedChange();
    else TimerChange();
}

// In speed mode each call enlarges addNum, so it must be called once per frame; in timed mode it
// returns the elapsed share, which can pass 1. A changeTime of 0 or less gives 1, which ends the
// count on its first frame without a division by zero.
float TextChangeAnimation::GetAddNum() {
    if (isSpeedIncrease) {
        addNum += speed * (ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
        return addNum;
    }
    return changeTime > 0 ? static_cast<float>((Clock() - nowTime) / changeTime) : 1.0f;
}

void TextChangeAnimation::ShowNumber(int value) {
    if (Text* t = text.get()) t->set_text(prefix + std::to_string(value));
}

void TextChangeAnimation::TimerChange() {
    const float a = GetAddNum();
    // Counting from 100 to 150 over 1 s shows 112 after 0.25 s (12.5 truncated to 12).
    currentNum = startNum + static_cast<int>(a * static_cast<float>(targetNum - startNum));
    if (a >= 1) {
        currentNum = targetNum;
        isEnd = true;
    }
    ShowNumber(currentNum);
    if (isEnd) ResetData();
}

// The growing step is truncated and may overshoot: with speed 40 and frames of 0.25 s the steps
// are 10, 20, 30, so 100 to 150 goes 110, 130, 160 and is set to 150 within the same call.
void TextChangeAnimation::SpeedChange() {
    if (upChange) {
        currentNum += static_cast<int>(GetAddNum());
        ShowNumber(currentNum);
        if (currentNum < targetNum) return;
    } else if (downChange) {
        currentNum -= static_cast<int>(GetAddNum());
        ShowNumber(currentNum);
        if (currentNum > targetNum) return;
    }
    ShowNumber(targetNum);
    ResetData();
}

void TextChangeAnimation::ResetData() {
    std::vector<std::function<void()>> ended;
    // Swapped out first, so a callback that adds to EndEvent does not change the list being
    // walked.
    ended.swap(EndEvent);
    for (auto& fn : ended)
        if (fn) fn();
    addNum = 0;
    currentNum = 0;
    prefix.clear();
    isEnd = upChange = downChange = isStartChange = false;
    if (!soundName.empty()) SoundSetting::StopSound(soundName);
}
