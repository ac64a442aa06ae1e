#pragma once
// A number text that counts from the value it shows to a new one: over `changeTime` seconds
// (timed mode) or with a step that grows by `speed` per second (speed mode, `isSpeedIncrease`).
// A new target during a change moves the target and restarts the clock. The start value is
// read back from the text, so the text must hold a plain integer when a change starts.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"

namespace engine {
class Text;
}

class TextChangeAnimation : public engine::MonoBehaviour {
    PR_TYPE(TextChangeAnimation, engine::MonoBehaviour)
public:
    engine::Handle<engine::Text> text;  // the Text on this object when unset
    float changeTime = 1;
    float speed = 1;
    bool ignoreTimeScale = true;
    bool isSpeedIncrease = false;
    std::string soundName;  // sound group played while counting
    std::vector<std::function<void()>> EndEvent;
    bool isStartChange = false;
    int targetNum = 0;
    int currentNum = 0;  // 0: the start is read from the text
    int startNum = 0;
    bool upChange = false;
    bool downChange = false;
    float addNum = 0;
    std::string prefix;
    bool isEnd = false;
    double nowTime = 0;

    // `isspeed` has no effect (the mode is isSpeedIncrease); a time of 0 or less keeps changeTime.
    void ChangeNum(int num, std::function<void()> eve = {}, bool isspeed = false, float time = 0);
    void ChangeNum(const std::string& newPrefix, int num, std::function<void()> eve = {}, bool isspeed = false,
                   float time = 0);
    void ChangeNumTo(int num) { ChangeNum(num); }
    // The int the text shows; nothing (with an error line) when it is not a plain integer.
    std::optional<int> GetNume();
    float GetTargetNum() const { return static_cast<float>(targetNum - startNum); }
    void ResetData();
    float GetAddNum();
    void TimerChange();
    void SpeedChange();
    void TestChange() { ChangeNum(1000); }

    void Start() override;
    void Update() override;

private:
    double Clock() const;
    void ShowNumber(int value);
};
