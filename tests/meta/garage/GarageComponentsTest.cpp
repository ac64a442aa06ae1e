// The garage's small components: the camera spots, the driver card and badge, the older item
// button and its list, on the build's records and generated icons.
#include <map>
#include <type_traits>

#include "engine/core/FieldCodec.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/data/GDEDataExtensions.h"
#include "framework/shell/Loading.h"
#include "framework/shell/NotificationCenter.h"
#include "framework/shell/Notification.h"
#include "framework/uikit/InfoWindowsCtrl.h"
#include "meta/garage/InGamePlayerIdu.h"
#include "meta/garage/ItemBuyButton.h"
#include "meta/garage/ItemListCtrl.h"
#include "meta/garage/PlayerInfoWindows.h"
#include "meta/garage/ShowCarCameraInfo.h"
#include "tests/meta/ShippedSceneTest.h"

using namespace engine;

namespace garagecomponentstest {
// Remembers who announced an item change.
class ChangeListener : public MonoBehaviour {
    PR_TYPE(ChangeListener, MonoBehaviour)
public:
    // Static, so the tests can read it without holding the listener. It also outlives a test,
    // which is why SetUp clears it.
    static inline std::map<std::string, int> counts;
    static inline Handle<Component> lastSender;
    // The three handlers share this one body; the notification's own name decides which count goes
    // up.
    void Note(Notification* n) {
        ++counts[n->name];
        lastSender = n->sender;
    }
    void ChangeColor(Notification* n) { Note(n); }
    void ChangeWheel(Notification* n) { Note(n); }
    void ChangeBoard(Notification* n) { Note(n); }
    void Start() override {
        // The names must match the methods registered below, because the notification center calls
        // back by name. Observing begins in Start, so a listener hears nothing before its first
        // frame.
        for (const char* m : {"ChangeColor", "ChangeWheel", "ChangeBoard"})
            NotificationCenter::DefaultCenter()->AddObserver(this, m);
    }
};
}  // namespace garagecomponentstest

PR_REGISTER(garagecomponentstest::ChangeListener) {
    type.Method("ChangeColor", &garagecomponentstest::ChangeListener::ChangeColor);
    type.Method("ChangeWheel", &garagecomponentstest::ChangeListener::ChangeWheel);
    type.Method("ChangeBoard", &garagecomponentstest::ChangeListener::ChangeBoard);
}

using garagecomponentstest::ChangeListener;

// Puts the garage components together by hand on top of the shipped scene set-up, with a listener
// that counts the item announcements. Car and Item return the shared records and not copies: what
// a test sets through Item(key) is what a button sees, and what a button unlocks can be read back
// the same way. Buttons and texts are reached through the fields the helpers fill in.
class GarageComponentsTest : public scenetest::ShippedSceneTest {
protected:
    void SetUp() override {
        ShippedSceneTest::SetUp();
        ChangeListener::counts.clear();
        ChangeListener::lastSender = nullptr;
        GameObject::Create("Listener")->AddComponent<ChangeListener>();
        // Lets the listener's Start run, so it is already observing when a test clicks its first
        // button.
        Frames(1);
    }
    static std::shared_ptr<GDECarData> Car(const std::string& key) { return Record<GDECarData>(key); }
    static std::shared_ptr<GDEItemData> Item(const std::string& key) { return Record<GDEItemData>(key); }
    template <class T>
    static Handle<T> UiWith(const std::string& name, Transform* parent = nullptr) {
        GameObject* go = World::Get().CreateGameObject(name, nullptr, parent, &RectTransform::StaticType());
        // The object is created with a RectTransform as its transform, so that one is fetched;
        // adding a second would be wrong. Other component types are added on top.
        if constexpr (std::is_same_v<T, RectTransform>) return go->GetComponent<RectTransform>();
        else return go->AddComponent<T>();
    }
    // An item button with its view, own image, lock and price.
    ItemBuyButton* MakeButton(ItemBuyButton::ItemKind kind) {
        Handle<Image> own = UiWith<Image>("ItemButton");
        GameObject* go = own->gameObject();
        auto* button = go->AddComponent<ItemBuyButton>();
        button->type = kind;
        // The button greys its own background through this image, while the view below shows the
        // item itself.
        button->buttonImage = own;
        button->view = UiWith<Image>("View", go->transform());
        button->lockObj = UiWith<Image>("Lock", go->transform())->gameObject();
        button->priceText = UiWith<Text>("Price", go->transform());
        return button;
    }
    InfoWindowsCtrl* Dialog() {
        InfoWindowsCtrl* d = InfoWindowsCtrl::sington();
        // A dialog object may exist while hidden, so it counts only when active in the hierarchy.
        // Null therefore means that no dialog is on screen.
        return d && d->gameObject()->activeInHierarchy() ? d : nullptr;
    }
};

TEST_F(GarageComponentsTest, ACameraSpotGlidesTheMainCameraThereAndTheLastSpotEnabledWins) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    // The spots are given no reference to a camera and have to find it themselves, which is what
    // the tag is for.
    cameraObject->set_tag("MainCamera");
    cameraObject->AddComponent<Camera>();
    Transform* camera = cameraObject->transform();
    camera->set_localPosition(Vector3(0, 2, 0));
    auto spot = [](const char* name, const Vector3& at) {
        GameObject* go = GameObject::Create(name);
        // Switched off before the component is added, so that no spot is enabled until the test
        // activates it.
        go->SetActive(false);
        auto* s = go->AddComponent<ShowCarCameraInfo>();
        s->targetPosition = at;
        return s;
    };
    ShowCarCameraInfo* paint = spot("PaintSpot", Vector3(1, 1.5f, 4));
    ShowCarCameraInfo* wheel = spot("WheelSpot", Vector3(-2, 0.8f, 6));
    Frames(3);
    EXPECT_EQ(camera->localPosition(), Vector3(0, 2, 0));  // a disabled spot moves nothing

    paint->gameObject()->SetActive(true);
    // The glide must be under way but unfinished after 0.25 s, with z strictly between 0 and 4.
    // After 0.55 s in all it must have landed on the target exactly.
    Seconds(0.25);
    const Vector3 halfway = camera->localPosition();
    EXPECT_GT(halfway.z, 0.0f);
    EXPECT_LT(halfway.z, 4.0f);
    Seconds(0.3);
    EXPECT_EQ(camera->localPosition(), Vector3(1, 1.5f, 4));

    // Two spots enabled in one frame: the camera ends on the later one.
    paint->gameObject()->SetActive(false);
    // Enabling is what starts a glide. The spot was still on from the step before, so it is
    // switched off first to be enabled anew.
    paint->gameObject()->SetActive(true);
    wheel->gameObject()->SetActive(true);
    Seconds(0.6);
    EXPECT_EQ(camera->localPosition(), Vector3(-2, 0.8f, 6));

    // The authoring pair copies the camera's place into the spot and back.
    camera->set_localPosition(Vector3(3, 3, 3));
    paint->ReadTargetCamera();
    EXPECT_EQ(paint->targetPosition, Vector3(3, 3, 3));
    // Takes effect at once, with no glide and no frame in between.
    wheel->SetTargetCamera();
    EXPECT_EQ(camera->localPosition(), Vector3(-2, 0.8f, 6));
}

TEST_F(GarageComponentsTest, TheDriverCardAndBadgeShowTheVehiclesDriver) {
    auto car = Car("car3");
    ASSERT_NE(car, nullptr);
    // With an empty name the text checks below would compare little more than the labels.
    ASSERT_FALSE(car->playerName().empty());
    auto* card = UiWith<Image>("Card")->gameObject()->AddComponent<PlayerInfoWindows>();
    card->headImage = UiWith<Image>("Head", card->transform());
    card->nameText = UiWith<Text>("Name", card->transform());
    card->fromText = UiWith<Text>("From", card->transform());
    card->ageText = UiWith<Text>("Age", card->transform());
    auto* badge = UiWith<Image>("Badge")->gameObject()->AddComponent<InGamePlayerIdu>();
    badge->headImage = UiWith<Image>("Head", badge->transform());
    badge->nameText = UiWith<Text>("Name", badge->transform());
    badge->nameText2 = UiWith<Text>("Name2", badge->transform());
    badge->infoText = UiWith<Text>("Info", badge->transform());

    card->LoadData(*car);
    badge->LoadData(*car);
    const std::string age = std::to_string(car->age());
    EXPECT_EQ(card->nameText->text(), "Name:" + car->playerName());
    EXPECT_EQ(card->fromText->text(), "From:" + car->comefrom());
    // The card and the badge format the same data differently: an age of 30 reads "Age:  30" with
    // two spaces on the card, and "Age:30" followed by a line break and the origin on the badge.
    EXPECT_EQ(card->ageText->text(), "Age:  " + age);
    ASSERT_NE(card->headImage->sprite(), nullptr);  // the generated portrait
    // At its own size.
    EXPECT_EQ(card->headImage->rectTransform()->sizeDelta(), card->headImage->sprite()->size());
    EXPECT_EQ(badge->nameText->text(), car->playerName());
    EXPECT_EQ(badge->nameText2->text(), car->playerName());
    EXPECT_EQ(badge->infoText->text(), "Age:" + age + "\nFrom:" + car->comefrom());
    EXPECT_EQ(badge->headImage->sprite(), card->headImage->sprite());

    // A saved portrait name the catalogue lacks: logged, no picture, the texts still shown.
    car->set_headimage("Drivers/Nobody");
    // Drops the earlier lines, so the message looked for below must come from this second load.
    log.Clear();
    badge->LoadData(*car);
    // The badge held a valid portrait from the first load. It has to be cleared, or the old
    // driver's face would stay beside the new data.
    EXPECT_EQ(badge->headImage->sprite(), nullptr);
    EXPECT_TRUE(log.HasContaining("Icon/Drivers/Nobody is missing"));
    EXPECT_EQ(badge->nameText->text(), car->playerName());
}

TEST_F(GarageComponentsTest, AnItemButtonShowsItsItemOwnedAtFullBrightnessAndLockedGreyWithItsPrice) {
    const Color grey(0.5f, 0.5f, 0.5f, 1);
    const Color white(1, 1, 1, 1);
    struct Case {
        const char* what;
        ItemBuyButton::ItemKind kind;
        const char* item;
        bool owned;
    } cases[] = {
        {"owned paint", ItemBuyButton::ItemKind::paint, "car1_Paint2", true},
        {"locked paint", ItemBuyButton::ItemKind::paint, "car1_Paint3", false},
        {"owned wheel", ItemBuyButton::ItemKind::wheel, "car1_Wheel2", true},
        {"locked wheel", ItemBuyButton::ItemKind::wheel, "car1_Wheel3", false},
        {"locked board", ItemBuyButton::ItemKind::board, "car1_Wheel4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto item = Item(c.item);
        ASSERT_NE(item, nullptr);
        // Ownership is set for each case, so the result doesn't depend on what the player data
        // happens to start with.
        item->set_isunlcok(c.owned);
        ItemBuyButton* button = MakeButton(c.kind);
        button->LoadData(item);
        EXPECT_EQ(button->buttonImage->color(), c.owned ? white : grey);
        EXPECT_EQ(button->lockObj->activeSelf(), !c.owned);
        EXPECT_EQ(button->priceText->gameObject()->activeSelf(), !c.owned);
        // The price is written even for an owned item; just its object is hidden.
        EXPECT_EQ(button->priceText->text(), std::to_string(item->money()));
        Image* view = button->view.get();
        if (c.kind == ItemBuyButton::ItemKind::paint) {
            const GDEColor p = item->paintcolor();
            const float k = c.owned ? 1.0f : 0.5f;
            // A locked paint keeps its hue at half brightness: a red of 0.8 becomes 0.4. Alpha is
            // left as it is, so the swatch doesn't turn transparent.
            EXPECT_EQ(view->color(), Color(p.r * k, p.g * k, p.b * k, p.a));
        } else {
            ASSERT_NE(view->sprite(), nullptr);  // "Icon/<icon>" or "Icon/Installed"
            // Wheels and boards are pictures, so they are dimmed with the same grey as the button
            // instead of a colour of their own.
            EXPECT_EQ(view->color(), c.owned ? white : grey);
        }
    }
}

TEST_F(GarageComponentsTest, AnItemButtonAnnouncesOwnedItemsAndOffersLockedOnes) {
    Item("car1_Paint2")->set_isunlcok(true);
    ItemBuyButton* paint = MakeButton(ItemBuyButton::ItemKind::paint);
    paint->LoadData(Item("car1_Paint2"));
    paint->OnClick();
    EXPECT_EQ(ChangeListener::counts["ChangeColor"], 1);
    // The announcement carries the button itself as sender, which gives a receiver the way to the
    // item that was chosen.
    EXPECT_EQ(ChangeListener::lastSender.get(), paint);
    EXPECT_EQ(Dialog(), nullptr);

    ItemBuyButton* wheel = MakeButton(ItemBuyButton::ItemKind::wheel);
    wheel->LoadData(Item("car1_Wheel4"));
    wheel->OnClick();
    EXPECT_EQ(ChangeListener::counts["ChangeWheel"], 0);  // not before it is paid
    InfoWindowsCtrl* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->info->text(), "Do you wanna unlock this TYRE?");
    // The dialog keeps method names and not callbacks. The first is sent for the purchase with
    // coins, the second once an advertisement has paid.
    EXPECT_EQ(dialog->messFunction, "BuyYes");
    EXPECT_EQ(dialog->messFunction2, "SuccedWatchADs");
    EXPECT_TRUE(dialog->Buy->activeSelf());  // the coins-or-advertisement form
    EXPECT_TRUE(dialog->watchADs->activeSelf());

    // The advertisement paid: owned without coins, announced.
    const int money = Player()->money();
    // Reports the finished advertisement directly to the dialog, so no hub takes part. The dialog
    // then sends its second message to the button.
    dialog->SuccessFullyUnlock();
    Frames(1);
    EXPECT_TRUE(Item("car1_Wheel4")->isunlcok());
    EXPECT_EQ(Player()->money(), money);
    EXPECT_EQ(ChangeListener::counts["ChangeWheel"], 1);
    // The button refreshes its own look after the unlock; the test doesn't load the item again.
    EXPECT_FALSE(wheel->lockObj->activeSelf());
}

TEST_F(GarageComponentsTest, AnItemButtonPaysExactlyItsPriceOnceAndSendsTheShortToTheShop) {
    // The list leaves out "Shop" on purpose, which the last part of this test depends on.
    SceneManager::SetBuildList({"Spalsh_ZRV", "Cover", "Garage", "ingame", "Loading"});
    ItemBuyButton* button = MakeButton(ItemBuyButton::ItemKind::paint);
    button->LoadData(Item("car1_Paint4"));
    const int price = button->_data->money();

    // One coin short is the nearest refusal, and the exact price further down is the nearest
    // success. Together they fix the limit: having the price is enough.
    Player()->set_money(price - 1);
    button->BuyYes();
    InfoWindowsCtrl* dialog = Dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->info->text(), "Not enough cash!\nDo you want to buy some?");
    EXPECT_EQ(dialog->messFunction, "GoShop");
    EXPECT_FALSE(Item("car1_Paint4")->isunlcok());
    // A refused purchase must leave both the lock and the balance as they were.
    EXPECT_EQ(Player()->money(), price - 1);
    InfoWindowsCtrl::ClearInfo();

    Player()->set_money(price);
    button->BuyYes();
    EXPECT_EQ(Player()->money(), 0);
    EXPECT_TRUE(Item("car1_Paint4")->isunlcok());
    EXPECT_EQ(ChangeListener::counts["ChangeColor"], 1);
    EXPECT_FALSE(button->lockObj->activeSelf());
    // The full price is available again, so an unchanged balance afterwards is due to the
    // ownership check and not to missing money.
    Player()->set_money(price);
    log.Clear();
    button->BuyYes();  // a second answer: not charged again
    EXPECT_EQ(Player()->money(), price);
    EXPECT_TRUE(log.HasContaining("car1_Paint4 is owned already"));

    // The shop is not a scene of the build: one error, then the title scene.
    SceneManager::LoadScene("Garage");
    Frames(2);
    // Made after the scene change, so the button belongs to the scene from which the shop is
    // opened.
    button = MakeButton(ItemBuyButton::ItemKind::paint);
    log.Clear();
    button->GoShop();
    // Leaves time for the failed request and for the change to the title scene that follows it.
    Seconds(1.5);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Cover");
    int errors = 0;
    // Counted by level and not by text, so a second error with any wording fails the test too.
    for (const LogLine& l : log.Lines())
        if (l.level == LogLevel::Error) ++errors;
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(log.HasContaining("\"Shop\" is not in the build"));
}

TEST_F(GarageComponentsTest, AnItemListMakesOneButtonAnItemInARowAndReplacesTheLastList) {
    Handle<RectTransform> panel = UiWith<RectTransform>("Panel");
    auto* list = panel->gameObject()->AddComponent<ItemListCtrl>();
    list->panel = panel;
    ItemBuyButton* original = MakeButton(ItemBuyButton::ItemKind::paint);
    original->transform()->SetParent(panel.get(), false);
    // The height of -12 must reappear on each copy, while x is worked out anew from the position
    // in the row.
    original->transform()->set_localPosition(Vector3(0, -12, 0));
    original->gameObject()->SetActive(false);
    list->itemTemplate = original;
    // Counts the hidden template too, so the expected number is always one more than the number of
    // items.
    auto children = [&] { return static_cast<int>(panel->childCount()); };

    list->CreatList({Item("car2_Paint1"), Item("car2_Paint2"), Item("car2_Paint3")});
    ASSERT_EQ(list->buttons.size(), 3u);
    // The panel grows by 100 for each item and keeps its height of 100: three items give 300, one
    // gives 100 and none gives 0.
    EXPECT_EQ(panel->sizeDelta(), Vector2(300, 100));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ItemBuyButton* b = list->buttons[i].get();
        EXPECT_TRUE(b->gameObject()->activeSelf());
        EXPECT_EQ(b->transform()->parent(), panel.get());
        // The first button sits at 35 and the others follow at steps of 60: 35, 95, 155.
        EXPECT_EQ(b->transform()->localPosition(), Vector3(60.0f * i + 35, -12, 0));
        EXPECT_EQ(b->_data->Key(), "car2_Paint" + std::to_string(i + 1));
    }
    EXPECT_FALSE(original->gameObject()->activeSelf());  // the template stays hidden

    list->CreatList({Item("car2_Wheel1")});
    // The old buttons are checked after a frame has passed, which gives their removal time to take
    // effect before the children are counted.
    Frames(1);
    ASSERT_EQ(list->buttons.size(), 1u);
    EXPECT_EQ(children(), 2);  // the template and the one new button
    EXPECT_EQ(panel->sizeDelta(), Vector2(100, 100));

    // An empty list is valid input: it clears the row and leaves the template for the next call.
    list->CreatList({});
    Frames(1);
    EXPECT_TRUE(list->buttons.empty());
    EXPECT_EQ(children(), 1);
    EXPECT_EQ(panel->sizeDelta(), Vector2(0, 100));
}
