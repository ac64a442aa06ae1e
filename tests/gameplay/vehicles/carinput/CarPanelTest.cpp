// The car's cockpit makes its on-screen panel from "MobileCarControl" and hands it to the
// vehicle switch; a missing template leaves the car drivable by keyboard.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/vehicles/CarMachineCtrl.h"
#include "gameplay/vehicles/DriveCarChange.h"
#include "gameplay/vehicles/TruckUi.h"
#include "tests/gameplay/vehicles/carinput/CarInputFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;
using namespace carinput;

// The panel is read straight after AddComponent with no frame in between, so the cockpit has to
// build it, fill ui and register with DriveCarChange while it is being added.
TEST_F(CarInputTest, CockpitMakesThePanelAndHandsItToTheVehicleSwitch) {
    auto* car = GameObject::Create("car1");
    auto* cockpit = car->AddComponent<CarMachineCtrl>();
    GameObject* panel = cockpit->panel.get();
    ASSERT_NE(panel, nullptr);
    // rfind with start 0 matches only at the beginning, so the instance may carry a suffix after
    // the template's name.
    EXPECT_EQ(panel->name().rfind("MobileCarControl", 0), 0u) << panel->name();
    ASSERT_NE(cockpit->ui.get(), nullptr);
    EXPECT_EQ(cockpit->ui->gameObject(), panel);
    DriveCarChange* change = DriveCarChange::single();
    // An ASSERT, because the next line indexes element 0 and must not run on an empty list.
    ASSERT_EQ(change->CarUserUI.size(), 1u);
    EXPECT_EQ(change->CarUserUI[0].get(), panel);
    ASSERT_NE(change->instrument.get(), nullptr);
    EXPECT_EQ(change->instrument->name(), "Gauges");
    EXPECT_EQ(cockpit->ui->carRunDir->AxisName, "Vertical");
    EXPECT_EQ(log.CountContaining("MobileCarControl"), 0);

    // The panel drives: its gas pedal works as soon as it exists.
    Down(1, kGas);
    // Down already ran one frame after the touch, so the axis has to reach full value within that
    // single frame.
    EXPECT_EQ(Axis("Vertical"), 1.0f);
    Up(1, kGas);

    // The panel goes with its car.
    Destroy(car);
    // Destroy is given a frame to take effect before the search for leftovers.
    Frames(1);
    EXPECT_EQ(FindObjectOfType<TruckUi>(true), nullptr);
}

TEST_F(CarInputTest, CockpitWithoutItsPanelTemplateLogsAndCarriesOn) {
    testsupport::TempDir empty("parkrescue-nopanel");
    // The roots must change before the cockpit is added, since adding it is what loads the
    // template.
    Resources::SetRoots({empty.path()});
    auto* cockpit = GameObject::Create("car1")->AddComponent<CarMachineCtrl>();
    EXPECT_EQ(cockpit->panel.get(), nullptr);
    EXPECT_EQ(cockpit->ui.get(), nullptr);
    EXPECT_EQ(log.CountContaining("\"MobileCarControl\" could not be made"), 1);
    EXPECT_TRUE(DriveCarChange::single()->CarUserUI.empty());
    // The key stays held for the whole half second, which gives the axis time to climb to 1.
    InputSystem::InjectKey("W", true);
    Seconds(0.5);
    EXPECT_NEAR(Axis("Vertical"), 1.0f, 1e-4f) << "the keyboard still drives";
    // The roots outlive the cockpit, so they are switched away from the empty folder at the end.
    // The checks above are EXPECTs, which carry on after a failure, so this line is still reached.
    testsupport::UseBuildAssets();
}

TEST_F(CarInputTest, PanelCopiesOfAButtonShowTheFirstOnesState) {
    ASSERT_TRUE(LoadPanel());
    auto* ui = panel_->GetComponent<TruckUi>();
    std::vector<TwoStateButton*> copies;
    for (int i = 0; i < 3; ++i) {
        auto* go = RectTransform::Create("Light" + std::to_string(i), panel_->transform())->gameObject();
        go->AddComponent<Image>();
        auto* b = go->AddComponent<TwoStateButton>();
        // One empty slot for each of the states 0 to 2; the test compares stateId, not pictures.
        b->icons = {nullptr, nullptr, nullptr};
        copies.push_back(b);
        // Appending leaves any button already in the list at the front, where the leader is taken
        // from.
        ui->carLightButton.emplace_back(b);
    }
    // The first of the array leads: the panel's own layouts' copies and the ones added here follow.
    TwoStateButton* first = ui->carLightButton.front().get();
    ASSERT_NE(first, nullptr);
    for (const auto& b : ui->carLightButton)
        if (b.get() != first && std::find(copies.begin(), copies.end(), b.get()) == copies.end()) copies.push_back(b.get());
    // Only the leader is changed, and the others get one frame to follow. Going to 2 and then back
    // to 0 shows that they track each change, not just the first.
    first->ChangeTo(2);
    Frames(1);
    for (auto* b : copies) EXPECT_EQ(b->stateId, 2);
    first->ChangeTo(0);
    Frames(1);
    for (auto* b : copies) EXPECT_EQ(b->stateId, 0);
}

TEST_F(CarInputTest, CockpitInACarTemplateMakesItsPanelAsTheCarIsBuilt) {
    auto t = Template::Parse(R"({"name": "car3", "tag": "Player", "components": [{"type": "CarMachineCtrl"}],
        "children": [{"name": "Body"}]})",
                             "test car");
    ASSERT_TRUE(t);
    GameObject* car = Instantiate(t);
    auto* cockpit = car->GetComponent<CarMachineCtrl>();
    ASSERT_NE(cockpit->panel.get(), nullptr) << "before the car's first frame";
    EXPECT_NE(cockpit->panel->GetComponent<CarControlUI>(), nullptr);
    EXPECT_EQ(DriveCarChange::single()->CarUserUI.size(), 1u);
    // A second car gets its own panel; both are listed.
    Instantiate(t);
    // The count goes from 1 to 2, so a new cockpit adds to the shared list and does not replace
    // the earlier car's entry.
    EXPECT_EQ(DriveCarChange::single()->CarUserUI.size(), 2u);
}
