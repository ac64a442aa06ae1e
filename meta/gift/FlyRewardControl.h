#pragma once
// The flying gift's clock and show: every `intervalTime` seconds of game time (a freeze or the
// pause stops the wait) a gift flies along one of `pathList` while a gift playlist plays on
// "PlaylistController". Tapping it offers a gift for a rewarded advert; the advert's reward
// raises watchAdSucceedEvents (the scene connects the reward table). A show ends at the path's
// end, on Close, or when the advert has paid; the next one comes a full interval later.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/spline/Spline.h"
#include "engine/ui/UIEvent.h"

class DialogPanel_FlyReward;
class FlyFollowSpline;

class FlyRewardControl : public engine::MonoBehaviour {
    PR_TYPE(FlyRewardControl, engine::MonoBehaviour)
public:
    static constexpr const char* kOfferText = "Get a gift by watching a short video!";
    static constexpr const char* kNoAdText = "No Ad Available!\nPLEASE CHECK YOUR INTERNET CONNECTION.";

    float intervalTime = 120;
    float nowTime = 120;  // left until the next show
    std::string gameBGMusic;
    std::vector<std::string> giftBGMusics{"GIFT"};
    engine::Handle<DialogPanel_FlyReward> dialogPanel_FlyReward;
    engine::Handle<FlyFollowSpline> flyFollowSpline;  // found among the children when unset
    std::vector<engine::Handle<engine::Spline>> pathList;
    engine::Handle<engine::GameObject> flyingGift;
    engine::UIEvent<> watchAdSucceedEvents;
    bool isShowing = false;

    void OnClickGift();
    void OnWatchAdSucceed();
    void OnNoAD();
    void Close();
    void StartShow();

    // One of `count` choices the show's way: a whole number in 0 ... 100 count - 1, modulo count.
    static int Choose(size_t count);

    void Start() override;
    void Update() override;

private:
    FlyFollowSpline* Follower();
    void EndShow();
};
