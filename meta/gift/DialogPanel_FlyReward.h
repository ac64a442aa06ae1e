#pragma once
// The gift's dialog: an offer with a watch button and a no button, or a tip with one OK button.
// It opens 0.1 s of real time after ShowInfo and holds game time with a freeze lock owned by its
// own object while open; every button runs its pending callback once and closes it, which
// releases the lock.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/ui/Text.h"

class DialogPanel_FlyReward : public engine::MonoBehaviour {
    PR_TYPE(DialogPanel_FlyReward, engine::MonoBehaviour)
public:
    static constexpr float kOpenDelay = 0.1f;
    static constexpr const char* kTweenName = "DialogPanel";
    static constexpr const char* kNoAdMark = "No Ad Available";

    engine::Handle<engine::Text> info;
    engine::Handle<engine::GameObject> ok, yes, no;
    engine::Handle<engine::GameObject> havead, noad;
    std::function<void()> OKFunction, WatchAdSucceedFunction, NoAdFunction, NoFunction;

    void ShowInfo(const std::string& text, std::function<void()> OK, bool isTip,
                  std::function<void()> WatchAdSucceed = {}, std::function<void()> NoAd = {},
                  std::function<void()> No = {});
    void OnOK();
    void OnWatchAdSucceed();
    void OnNoAD();
    void OnNo();
    bool isOpen() const { return open_; }

    void OnDestroy() override;

private:
    void Open(const std::string& text, std::function<void()> OK, bool isTip, std::function<void()> WatchAdSucceed,
              std::function<void()> NoAd, std::function<void()> No);
    void RunAndClose(std::function<void()>& pending);
    void Close();
    bool open_ = false;
};
