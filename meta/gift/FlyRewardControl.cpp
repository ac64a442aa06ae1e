/*
 * Runs the gift's cycle of waiting and showing. Update counts nowTime down and calls StartShow,
 * which switches the music, shows the gift and sends the follower along a path; isShowing then
 * holds the countdown until EndShow restores the music and refills nowTime. A tap goes from
 * OnClickGift to the dialog, whose buttons call back into OnWatchAdSucceed or OnNoAD. gameBGMusic
 * carries the playlist to return to from StartShow to EndShow.
 */
#include "meta/gift/FlyRewardControl.h"

#include <algorithm>

#include "engine/audio/PlaylistController.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/extensions/ObjectActivation.h"
#include "framework/ports/AnalyticsEvent.h"
#include "meta/gift/DialogPanel_FlyReward.h"
#include "meta/gift/FlyFollowSpline.h"

using namespace engine;

PR_REGISTER(FlyRewardControl) {
    type.Field("intervalTime", &FlyRewardControl::intervalTime);
    type.Field("nowTime", &FlyRewardControl::nowTime);
    type.Field("giftBGMusics", &FlyRewardControl::giftBGMusics);
    type.Field("dialogPanel_FlyReward", &FlyRewardControl::dialogPanel_FlyReward);
    type.Field("flyFollowSpline", &FlyRewardControl::flyFollowSpline);
    type.Field("pathList", &FlyRewardControl::pathList);
    type.Field("flyingGift", &FlyRewardControl::flyingGift);
    type.Field("watchAdSucceedEvents", &FlyRewardControl::watchAdSucceedEvents);
    type.Method("OnClickGift", &FlyRewardControl::OnClickGift);
    type.Method("OnWatchAdSucceed", &FlyRewardControl::OnWatchAdSucceed);
    type.Method("OnNoAD", &FlyRewardControl::OnNoAD);
    type.Method("Close", &FlyRewardControl::Close);
}

namespace {
// Looked up anew at each use and null when the scene has no such object; the show then runs
// without touching the music.
PlaylistController* Controller() {
    GameObject* go = GameObject::Find(PlaylistController::kObjectName);
    return go ? go->GetComponent<PlaylistController>() : nullptr;
}
void Event(const char* name) {
    Log::Info(name);
    AnalyticsEvent::LogEventName(name);
}
}  // namespace

// With 3 choices the draws 0 to 299 modulo 3 give each index 100 draws. The -1 for no choices must
// not be used as an index, so StartShow checks for an empty list before each call.
int FlyRewardControl::Choose(size_t count) {
    if (count == 0) return -1;
    const int n = static_cast<int>(count);
    return Random::Range(0, 100 * n) % n;
}

FlyFollowSpline* FlyRewardControl::Follower() {
    if (!flyFollowSpline) flyFollowSpline = gameObject()->GetComponentInChildren<FlyFollowSpline>(true);
    return flyFollowSpline.get();
}

void FlyRewardControl::Start() {
    // Unset paths are dropped here, so that StartShow does not pick an empty handle and leave the
    // gift without a spline.
    std::erase_if(pathList, [](const Handle<Spline>& s) { return !s; });
    Follower();
    ObjectActivation::ToggleOjectActive(flyingGift.get(), false);
    // Replaces whatever nowTime the scene set, so the first show waits a full interval too.
    nowTime = intervalTime;
}

void FlyRewardControl::Update() {
    if (isShowing) return;
    if (nowTime <= 0) StartShow();
    else nowTime -= Time::deltaTime();
}

void FlyRewardControl::StartShow() {
    if (PlaylistController* music = Controller()) {
        gameBGMusic = music->startPlaylistName;
        // A scene that starts its music by other means: return to what plays now.
        if (gameBGMusic.empty() && music->isPlaying()) gameBGMusic = music->playlistName();
        // The game's own playlist is left out, or the show could start without a change of music.
        // If nothing else remains, its name is kept and the music plays on.
        std::vector<std::string> choices;
        for (const std::string& name : giftBGMusics)
            if (name != gameBGMusic) choices.push_back(name);
        const std::string gift = choices.empty() ? gameBGMusic : choices[Choose(choices.size())];
        if (!gift.empty() && gift != music->playlistName()) music->StartPlaylist(gift);
        Log::InfoF("FlyRewardControl: gift music \"{}\", back to \"{}\" after the show", gift, gameBGMusic);
    }
    ObjectActivation::ToggleOjectActive(flyingGift.get(), true);
    isShowing = true;
    FlyFollowSpline* follower = Follower();
    // With no path the follower still restarts below, on whatever spline it already has.
    if (pathList.empty()) Log::Error("Empty Gift path", this);
    else if (follower) follower->Spline = pathList[Choose(pathList.size())];
    if (follower) follower->ReStart();
    Event("Fly Git StartShow");
}

void FlyRewardControl::EndShow() {
    ObjectActivation::ToggleOjectActive(flyingGift.get(), false);
    isShowing = false;
    nowTime = intervalTime;
    if (PlaylistController* music = Controller()) {
        // Nothing to go back to: the gift music stops rather than playing on.
        if (gameBGMusic.empty()) music->StopPlaylist();
        else if (music->playlistName() != gameBGMusic || !music->isPlaying()) music->StartPlaylist(gameBGMusic);
        Log::InfoF("FlyRewardControl: music back to \"{}\"", gameBGMusic);
    }
    gameBGMusic.clear();
}

void FlyRewardControl::Close() {
    // Outside a show nothing happens; otherwise an advert that pays after the flight has ended
    // would refill nowTime and push the next show back.
    if (isShowing) EndShow();
}

void FlyRewardControl::OnClickGift() {
    // The dialog may outlive this control, so its callbacks hold a handle and do nothing once the
    // control is gone. No callback is passed for the no button: it just closes the dialog and the
    // gift flies on.
    Handle<FlyRewardControl> self(this);
    if (DialogPanel_FlyReward* dialog = dialogPanel_FlyReward.get()) {
        dialog->ShowInfo(kOfferText, {}, false,
                         [self] {
                             if (FlyRewardControl* s = self.get()) s->OnWatchAdSucceed();
                         },
                         [self] {
                             if (FlyRewardControl* s = self.get()) s->OnNoAD();
                         });
    }
    Event("Fly Git On Click Gift");
}

void FlyRewardControl::OnWatchAdSucceed() {
    // Raised whether or not the show is still running, so a reward earned after the flight has
    // ended is still given.
    watchAdSucceedEvents.Invoke();
    Close();
    Event("Fly Git OnWatchAdSucceed");
}

void FlyRewardControl::OnNoAD() {
    // A tip without a callback: OK only closes it, and the show is not ended.
    if (DialogPanel_FlyReward* dialog = dialogPanel_FlyReward.get()) dialog->ShowInfo(kNoAdText, {}, true);
}
