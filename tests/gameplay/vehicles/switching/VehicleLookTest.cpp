// The look and driving values a vehicle model takes from its record: paint and wheel textures,
// upgrade-dependent steering and top speed, garage previews and the canFresh switch.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/vehicle/CarController.h"
#include "framework/data/GDECarData.h"
#include "framework/data/GDEDataExtensions.h"
#include "framework/data/GDEItemData.h"
#include "framework/shell/NotificationCenter.h"
#include "gameplay/vehicles/DriveCarChange.h"
#include "gameplay/vehicles/Helicopter.h"
#include "gameplay/vehicles/HelicopterDataLoad.h"
#include "gameplay/vehicles/PartyBus.h"
#include "tests/gameplay/vehicles/switching/SwitchingFixture.h"

using namespace engine;

// Checks the values a model takes from its vehicle record by editing the record, waking or
// notifying a model built in code, and reading the result back from its materials and its
// controller or flight model. A record has to be edited before the model wakes or before the
// message is posted, because those are the moments at which the values are taken over. The car
// tests hand the same two fixture materials to each model they build, so a texture set by one
// model stays until something replaces it.
class VehicleLookTest : public SwitchingFixture {
protected:
    // Uses EXPECT because ASSERT needs a function returning void. An unknown key therefore fails
    // the test by name but still returns null to the caller.
    static std::shared_ptr<GDECarData> Car(const std::string& key) {
        auto record = GDEDataExtensions::TryGetCustom<GDECarData>(key);
        EXPECT_TRUE(record) << key;
        return record;
    }
    static std::shared_ptr<GDEItemData> Item(const std::string& key) {
        auto record = GDEDataExtensions::TryGetCustom<GDEItemData>(key);
        EXPECT_TRUE(record) << key;
        return record;
    }
    // A material without a texture gives an empty string, so a comparison with a "CarTex/" path
    // fails readably instead of dereferencing null. Textures built in code are compared by pointer
    // in the tests.
    static std::string TexturePath(const std::shared_ptr<Material>& m) {
        auto t = m->mainTexture();
        return t ? t->path() : std::string();
    }

    // A car model whose PartyBus wakes once everything is set, as a template would build it.
    PartyBus* MakeModel(const std::string& key, bool canFresh = true) {
        GameObject* root = GameObject::Create(key);
        // Switched off before the components are added, so that PartyBus does not wake while
        // CarName and the materials are still unset. SetActive(true) below is what lets it read
        // the record.
        root->SetActive(false);
        controller = root->AddComponent<CarController>();
        auto* look = root->AddComponent<PartyBus>();
        look->CarName = key;
        look->canFresh = canFresh;
        look->body = body;
        look->wheel = wheel;
        root->SetActive(true);
        return look;
    }
    // The listeners have run by the time this returns: the tests check the look straight after it,
    // without running a frame.
    static void Post(const std::string& message) {
        NotificationCenter::DefaultCenter()->PostNotification(nullptr, message);
    }

    std::shared_ptr<Material> body = std::make_shared<Material>();
    std::shared_ptr<Material> wheel = std::make_shared<Material>();
    // Points to the controller of the latest MakeModel call. It is null before the first call, and
    // must not be used between destroying that model and making the next.
    CarController* controller = nullptr;
};

TEST_F(VehicleLookTest, DrivingValuesGrowWithTheUpgradeLevel) {
    struct Case {
        int stored;
        int used;
        bool logged;
    };
    // Levels are held to 0 to 5, and a log line appears only when the stored level had to be
    // changed: 9 is used as 5 and -2 as 0, while 5 itself passes silently.
    const Case cases[] = {{0, 0, false}, {3, 3, false}, {5, 5, false}, {9, 5, true}, {-2, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        auto record = Car("car2");
        record->set_nowLevel(c.stored);
        // Cleared before the model wakes, because the message is written while it wakes and one
        // left from an earlier case would count here.
        log.Clear();
        PartyBus* look = MakeModel("car2");
        const float level = static_cast<float>(c.used);
        // Exactly the record's sum: at level 0 the base values themselves.
        EXPECT_EQ(controller->steerAngle, record->handl() + record->handlAdd() * level);
        EXPECT_EQ(controller->maxspeed, record->speed() + record->speedAdd() * level);
        EXPECT_EQ(log.HasContaining("has upgrade level"), c.logged);
        DestroyImmediate(look->gameObject());
    }
}

TEST_F(VehicleLookTest, TheChosenPaintAndWheelAreAppliedFromTheCatalogue) {
    auto record = Car("car1");
    MakeModel("car1");
    // The expected path is built from the record's own choice, so the test holds whichever item
    // the catalogue gives car1.
    EXPECT_EQ(TexturePath(body), "CarTex/" + record->nowpaint()->resouce());
    EXPECT_EQ(TexturePath(wheel), "CarTex/" + record->nowwheel()->resouce());
}

TEST_F(VehicleLookTest, PreviewsChangeTheLookButNotTheDrivingValues) {
    auto record = Car("car1");
    MakeModel("car1");
    const std::string chosenPaint = TexturePath(body);
    const std::string chosenWheel = TexturePath(wheel);
    // 11 and 22 are marker values: if a preview wrote the driving values again, they would be
    // gone.
    controller->steerAngle = 11;
    controller->maxspeed = 22;

    // The preview items are put in the record first, since the messages carry no item and the
    // model looks them up when it hears them.
    record->set_temppaint(Item("car1_Paint3"));
    record->set_tempwheel(Item("car1_Wheel4"));
    Post("FreashPartyBusSurface_Temp_Paint");
    Post("FreashPartyBusSurface_Temp_Wheel");
    EXPECT_EQ(TexturePath(body), "CarTex/" + Item("car1_Paint3")->resouce());
    EXPECT_EQ(TexturePath(wheel), "CarTex/" + Item("car1_Wheel4")->resouce());
    EXPECT_EQ(controller->steerAngle, 11);
    EXPECT_EQ(controller->maxspeed, 22);

    Post("FreashPartyBusSurface");  // back to the chosen look
    EXPECT_EQ(TexturePath(body), chosenPaint);
    EXPECT_EQ(TexturePath(wheel), chosenWheel);
    // The full refresh also rewrites the driving values, so the marker 11 gives way to the
    // record's sum.
    EXPECT_EQ(controller->steerAngle, record->handl() + record->handlAdd() * record->nowLevel());
}

TEST_F(VehicleLookTest, WithCanFreshOffTheTemplateLookStaysButPreviewsStillShow) {
    // A texture made in code plays the template's own paint; comparing the pointer shows that it
    // was never replaced.
    auto templateLook = std::make_shared<Texture>(2, 2);
    body->set_mainTexture(templateLook);
    auto record = Car("car3");
    MakeModel("car3", false);
    // Read after the model woke, so the check below shows only that the refresh message leaves the
    // steering as it was.
    const float steer = controller->steerAngle;
    EXPECT_EQ(body->mainTexture(), templateLook);
    Post("FreashPartyBusSurface");
    EXPECT_EQ(body->mainTexture(), templateLook);
    EXPECT_EQ(controller->steerAngle, steer);

    // Previews do not look at canFresh, so the paint changes here although the full refresh above
    // did nothing.
    record->set_temppaint(Item("car3_Paint2"));
    Post("FreashPartyBusSurface_Temp_Paint");
    EXPECT_EQ(TexturePath(body), "CarTex/" + Item("car3_Paint2")->resouce());
}

TEST_F(VehicleLookTest, MissingItemsMaterialsTexturesAndRecordsLeaveTheLookAlone) {
    auto kept = std::make_shared<Texture>(2, 2);
    body->set_mainTexture(kept);
    PartyBus::Fresh_Texture(nullptr, body);
    EXPECT_EQ(body->mainTexture(), kept);
    PartyBus::Fresh_Texture(Item("car1_Paint2"), nullptr);  // no material: nothing to do

    auto broken = Item("car1_Paint2");
    // A name with no texture behind it keeps the old texture and logs the whole path that was
    // tried, quotes included.
    broken->set_resouce("NoSuchTexture");
    log.Clear();
    PartyBus::Fresh_Texture(broken, body);
    EXPECT_EQ(body->mainTexture(), kept);
    EXPECT_TRUE(log.HasContaining("'CarTex/NoSuchTexture'"));

    broken->set_resouce("../gde_data");  // record text never names a file
    PartyBus::Fresh_Texture(broken, body);
    EXPECT_EQ(body->mainTexture(), kept);

    // A controller with no PartyBus beside it keeps its default steering, which is what a model
    // with an unknown key must be left with.
    const float untouched = GameObject::Create("Reference")->AddComponent<CarController>()->steerAngle;
    PartyBus* look = MakeModel("car77");  // no such vehicle
    EXPECT_EQ(body->mainTexture(), kept);
    EXPECT_EQ(controller->steerAngle, untouched);
    // The handler is called directly to show that a preview also copes with having no record.
    look->FreashPartyBusSurface_Temp_Paint();
    EXPECT_EQ(body->mainTexture(), kept);
}

TEST_F(VehicleLookTest, AHelicopterTakesTheRecordSpeedWithoutTheUpgradeTerm) {
    auto record = Car("plane2");
    // With level 4 stored, the speed must still equal record->speed() alone, unlike a car's.
    record->set_nowLevel(4);
    GameObject* root = GameObject::Create("plane2");
    auto* heli = root->AddComponent<Helicopter>();
    auto* load = root->AddComponent<HelicopterDataLoad>();
    load->id = "plane2";
    load->bodyMat = body;
    // HelicopterDataLoad does its work in the first frame, not when it is added, so id and bodyMat
    // can be set on an active object.
    EXPECT_EQ(heli->maxSpeed, 10);  // nothing before it first runs
    Frames(1);
    EXPECT_EQ(heli->maxSpeed, record->speed());
    EXPECT_EQ(TexturePath(body), "CarTex/" + record->nowpaint()->resouce());

    record->set_temppaint(Item("plane2_Paint5"));
    heli->maxSpeed = 3;
    // The helicopter's paint preview goes by the name ending in Color, where the car tests post
    // the one ending in Paint.
    Post("FreashPartyBusSurface_Temp_Color");
    EXPECT_EQ(TexturePath(body), "CarTex/" + Item("plane2_Paint5")->resouce());
    EXPECT_EQ(heli->maxSpeed, 3);

    // isReadData governs only the speed: the refresh brings the chosen paint back but leaves the
    // marker 3.
    load->isReadData = false;
    Post("FreashPartyBusSurface");
    EXPECT_EQ(heli->maxSpeed, 3);
    EXPECT_EQ(TexturePath(body), "CarTex/" + record->nowpaint()->resouce());

    load->isReadData = true;
    // With isReadData on again, canFresh alone is enough to keep the speed at 3, so a refresh
    // needs both to write it.
    load->canFresh = false;
    Post("FreashPartyBusSurface");
    EXPECT_EQ(heli->maxSpeed, 3);
}

TEST_F(VehicleLookTest, TheChosenCarComesFromTheCatalogueWithItsRecordsLookAndValues) {
    auto user = Main::Sington()->GetUserData();
    // CreateCar is given only a place, so the choice of car and its level must be stored before
    // the call.
    user->set_nowCar("car4");
    auto record = Car("car4");
    record->set_nowLevel(2);
    GameObject* made = DriveCarChange::single()->CreateCar(GameObject::Create("Spot")->transform());
    ASSERT_NE(made, nullptr);
    // This local hides the fixture's controller, which stays null here because MakeModel is not
    // used.
    auto* controller = made->GetComponent<CarController>();
    auto* look = made->GetComponent<PartyBus>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(look, nullptr);
    EXPECT_FALSE(controller->canControl);
    EXPECT_EQ(controller->steerAngle, record->handl() + record->handlAdd() * 2);
    EXPECT_EQ(controller->maxspeed, record->speed() + record->speedAdd() * 2);
    // The materials come from the template here, not from the fixture, so they are reached through
    // the model and checked for null first.
    ASSERT_TRUE(look->body);
    EXPECT_EQ(TexturePath(look->body), "CarTex/" + record->nowpaint()->resouce());
    ASSERT_TRUE(look->wheel);
    EXPECT_EQ(TexturePath(look->wheel), "CarTex/" + record->nowwheel()->resouce());
}
