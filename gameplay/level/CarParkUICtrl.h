#pragma once
// The play scene's HUD: the level clock, the info line, the win, fail and pause panels, the coin
// pop of free-ride checkpoints and the refresh of the on-screen control scheme. The level rule
// drives it and writes the speed and height readouts through it; panels show through their named
// tweens ("win", "Fail", "Pause", "ShowInfo").
//
// Coins of a pop are credited when the pop ends (2 s of real time by default) through the
// deferred credit (framework/shell/DeferredCredit), which credits them at once when the scene is
// left or the program quits first, so they are never lost.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class CarParkGameRule;
class GDEUserDataData;
class GetRewardAnim;

class CarParkUICtrl : public engine::MonoBehaviour {
    PR_TYPE(CarParkUICtrl, engine::MonoBehaviour)
public:
    engine::Handle<CarParkGameRule> gameRule;  // the scene's rule when unset
    engine::Handle<engine::Text> gameTimeText;   // "Time:02:05"
    engine::Handle<engine::Text> gameTimeText2;  // "02:05"
    engine::Handle<engine::Text> infoText;
    engine::Handle<engine::Image> waterBar;
    engine::Handle<engine::GameObject> pause;
    engine::Handle<engine::GameObject> win;
    engine::Handle<engine::GameObject> fail;
    engine::Handle<engine::Text> starBonue;
    engine::Handle<engine::Text> timeBonus;
    engine::Handle<engine::Text> totalBonus;
    engine::Handle<engine::Text> starInfo;
    engine::Handle<engine::Text> timeInfo;
    engine::Handle<engine::Text> speedText;
    engine::Handle<engine::Text> heightText;
    engine::Handle<engine::Image> speedImage;
    engine::Handle<engine::Image> heightImage;
    engine::Handle<engine::Text> failClass;
    engine::Handle<engine::GameObject> blackmask;  // destroyed 0.5 s after start
    bool isShowFail = false;
    int nowGameGetMoney = 0;  // the time bonus of the last win
    engine::Handle<engine::Text> cashAnimText;
    engine::Handle<GetRewardAnim> cashAnim;
    // Declared for the scene; no behaviour of their own.
    engine::Handle<engine::Transform> effextMovetarget;
    std::vector<engine::Handle<engine::GameObject>> ctrls;
    engine::Handle<engine::GameObject> fireButton;
    int nowGameGetMoney2 = 0;

    void Start() override;
    void Update() override;

    void FreashTime();
    void ShowInfo(const std::string& text);
    void OpenWin();
    void SetWinInfo(int starBonus, int timeBonusValue, const std::string& starLine, const std::string& timeLine);
    void OpenFail(const std::string& reason);
    void OpenPause();
    void ClosePause();
    void FreashCtrl();
    void ShowReward(int amount);
    void SetWaterBar(float v);

    // Seconds as "mm:ss" (each part at least two digits); negative times read 00:00.
    static std::string MinutesSeconds(float seconds);

    // Coins of pops that have not ended yet (of every screen: the credit is shared).
    int pendingRewardCoins() const;

private:
    CarParkGameRule* Rule() const;
};
