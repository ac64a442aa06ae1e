// The garage's small tab and tip components, on the shipped "Garage" scene's tabs and switch.
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "framework/widget/ThreeStateButton.h"
#include "meta/garage/Garage.h"
#include "meta/topbar/GarageButtonStateCtrl.h"
#include "meta/topbar/GarageChangeCarTip.h"
#include "meta/topbar/GarageTip.h"
#include "tests/meta/modes/ModesFixture.h"

using namespace engine;

class GarageTipsTest : public modestest::ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        // Installed before a case opens a scene, and taken out in TearDown before the base fixture
        // closes down.
        Renderer::Install(std::make_unique<NullRenderer>());
        SceneManager::SetBuildList({"Spalsh_ZRV", "Cover", "Garage", "ingame", "Loading"});
    }
    void TearDown() override {
        DropHolder();
        Renderer::Uninstall();
        ModesTest::TearDown();
    }
    // Uses EXPECT because ASSERT needs a function returning void. A failed load can leave single
    // null, so callers check the result.
    Garage* Open() {
        EXPECT_TRUE(SceneManager::LoadScene("Garage"));
        Frames(2);
        Seconds(0.3);
        return Garage::single.get();
    }
};

TEST_F(GarageTipsTest, ATabTipGoesOnTheTabsFirstClickAndLeavesTheTabSelected) {
    ASSERT_NE(Open(), nullptr);
    ThreeStateButton* tab = GameObject::Find("Canvas/Tabs/WheelTab")->GetComponent<ThreeStateButton>();
    GameObject* tipObject = GameObject::Create("WheelTip");
    tipObject->AddComponent<GarageTip>()->targetButton = tab;
    // The tip gets a frame with its targetButton already set, so that it is listening before the
    // tab is clicked.
    Frames(1);
    tab->_button->onClick().Invoke();
    Frames(2);
    EXPECT_TRUE(tab->choosed);
    EXPECT_EQ(GameObject::Find("WheelTip"), nullptr) << "the tip stayed after its tab's click";
    tab->_button->onClick().Invoke();  // later clicks reach only the garage
    Frames(1);
    EXPECT_TRUE(tab->choosed);
}

TEST_F(GarageTipsTest, TheChangeCarTipFlipsThePageOnceAndGoes) {
    Garage* garage = Open();
    ASSERT_NE(garage, nullptr);
    // The first tip must turn the page to Plane and the second back to Car, so a tip that flipped
    // twice or not at all would fail. OnClick() runs before the tip has had a frame of its own.
    for (bool aircraft : {true, false}) {
        SCOPED_TRACE(aircraft);
        GameObject* tip = GameObject::Create("TestChangeCarTip");
        tip->AddComponent<GarageChangeCarTip>()->OnClick();
        Seconds(0.3);
        EXPECT_EQ(garage->changeCarToggle->isOn(), aircraft);
        EXPECT_EQ(garage->nowCarType, aircraft ? Garage::CarType::Plane : Garage::CarType::Car);
        EXPECT_EQ(GameObject::Find("TestChangeCarTip"), nullptr);
    }
}

// Needs no scene: the component works on the images and sprites it is given.
TEST_F(GarageTipsTest, TheTabLookFollowsItsState) {
    GameObject* go = GameObject::Create("Tab");
    auto* ctrl = go->AddComponent<GarageButtonStateCtrl>();
    ctrl->bg = GameObject::Create("Bg")->AddComponent<Image>();
    ctrl->text = GameObject::Create("Text")->AddComponent<Image>();
    // Four separate Sprite objects, as the checks compare pointers: with null or shared sprites
    // they could pass without a change of look.
    for (auto* s : {&ctrl->activeBg, &ctrl->activetext, &ctrl->noActiveBg, &ctrl->noActivetext}) *s = std::make_shared<Sprite>();
    ctrl->SetActive();
    EXPECT_EQ(ctrl->bg->sprite(), ctrl->activeBg);
    EXPECT_EQ(ctrl->text->sprite(), ctrl->activetext);
    ctrl->SetNoActive();
    EXPECT_EQ(ctrl->bg->sprite(), ctrl->noActiveBg);
    EXPECT_EQ(ctrl->text->sprite(), ctrl->noActivetext);
    ctrl->text = nullptr;  // a missing image is passed over
    // The look was inactive before this call, so the changed background proves that the missing
    // text image does not stop the rest.
    ctrl->SetActive();
    EXPECT_EQ(ctrl->bg->sprite(), ctrl->activeBg);
}
