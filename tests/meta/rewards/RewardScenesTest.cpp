// The rewards in the shipped scenes: the win panel's advert button doubling the time bonus, the
// HUD's coin counter counting a checkpoint pop in, and the dialog layers of the three scenes.
#include "engine/audio/PlaylistController.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ports/FinalPosition.h"
#include "framework/shell/DeferredCredit.h"
#include "framework/shell/NotificationCenter.h"
#include "framework/uikit/InfoWindowsCtrl.h"
#include "gameplay/level/CarParkUICtrl.h"
#include "meta/rewardads/WatchAdButtonWithTwoStates.h"
#include "meta/rewards/moneyShow.h"
#include "framework/ports/OilAdder.h"
#include "framework/ports/TimeManager.h"
#include "meta/fuel/OilAdderClock.h"
#include "meta/gift/DialogPanel_FlyReward.h"
#include "meta/gift/FlyRewardControl.h"
#include "meta/modes/ModeInfoHolder.h"
#include "tests/gameplay/level/levelrule/LevelRuleFixture.h"
#include "tests/meta/fuel/FuelFixture.h"

using namespace engine;
using fueltest::ScriptedHub;

namespace {

// Every case starts with checkpoint level 1 written and chosen as the player's level, so
// LoadIngame() has a level to play.
class RewardScenesTest : public levelrule::LevelRuleTest {
protected:
    void SetUp() override {
        LevelRuleTest::SetUp();
        WriteCheckpointLevel(1);
        Player()->set_nowlevel(1);
    }
    void TearDown() override {
        if (DeferredCredit* d = DeferredCredit::Existing()) DestroyImmediate(d->gameObject());
        InfoWindowsCtrl::ClearInfo();
        // The free ride's mode holder and fuel clock, when a case installed them.
        ModeInfo::GetSington()->set_nowModeType(ModeTypes::LevelMode);
        // The mode above is written while the registered getter can still reach its holder; with
        // the holder destroyed first, that call would run ModeInfoHolder::GetSington() with none
        // in place. The getters are cleared last, so the next case does not resolve to these
        // classes.
        if (OilAdderClock* c = OilAdderClock::Existing()) DestroyImmediate(c->gameObject());
        if (ModeInfoHolder* h = ModeInfoHolder::Existing()) DestroyImmediate(h->gameObject());
        OilAdder::Register(nullptr);
        ModeInfo::Register(nullptr);
        LevelRuleTest::TearDown();
    }
    // Puts the scripted hub in place of the SDK manager in use. The old manager goes first, so
    // that the next one is built with the type registered here. The hub's fields are static and
    // outlast a case, so they are reset: a count left in shown would spoil the exact check for one
    // advert.
    void UseScriptedHub(bool ready) {
        if (SDKManager* old = SDKManager::UnSafeInstance()) DestroyImmediate(old->gameObject());
        SDKManager::RegisterHubType(&ScriptedHub::StaticType());
        ScriptedHub::ready = ready;
        ScriptedHub::pending = nullptr;
        ScriptedHub::shown = 0;
    }
    static std::string TextAt(const std::string& path) {
        GameObject* go = Find(path);
        Text* t = go ? go->GetComponent<Text>() : nullptr;
        return t ? t->text() : "<none>";
    }
    static constexpr const char* kTime = "IngameCanvas/WinPanel/Frame/Summary/TimeLine";
};

}  // namespace

// The amounts are read from the scene and checked by their differences. With a bonus of 30, a
// total of 100 and 500 coins before the click, the advert must leave 530 coins, a time line of 60
// and a total of 130.
TEST_F(RewardScenesTest, TheWinPanelsAdvertButtonPaysTheTimeBonusAgainAndCountsItIn) {
    CarParkGameRule* rule = LoadIngame();
    ASSERT_TRUE(rule);
    UseScriptedHub(true);
    // Set before the notification so that the win panel works out its bonus from this time. The
    // case needs a bonus above 0, as doubling 0 would prove nothing.
    rule->time = 75.6f;
    NotificationCenter::DefaultCenter()->PostNotification(nullptr, "MissionComplete");
    ASSERT_TRUE(RunUntil([] { return TweenShown("winOverButton"); }, 10));
    const int bonus = Hud()->nowGameGetMoney;
    ASSERT_GT(bonus, 0);
    const int total = std::stoi(TextAt("IngameCanvas/WinPanel/Frame/Summary/TotalLine/TotalBonus"));
    EXPECT_EQ(TextAt(std::string(kTime) + "/TimeBonus"), std::to_string(bonus));
    // Taken once the panel is done, so the later check sees the advert's payment alone: one more
    // bonus, not two.
    const int money = Player()->money();

    GameObject* button = Find(std::string(kTime) + "/DoubleTime");
    ASSERT_TRUE(button);
    EXPECT_TRUE(Find(std::string(kTime) + "/DoubleTime/Available")) << "an advert is ready";
    button->GetComponent<Button>()->onClick().Invoke();
    EXPECT_EQ(ScriptedHub::shown, 1);
    ASSERT_TRUE(ScriptedHub::Reward());
    EXPECT_EQ(Player()->money(), money + bonus);
    EXPECT_EQ(button->transform()->localScale(), Vector3(0, 0, 0)) << "the offer hides";
    EXPECT_EQ(TextAt(std::string(kTime) + "/DoubleShow"), "+" + std::to_string(bonus));
    EXPECT_TRUE(log.Has("额外奖励1：" + std::to_string(2 * bonus)));
    Seconds(1.5);  // the counting texts run on real time
    EXPECT_EQ(TextAt(std::string(kTime) + "/TimeBonus"), std::to_string(2 * bonus));
    EXPECT_EQ(TextAt("IngameCanvas/WinPanel/Frame/Summary/TotalLine/TotalBonus"), std::to_string(total + bonus));
    EXPECT_GE(SoundCount("Buy"), 1);
}

TEST_F(RewardScenesTest, TheHudCounterCountsACheckpointPopInAsItLands) {
    ASSERT_TRUE(LoadIngame());
    Player()->set_money(500);
    Seconds(2);  // the next poll, then a 1 s count to the new value
    auto* counter = Find("IngameCanvas/CoinCounter")->GetComponent<moneyShow>();
    ASSERT_TRUE(counter);
    EXPECT_EQ(TextAt("IngameCanvas/CoinCounter"), "500");
    Hud()->ShowReward(10);
    // The two waits bracket the landing: at 1.5 s the text is still 500, and by 3.7 s in all the
    // pop has landed and the count to 510 is over.
    Seconds(1.5);
    EXPECT_EQ(TextAt("IngameCanvas/CoinCounter"), "500") << "not before the pop lands";
    Seconds(2.2);
    EXPECT_EQ(TextAt("IngameCanvas/CoinCounter"), "510");
    EXPECT_EQ(FinalPosition::GetFinalPosition(FinalPosition::PositionType::Money)->gameObject()->name(), "CoinTarget");
}

TEST_F(RewardScenesTest, DialogsOfEveryMenuAndThePlaySceneGoUnderTheirFWindow) {
    for (const char* scene : {"ingame", "Garage", "Cover"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        Frames(3);
        Transform* window = FinalPosition::GetFWindow();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->gameObject()->name(), "FWindow");
        // The scenes are loaded in turn, so this rules out a window kept from the scene before.
        EXPECT_EQ(window->gameObject()->scene(), SceneManager::GetActiveScene());
        InfoWindowsCtrl* dialog = InfoWindowsCtrl::AddInfo(nullptr, "Test tip", "", true);
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dialog->transform()->IsChildOf(window));
        // Cleared and given a frame before the next scene loads, so that no dialog carries over
        // into the next turn.
        InfoWindowsCtrl::ClearInfo();
        Frames(1);
    }
}

TEST_F(RewardScenesTest, InTheCareerTheGiftIsNotThere) {
    ASSERT_TRUE(LoadIngame());
    Seconds(0.5);
    // The object must exist and be switched off; a search that skips inactive objects could not
    // tell this from a scene without the gift.
    GameObject* gift = FindEvenInactive("FlyReward");
    ASSERT_TRUE(gift);
    EXPECT_FALSE(gift->activeSelf());
}

TEST_F(RewardScenesTest, InTheFreeRideTheGiftFliesOverTheTownAndAWatchedAdvertFillsTheTank) {
    for (int n = CarParkGameRule::kFirstTaskLevel; n <= CarParkGameRule::kLastTaskLevel; ++n) WriteCheckpointLevel(n);
    WriteLevel("Level/LevelFreeCar", {{"Level/Test/Steps/StartCar", "Start"}, {"Level/Test/Steps/Success", "Go"}});
    // Registered before the mode is set, so that the mode lands in ModeInfoHolder. The mode in
    // turn is set before the scene loads, so that the gift finds a free ride when it starts.
    ModeInfo::Register([]() -> ModeInfo* { return ModeInfoHolder::GetSington(); });
    OilAdder::Register([]() -> OilAdder* { return OilAdderClock::GetSington(); });
    ModeInfo::GetSington()->set_nowModeType(ModeTypes::FreeMode1);
    PlayerPrefs::SetInt("firstEnterFreemode", 1);  // its first-entry tip seen, so time runs
    UseScriptedHub(true);
    ASSERT_TRUE(LoadIngame());
    GameObject* root = Find("FlyGiftCanvas/FlyReward");
    ASSERT_TRUE(root) << "active in a free ride";
    auto* control = root->GetComponent<FlyRewardControl>();
    GameObject* gift = FindEvenInactive("Gift");
    ASSERT_TRUE(gift);
    EXPECT_FALSE(gift->activeSelf());
    // The waits bracket the start of the show: nothing is logged at 119 s, and the gift is up by
    // 120.5 s.
    Seconds(119);
    EXPECT_FALSE(log.Has("Fly Git StartShow"));
    Seconds(1.5);
    EXPECT_TRUE(log.Has("Fly Git StartShow"));
    EXPECT_TRUE(gift->activeSelf());
    auto* music = Find("PlaylistController")->GetComponent<PlaylistController>();
    EXPECT_EQ(music->playlistName(), "GIFT");
    const Vector3 start = gift->transform()->position();
    Seconds(1);
    EXPECT_GT((gift->transform()->position() - start).magnitude(), 100) << "it flies";

    OilData& tank = *ModeInfoHolder::GetSington()->GetOilData();
    // Lowered first, so that a full tank at the end has to come from the gift.
    tank.nowOil = 20;
    gift->GetComponent<Button>()->onClick().Invoke();
    EXPECT_TRUE(log.Has("Fly Git On Click Gift"));
    Seconds(0.2);
    DialogPanel_FlyReward* dialog = control->dialogPanel_FlyReward.get();
    ASSERT_TRUE(dialog && dialog->isOpen());
    EXPECT_EQ(dialog->info->text(), "Get a gift by watching a short video!");
    EXPECT_TRUE(TimeManager::IsTimeFreeze());
    // Compared for equality a second later: while time is frozen the gift may not move, though it
    // covered more than 100 units in a second before.
    const Vector3 held = gift->transform()->position();
    Seconds(1);
    EXPECT_EQ(gift->transform()->position(), held) << "the dialog holds the gift too";
    Find("FlyGiftCanvas/FlyReward/Dialog/Frame/Yes")->GetComponent<Button>()->onClick().Invoke();
    ASSERT_TRUE(ScriptedHub::Reward());
    EXPECT_TRUE(log.Has("Fly Git OnWatchAdSucceed"));
    EXPECT_FALSE(gift->activeSelf()) << "the show ends";
    EXPECT_FALSE(TimeManager::IsTimeFreeze());
    // The reward has already ended the show and lifted the freeze; the same dialog then gets a
    // moment to come back with the result text.
    Seconds(0.3);
    ASSERT_TRUE(dialog->isOpen());
    EXPECT_EQ(dialog->info->text(), "You got full Gas.");
    Find("FlyGiftCanvas/FlyReward/Dialog/Frame/OK")->GetComponent<Button>()->onClick().Invoke();
    Seconds(2.5);  // the pop flies to the fuel gauge, then the fuel lands
    EXPECT_FLOAT_EQ(tank.nowOil, tank.maxOil);
    EXPECT_NE(music->playlistName(), "GIFT");
}
