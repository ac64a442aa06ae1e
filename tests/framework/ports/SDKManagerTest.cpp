// The service hub port: one long-lived hub, found, made from its template or made plain, later
// duplicates destroying themselves, the least default answers, and the registered subclass.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "framework/ports/InterstitialAdPosition.h"
#include "framework/ports/PromotSystemManagers.h"
#include "framework/ports/SDKComponent.h"
#include "framework/ports/SDKManager.h"
#include "tests/framework/ports/PortsFixture.h"

using namespace engine;
using PromotSystem::InterstitialAdPosition;
using ports_test::PortsTest;

namespace {
// Checks how SDKManager::Instance() comes by its single hub: an existing one is returned,
// otherwise one is built from the SDKManager.json template or from the registered hub type.
// RewardReceiver and ReadyHub stand in for a game button and a real service hub, and write what
// reaches them into the globals here. Those globals and the registered hub type outlive a test, so
// the fixture resets them around each one. The last tests cover the position names and the
// promotion client, which follows the same single-instance pattern.
int gRewards = 0;
std::vector<std::pair<InterstitialAdPosition, bool>> gInterstitials;
std::vector<SDKComponent*> gShownFor;
// Counts runs of OnHubAwake, which tells a hub that was started from a duplicate that was only
// constructed.
int gHubAwakes = 0;

class RewardReceiver : public SDKComponent {
    PR_TYPE(RewardReceiver, SDKComponent)
public:
    void OnRewardAdCompleted() override { ++gRewards; }
};

// A hub with an advertisement always ready, as the services subsystem would register.
class ReadyHub : public SDKManager {
    PR_TYPE(ReadyHub, SDKManager)
public:
    bool IsRewardAdReady() override { return true; }

protected:
    void OnHubAwake() override { ++gHubAwakes; }
    // Only notes the target and never answers it, so gRewards stays untouched when this hub shows
    // an advertisement.
    void ShowRewardAd(SDKComponent* target) override { gShownFor.push_back(target); }
    void ShowInterstitialAd(InterstitialAdPosition position, bool ignoreMoreGameList) override {
        gInterstitials.emplace_back(position, ignoreMoreGameList);
    }
};
}  // namespace

// No method is named here, so the SendMessage test at the end depends on the reward method being
// known by name through the base type.
PR_REGISTER(RewardReceiver) {}
PR_REGISTER(ReadyHub) {}

class SDKManagerTest : public PortsTest {
protected:
    void SetUp() override {
        PortsTest::SetUp();
        gRewards = 0;
        gInterstitials.clear();
        gShownFor.clear();
        gHubAwakes = 0;
    }
    void TearDown() override {
        // A hub type left registered would make Instance() build a ReadyHub in later tests that
        // expect the plain one. Null takes the registration back.
        SDKManager::RegisterHubType(nullptr);
        PortsTest::TearDown();
    }
    int HubCount() { return static_cast<int>(FindObjectsOfType<SDKManager>(true).size()); }
};

TEST_F(SDKManagerTest, InstanceMakesOneHubThatSurvivesSceneChanges) {
    AddAsset("Scenes/PortsScene.json", R"({"scene": "PortsScene", "objects": [{"name": "Floor"}]})");
    SDKManager* hub = SDKManager::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(SDKManager::Instance(), hub);
    EXPECT_EQ(hub->gameObject()->name(), "SDKManager");
    EXPECT_EQ(hub->gameObject()->scene()->name(), "DontDestroyOnLoad");
    EXPECT_FALSE(log.HasContaining("Template not found"));  // a missing template is no error
    // Two Instance() calls were made above, and only the first may log a creation.
    EXPECT_EQ(log.Count("SDKManager.Instance: service hub created (SDKManager)"), 1);

    SceneManager::SetBuildList({"PortsScene"});
    SceneManager::LoadScene("PortsScene");
    // The load needs frames to take effect. Finding "Floor" proves the new scene is in place;
    // without that, the unchanged hub pointer below would prove nothing.
    Frames(2);
    ASSERT_NE(GameObject::Find("Floor"), nullptr);
    EXPECT_EQ(SDKManager::Instance(), hub);
    EXPECT_EQ(HubCount(), 1);
}

TEST_F(SDKManagerTest, ALaterDuplicateDestroysItsOwnObject) {
    SDKManager* hub = SDKManager::Instance();
    auto* other = GameObject::Create("SecondHub");
    auto* duplicate = other->AddComponent<SDKManager>();
    // The refusal happens inside AddComponent, so the first hub is still the answer even before
    // the frame that removes the second object.
    EXPECT_TRUE(duplicate->WillBeDestroyed());
    EXPECT_EQ(SDKManager::Instance(), hub);
    Frames(1);
    EXPECT_EQ(GameObject::Find("SecondHub"), nullptr);
    EXPECT_EQ(HubCount(), 1);
}

TEST_F(SDKManagerTest, AHubAlreadyInTheSceneIsTheOneFound) {
    // No Instance() call comes first, so this hub is the earliest one and must be adopted. A count
    // of two would mean that Instance() had made its own beside it.
    auto* placed = GameObject::Create("PlacedHub")->AddComponent<SDKManager>();
    EXPECT_EQ(SDKManager::Instance(), placed);
    EXPECT_EQ(HubCount(), 1);
}

TEST_F(SDKManagerTest, TheTemplateIsInstantiatedWhenTheCatalogueHasIt) {
    // No hub type is registered in this test, so ReadyHub can only come from the component list of
    // this template.
    AddAsset("SDKManager.json", R"({"name": "HubFromTemplate", "tag": "Hub",
        "components": [{"type": "ReadyHub"}], "children": [{"name": "AppInfos"}]})");
    SDKManager* hub = SDKManager::Instance();
    ASSERT_NE(dynamic_cast<ReadyHub*>(hub), nullptr);
    // The template's own name, "HubFromTemplate", is replaced, while its tag and its child are
    // kept.
    EXPECT_EQ(hub->gameObject()->name(), "SDKManager");
    EXPECT_EQ(hub->gameObject()->tag(), "Hub");
    EXPECT_EQ(hub->transform()->childCount(), 1);
    EXPECT_EQ(gHubAwakes, 1);
}

TEST_F(SDKManagerTest, ARegisteredHubTypeIsMadeWithoutATemplate) {
    SDKManager::RegisterHubType(&ReadyHub::StaticType());
    SDKManager* hub = SDKManager::Instance();
    EXPECT_NE(dynamic_cast<ReadyHub*>(hub), nullptr);
    EXPECT_EQ(gHubAwakes, 1);
    // A duplicate does not run the hub's start-up again.
    GameObject::Create("Another")->AddComponent<ReadyHub>();
    EXPECT_EQ(gHubAwakes, 1);
}

TEST_F(SDKManagerTest, ATypeThatIsNoHubIsRefused) {
    // SDKComponent is a known type but not a kind of SDKManager. The refusal is logged and
    // HubType() stays at the default, so Instance() can still build a hub.
    SDKManager::RegisterHubType(&SDKComponent::StaticType());
    EXPECT_TRUE(log.HasContaining("Cannot use SDKComponent as the SDKManager"));
    EXPECT_EQ(&SDKManager::HubType(), &SDKManager::StaticType());
}

TEST_F(SDKManagerTest, ADestroyedHubIsMadeAgainRatherThanLeavingCallersWithNothing) {
    SDKManager* hub = SDKManager::Instance();
    Destroy(hub->gameObject());
    Frames(1);
    // UnSafeInstance() only reports what exists, which makes it the way to see the gap. Calling
    // Instance() here would fill it.
    EXPECT_EQ(SDKManager::UnSafeInstance(), nullptr);
    SDKManager* again = SDKManager::Instance();
    ASSERT_NE(again, nullptr);
    // The new hub is the plain one, which has no advertisement ready.
    EXPECT_FALSE(again->IsRewardAdReady());
}

TEST_F(SDKManagerTest, WithoutAReadyAdvertisementWatchingOnlyLogs) {
    auto* receiver = GameObject::Create("Button")->AddComponent<RewardReceiver>();
    EXPECT_FALSE(SDKManager::Instance()->IsRewardAdReady());
    SDKManager::Instance()->WatchRewardAd(receiver);
    // Gives a late reward time to arrive, so that zero rewards means none was given rather than
    // none yet.
    RunFor(1.0);
    EXPECT_EQ(log.Count("ignore WatchRewardAd action while reward ad didn't ready yet."), 1);
    EXPECT_EQ(gRewards, 0);
}

TEST_F(SDKManagerTest, AReadyHubShowsTheAdvertisementForTheTarget) {
    SDKManager::RegisterHubType(&ReadyHub::StaticType());
    auto* receiver = GameObject::Create("Button")->AddComponent<RewardReceiver>();
    SDKManager::Instance()->WatchRewardAd(receiver);
    // Comparing the whole list checks both that the target is the receiver and that it was shown
    // for once.
    EXPECT_EQ(gShownFor, std::vector<SDKComponent*>{receiver});
    EXPECT_FALSE(log.HasContaining("ignore WatchRewardAd"));
}

TEST_F(SDKManagerTest, InterstitialRequestsReachTheRegisteredHubAndShowNothingByDefault) {
    log.Clear();
    // The static call makes the hub itself when there is none, which is why a creation line is
    // expected in a log that was just cleared.
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(InterstitialAdPosition::GameComplete, false);
    // Nothing but the hub's own creation line: no advertisement, no count.
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"SDKManager.Instance: service hub created (SDKManager)"});
    EXPECT_EQ(HubCount(), 1);

    SDKManager::RegisterHubType(&ReadyHub::StaticType());
    // Registering a type affects only the next hub made. Instance() still returns the plain hub
    // here, and it must be gone at once so that the following call builds a ReadyHub.
    DestroyImmediate(SDKManager::Instance()->gameObject());
    SDKManager::ShowInterstitialAdByCheckAllAdTypes(InterstitialAdPosition::ExitDialog, true);
    ASSERT_EQ(gInterstitials.size(), 1u);
    EXPECT_EQ(gInterstitials[0].first, InterstitialAdPosition::ExitDialog);
    // The true passed to the static call arrives as ignoreMoreGameList.
    EXPECT_TRUE(gInterstitials[0].second);
}

TEST_F(SDKManagerTest, ReceiverAnswersAreCallableByName) {
    auto* go = GameObject::Create("Button");
    go->AddComponent<RewardReceiver>();
    go->SendMessage("OnRewardAdCompleted");
    // This message must not reach the reward method: the count stays at the one from the line
    // above.
    go->SendMessage("FreashData");
    EXPECT_EQ(gRewards, 1);
}

TEST(InterstitialAdPositionTest, NamesAndNumbers) {
    // A value without a name, such as 9, is printed as its number instead of failing.
    const std::pair<InterstitialAdPosition, const char*> cases[] = {
        {InterstitialAdPosition::SplashScreen, "SplashScreen"}, {InterstitialAdPosition::GamePlay, "GamePlay"},
        {InterstitialAdPosition::GamePause, "GamePause"},       {InterstitialAdPosition::GameComplete, "GameComplete"},
        {InterstitialAdPosition::GameFail, "GameFail"},         {InterstitialAdPosition::ExitDialog, "ExitDialog"},
        {static_cast<InterstitialAdPosition>(9), "9"},
    };
    for (const auto& [position, name] : cases) EXPECT_EQ(PromotSystem::InterstitialAdPositionName(position), name);
    EXPECT_EQ(static_cast<int>(InterstitialAdPosition::SplashScreen), 1);
    // The promotion client's test below walks the positions as the numbers 1 to 6, so a position
    // added beyond these ends needs that loop widened.
    EXPECT_EQ(static_cast<int>(InterstitialAdPosition::ExitDialog), 6);
}

class PromotSystemManagersTest : public PortsTest {};

TEST_F(PromotSystemManagersTest, TheClientHasNoServerAndAllowsEveryPosition) {
    // Reading the flags makes no client.
    EXPECT_FALSE(PromotSystem::PromotSystemManagers::InShowingPromotMoregames());
    EXPECT_FALSE(PromotSystem::PromotSystemManagers::InShowingInterstitalTypePromotItem());
    // Checked after both flags were read and before Instance() is called; in any other order it
    // could not show that reading them creates nothing.
    EXPECT_EQ(PromotSystem::PromotSystemManagers::UnSafeInstance(), nullptr);

    auto* client = PromotSystem::PromotSystemManagers::Instance();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(PromotSystem::PromotSystemManagers::Instance(), client);
    EXPECT_EQ(client->gameObject()->name(), "PromotSystemManagers");
    EXPECT_EQ(client->gameObject()->scene()->name(), "DontDestroyOnLoad");
    EXPECT_FALSE(client->enablePromot());
    EXPECT_FALSE(client->hasLoadPromotGameList());
    for (int p = 1; p <= 6; ++p) EXPECT_TRUE(client->CheckAllowInterstitialAd(static_cast<InterstitialAdPosition>(p)));
    EXPECT_FALSE(PromotSystem::PromotSystemManagers::InShowingPromotMoregames());
    EXPECT_FALSE(PromotSystem::PromotSystemManagers::InShowingInterstitalTypePromotItem());

    GameObject::Create("Second")->AddComponent<PromotSystem::PromotSystemManagers>();
    // The second client is removed only at the end of a frame, so counting earlier would find two.
    Frames(1);
    EXPECT_EQ(FindObjectsOfType<PromotSystem::PromotSystemManagers>(true).size(), 1u);
}
