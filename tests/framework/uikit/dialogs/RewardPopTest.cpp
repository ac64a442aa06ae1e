// The fly-to registry and the "+n" reward pop: which target wins, the three phases on real
// time (also while the game is frozen), and the pop without a target or flight.
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ports/FinalPosition.h"
#include "framework/ports/GetRewardAnim.h"
#include "framework/ports/TimeManager.h"
#include "tests/framework/uikit/dialogs/DialogFixture.h"

using namespace engine;

namespace {

// Sets a fixed time step for the pop's timing tests and builds their scenes: registered fly-to
// targets, a source text under a panel and a count of the copies now in flight.
class RewardPopTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        Engine::Get().virtualClock()->set_step(kStep);
        Frames(1);
    }
    // Turns seconds into whole frames, rounding to the nearest: 0.875 / 0.125 + 0.5 is 7.5 and
    // gives 7 frames. Times used in the tests are best kept to multiples of the step.
    void Seconds(double s) { Frames(static_cast<int>(s / kStep + 0.5)); }

    static FinalPosition* Target(const std::string& name, FinalPosition::PositionType type, const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->set_position(at);
        // The component is added while the object is inactive so that positionType is already set
        // when activation enables it and puts it on the list. The order of the calls to Target is
        // thus the order of enabling.
        go->SetActive(false);
        auto* p = go->AddComponent<FinalPosition>();
        p->positionType = type;
        go->SetActive(true);
        return p;
    }
    // The pop's source text under a panel, and the pop component beside it.
    GetRewardAnim* MakePop(bool withCanvasGroup = false) {
        GameObject* panel = GameObject::Create("RewardPanel");
        RectTransform* text = RectTransform::Create("CashText", panel->transform());
        text->gameObject()->AddComponent<Text>()->set_text("+50");
        if (withCanvasGroup) text->gameObject()->AddComponent<CanvasGroup>();
        // The starting height matters to the tests: a rise of 40 from y = 200 ends at 240, the
        // value they look for.
        text->set_position(Vector3(100, 200, 0));
        source = text;
        auto* pop = panel->AddComponent<GetRewardAnim>();
        pop->targetText = text;
        return pop;
    }
    // Counts copies by the start of their name and leaves out those already asked to be destroyed,
    // since such objects may still be listed until the frame ends.
    static int Copies() {
        int n = 0;
        for (GameObject* g : AllLiveGameObjects())
            if (g->name().rfind("CashText(Clone)", 0) == 0 && !g->IsDestroyRequested()) ++n;
        return n;
    }

    // An eighth of a second is exact in binary, so adding up frames brings no rounding drift at
    // the phase limits.
    static constexpr double kStep = 0.125;
    Transform* source = nullptr;
};

}  // namespace

TEST_F(RewardPopTest, TheTargetEnabledLastWinsAndDisablingItFallsBack) {
    using PT = FinalPosition::PositionType;
    FinalPosition* counter = Target("CoinCounter", PT::Money, {0, 0, 0});
    FinalPosition* topBar = Target("TopBarCoins", PT::Money, {5, 0, 0});
    FinalPosition* fuel = Target("FuelGauge", PT::Oil, {9, 0, 0});
    EXPECT_EQ(FinalPosition::GetFinalPosition(PT::Money), topBar);
    EXPECT_EQ(FinalPosition::GetFinalPosition(PT::Oil), fuel);
    EXPECT_EQ(FinalPosition::GetFinalPosition(PT::Gold), nullptr);
    // Adding a listed target again must not change its place. Were the counter moved to the end,
    // it would win over the top bar without having been enabled last.
    FinalPosition::AddToList(counter);
    FinalPosition::AddToList(counter);
    EXPECT_EQ(FinalPosition::GetFinalPosition(PT::Money), topBar) << "already listed: not moved to the end";

    // Disabling takes the target off the list and enabling puts it back at the end, so the top bar
    // loses to the counter and then wins again. Destroying it has the same effect as disabling,
    // once the frame has passed.
    topBar->gameObject()->SetActive(false);
    EXPECT_EQ(FinalPosition::GetFinalPosition(PT::Money), counter);
    topBar->gameObject()->SetActive(true);
    EXPECT_EQ(FinalPosition::GetFinalPosition(PT::Money), topBar);
    Destroy(topBar->gameObject());
    Frames(1);
    EXPECT_EQ(FinalPosition::GetFinalPosition(PT::Money), counter);
}

TEST_F(RewardPopTest, APopRisesFliesToItsTargetAndFadesOnRealTimeWhileFrozen) {
    FinalPosition* counter = Target("CoinCounter", FinalPosition::PositionType::Money, {600, 650, 0});
    GetRewardAnim* pop = MakePop();
    GameObject* freezer = GameObject::Create("PausePanel");
    // Game time stands still from here on, so a pop that ran on it would never leave its start.
    // The passes below therefore also prove that it uses real time.
    TimeManager::FreezeTime(freezer);
    Frames(1);

    Handle<GameObject> copy(pop->PlayAnim());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform()->parent(), source->parent());
    EXPECT_EQ(copy->GetComponent<Text>()->text(), "+50");
    EXPECT_EQ(Copies(), 1);

    Seconds(1.0);  // the rise: 40 up, then the flight begins under the target
    EXPECT_EQ(copy->transform()->parent(), counter->transform());
    EXPECT_NEAR(copy->transform()->position().y, 240, 1.0f);
    // Now 1.875 s after the call: 1 s of rising and then the flight, which has reached the target
    // at (600, 650). The copy is by now fading, for which it was given a canvas group that the
    // source text does not have.
    Seconds(0.875);  // the flight is over
    EXPECT_NEAR(copy->transform()->position().x, 600, 0.5f);
    EXPECT_NEAR(copy->transform()->position().y, 650, 0.5f);
    ASSERT_NE(copy->GetComponent<CanvasGroup>(), nullptr);
    // Brings the total to 2.125 s, just past an animTime of 2 s, so the rise, flight and fade
    // together fit into that time.
    Seconds(0.25);
    EXPECT_FALSE(copy) << "gone after animTime";
    EXPECT_EQ(source->position(), Vector3(100, 200, 0)) << "the source text never moves";
    EXPECT_TRUE(source->gameObject()->activeSelf());
}

TEST_F(RewardPopTest, WithoutFlightOrTargetThePopFadesWhereItRose) {
    struct Case {
        bool isMoneyReward, withTarget, canvasGroup;
        float disappear;
        double gone;  // seconds from the call
    } cases[] = {
        {false, true, false, 0.1f, 1.25},  // never flies: rise 1 s, fade 0.2 s
        {true, false, false, 0.1f, 1.25},  // nothing to fly to
        {false, true, false, 0.3f, 1.25},  // no canvas group: 0.1 x animTime whatever the share
        {false, true, true, 0.3f, 1.625},  // its own canvas group: 0.3 x animTime
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.isMoneyReward << c.withTarget << c.canvasGroup << c.disappear);
        if (c.withTarget) Target("CoinCounter", FinalPosition::PositionType::Money, {600, 650, 0});
        GetRewardAnim* pop = MakePop(c.canvasGroup);
        pop->isMoneyReward = c.isMoneyReward;
        pop->disappearTimepesent = c.disappear;
        Handle<GameObject> copy(pop->PlayAnim());
        Seconds(1.125);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->transform()->parent(), source->parent()) << "it never flew";
        EXPECT_NEAR(copy->transform()->position().y, 240, 0.5f);
        // Stops one step before the listed time. For 1.25 this is no further frame, with the copy
        // alive at 1.125 s; for 1.625 it is 3 frames, alive at 1.5 s because a fade of 0.3 x 2 s
        // ends at 1.6 s. Two more steps then pass the end in both cases.
        Seconds(c.gone - 1.125 - kStep);
        EXPECT_TRUE(copy) << "still fading";
        Seconds(2 * kStep);
        EXPECT_FALSE(copy);
        // Clears the whole scene, including the target, which would otherwise still be registered
        // in the case that needs none.
        for (GameObject* g : AllLiveGameObjects()) Destroy(g);
        Frames(1);
    }
}

TEST_F(RewardPopTest, PopsOverlapAndAPopWithoutSourceDoesNothing) {
    GetRewardAnim* pop = MakePop();
    pop->PlayAnim();
    Seconds(0.5);
    pop->PlayAnim();
    EXPECT_EQ(Copies(), 2);
    // The clock now stands at 1.375 s. The first pop ended at 1.2 s, while the second, started at
    // 0.5 s, is only 0.875 s old and still rising. Another 0.5 s takes the second past its own
    // end.
    Seconds(0.875);  // no target: each pop lasts 1.2 s (rise and fade)
    EXPECT_EQ(Copies(), 1);
    Seconds(0.5);
    EXPECT_EQ(Copies(), 0);

    // With no source text there is nothing to copy, so the caller gets null. PlayAnim callers that
    // use the result have to allow for that.
    auto* empty = GameObject::Create("NoText")->AddComponent<GetRewardAnim>();
    EXPECT_EQ(empty->PlayAnim(), nullptr);
}
