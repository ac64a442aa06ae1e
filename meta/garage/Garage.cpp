/*
 * Runs the garage screen: it keeps a car page and a plane page, shows one vehicle at a time and
 * handles choosing, buying, upgrading and painting it up to the start of play. Awake builds both
 * pages, and Start hooks up the lists, tabs and notifications. nowCarType and nowCar name the
 * shown vehicle, while nowCar_Car and nowCar_Plane remember one per page. Purchases and upgrades
 * write to the vehicle's record and then call FreashPage, which redraws from it. Paint and wheel
 * picks come back from the list's cell as notifications that end in PickItem.
 */
#include "meta/garage/Garage.h"

#include <algorithm>

#include "engine/audio/AudioManager.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/data/GDEDataExtensions.h"
#include "framework/data/Main.h"
#include "framework/ports/ModeInfo.h"
#include "framework/ports/OilAdder.h"
#include "framework/ports/SDKManager.h"
#include "framework/shell/Loading.h"
#include "framework/shell/Notification.h"
#include "framework/shell/NotificationCenter.h"
#include "framework/uikit/InfoWindowsCtrl.h"
#include "framework/uikit/UITween.h"
#include "meta/daily/DailyBonusControl.h"
#include "meta/levelmap/LevelAndScenePanelControl.h"
#include "meta/levelmap/LevelSelect.h"
#include "framework/widget/ThreeStateButton.h"
#include "framework/widget/WidgetManager.h"
#include "gameplay/vehicles/HelicopterDataLoad.h"
#include "gameplay/vehicles/PartyBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecyclingScroller.h"
#include "meta/garage/BuyCarControl.h"
#include "meta/garage/CarItemsView.h"
#include "meta/garage/PaintItemControl.h"
#include "meta/garage/CarTouchRota.h"
#include "meta/modes/ModeSelectBaseButton.h"
#include "meta/rewardads/WatchAdToUnlockItem.h"
#include "meta/unlock/UnlockTypePanel.h"

PR_ENUM_NAMES(Garage::CarType, "Plane", "Car")

PR_REGISTER(Garage) {
    type.Field("unlockPanel", &Garage::unlockPanel);
    type.Field("busSpace_Car", &Garage::busSpace_Car);
    type.Field("busSpace_Plane", &Garage::busSpace_Plane);
    type.Field("speedLevel", &Garage::speedLevel);
    type.Field("speedMaxLevel", &Garage::speedMaxLevel);
    type.Field("handlLevel", &Garage::handlLevel);
    type.Field("handlMaxLevel", &Garage::handlMaxLevel);
    type.Field("speedLevel2", &Garage::speedLevel2);
    type.Field("speedMaxLevel2", &Garage::speedMaxLevel2);
    type.Field("handlLevel2", &Garage::handlLevel2);
    type.Field("handlMaxLevel2", &Garage::handlMaxLevel2);
    type.Field("upDateNeedMoney", &Garage::upDateNeedMoney);
    type.Field("changeCarToggle", &Garage::changeCarToggle);
    type.Field("buyCarScroller", &Garage::buyCarScroller);
    type.Field("paintScroller", &Garage::paintScroller);
    type.Field("wheelScroller", &Garage::wheelScroller);
    type.Field("paintButton", &Garage::paintButton);
    type.Field("wheelButton", &Garage::wheelButton);
    type.Field("upgredeButton", &Garage::upgredeButton);
    type.Field("buyCarButton", &Garage::buyCarButton);
    type.Field("CarControl", &Garage::CarControl);
    type.Field("paintItemControl", &Garage::paintItemControl);
    type.Field("wheelControl", &Garage::wheelControl);
    type.Field("CarTouchRota_Car", &Garage::CarTouchRota_Car);
    type.Field("CarTouchRota_Plane", &Garage::CarTouchRota_Plane);
    type.Field("garageButtonImages", &Garage::garageButtonImages);
    type.Field("garageButtonSprites", &Garage::garageButtonSprites);
    type.Field("blackwall", &Garage::blackwall);
    type.Field("topBar", &Garage::topBar);
    // Several of these are reached by their text name: Invoke, AddObserver and dialog answers such
    // as "GoShop" use the strings, so a method renamed here must be renamed there too.
    type.Method("OnChangeCar", &Garage::OnChangeCar);
    type.Method("DelayedChangeCar", &Garage::DelayedChangeCar);
    type.Method("FreashPage", &Garage::FreashPage);
    type.Method("BuyCarClick", &Garage::BuyCarClick);
    type.Method("PaintClick", &Garage::PaintClick);
    type.Method("WheelClick", &Garage::WheelClick);
    type.Method("UpgradeClick", &Garage::UpgradeClick);
    type.Method("BuyCarDragEnd", &Garage::BuyCarDragEnd);
    type.Method("PaintDragEnd", &Garage::PaintDragEnd);
    type.Method("WheelDragEnd", &Garage::WheelDragEnd);
    type.Method("ChangeColor", &Garage::ChangeColor);
    type.Method("ChangeWheel", &Garage::ChangeWheel);
    type.Method("BuyCar", &Garage::BuyCar);
    type.Method("UnlockVehicleSuccess", &Garage::UnlockVehicleSuccess);
    type.Method("OnClickUpdate", &Garage::OnClickUpdate);
    type.Method("UpgradeYes", &Garage::UpgradeYes);
    type.Method("OnFullUpdate", &Garage::OnFullUpdate);
    type.Method("GoShop", &Garage::GoShop);
    type.Method("Play", &Garage::Play);
    type.Method("OnModePlay", &Garage::OnModePlay);
    type.Method("ShowGarageTip2", &Garage::ShowGarageTip2);
    type.Method("CheckDailyFirstEnter", &Garage::CheckDailyFirstEnter);
}

using namespace engine;
using Orvix::Widget::WidgetManager;
using Orvix::Widget::WidgetName;

Handle<Garage> Garage::single;

namespace {
// Compares keys, not pointers, because the same item may be held as separate record objects. Gives
// -1 for a null or unlisted item, and the first place for a key that occurs twice.
int IndexOfKey(const GDERefList<GDEItemData>& list, const std::shared_ptr<GDEItemData>& item) {
    if (!item) return -1;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] && list[i]->Key() == item->Key()) return static_cast<int>(i);
    return -1;
}
bool Owned(const std::shared_ptr<GDEItemData>& item) { return item && item->isunlcok(); }
}  // namespace

void Garage::Post(Component* sender, const std::string& name) {
    NotificationCenter::DefaultCenter()->PostNotification(sender, name);
}

std::shared_ptr<Sprite> Garage::LoadSprite(const std::string& path) {
    if (!Resources::Exists(path)) {
        Log::Warning("Garage sprite " + path + " is missing; a placeholder is shown");
        return nullptr;
    }
    return Resources::Load<Sprite>(path);
}

void Garage::Awake() {
    single = this;
    cars_all = GDEDataExtensions::GetDataList<GDECarData>();
    if (GameObject* b = blackwall.get()) b->SetActive(false);
    for (const auto& r : cars_all) {
        const bool plane = r->Key().find("plane") != std::string::npos;
        (plane ? cars_Plane : cars_Car).push_back(r);
        CheckCarSurfaceFreash(*r, plane ? CarType::Plane : CarType::Car, true);
    }
    // BuildPage sets nowCar_Car and nowCar_Plane from the saved choices, so the clamps have to
    // follow it, and OnChangeCar, which reads them, comes last.
    BuildPage(cars_Plane, CarType::Plane);
    BuildPage(cars_Car, CarType::Car);
    nowCar_Car = ClampIndex(nowCar_Car, cars_Car.size(), "car");
    nowCar_Plane = ClampIndex(nowCar_Plane, cars_Plane.size(), "aircraft");
    nowCarType = CarType::Car;
    nowCar = nowCar_Car;
    // The handler may outlive this object, hence the handle: with the garage gone, play loads the
    // game scene directly.
    ModeSelectBaseButton::SetModePlayHandler([h = Handle<Garage>(this)] {
        if (Garage* g = h.get()) g->OnModePlay();
        else ModeSelectBaseButton::LoadGameScene("ingame");
    });
    OnChangeCar();
}

// Keeps a page's index usable: with one vehicle, index 1 becomes 0. An empty page also gives 0,
// which GetNowCar then answers with null.
int Garage::ClampIndex(int index, size_t count, const char* page) {
    // A chosen key matching no record leaves the page on its second vehicle, which a short page lacks.
    if (count == 0) return 0;
    if (index < 0 || index >= static_cast<int>(count)) {
        Log::Warning(std::string("Garage: no ") + page + " at index " + std::to_string(index) + "; showing the first");
        return 0;
    }
    return index;
}

// Creates one model per record, in record order, so that an index into the records also fits the
// page's models and party components. A missing template or component still takes up its place, as
// an empty stand or a null entry; skipping it would shift every later vehicle onto the wrong
// model.
void Garage::BuildPage(std::vector<std::shared_ptr<GDECarData>>& records, CarType kind) {
    auto player = Main::Sington()->GetUserData();
    const std::string chosen = kind == CarType::Car ? player->nowCar() : player->nowPlane();
    Transform* parent = (kind == CarType::Car ? busSpace_Car : busSpace_Plane).get();
    auto& shows = kind == CarType::Car ? carShows_Car : carShows_Plane;
    for (size_t i = 0; i < records.size(); ++i) {
        const std::string path = "ShowBus/" + records[i]->toshow();
        GameObject* model = nullptr;
        if (Resources::Exists(path, {".json"})) model = Instantiate(Resources::Load<Template>(path));
        if (!model) {
            // Saved data may name a template we do not ship: an empty stand keeps the page whole.
            Log::Warning("Showroom template " + path + " is missing; the stand stays empty", gameObject());
            model = GameObject::Create("Show_missing_" + records[i]->Key());
        }
        if (parent) model->transform()->SetParent(parent, false);
        if (kind == CarType::Car) party_Car.push_back(model->GetComponent<PartyBus>());
        else party_Plane.push_back(static_cast<Component*>(model->GetComponent<HelicopterDataLoad>()));
        shows.push_back(model);
        const bool isChosen = records[i]->Key() == chosen;
        if (isChosen) (kind == CarType::Car ? nowCar_Car : nowCar_Plane) = static_cast<int>(i);
        model->SetActive(isChosen);
    }
}

void Garage::Start() {
    if (OilAdder* oil = OilAdder::GetSington()) oil->decreaseOil = false;
    UITween::SetTweenHide("CarLock");
    // Awake has already drawn the page and may have set this flag. It must agree with the tween
    // hidden just above, or FreashPage below would see no change and leave the lock hidden on a
    // locked vehicle.
    isnowPageLock = false;
    InvokeRealtime("DelayedChangeCar", 0.1f);
    FreashPage();
    BuyCarClick();
    if (Toggle* t = changeCarToggle.get())
        t->onValueChanged.AddListener(this, [h = Handle<Garage>(this)](bool) {
            if (Garage* g = h.get()) g->OnChangeCar();
        });
    // This helper and the next skip a list or tab that is not set, and their handles keep a late
    // event from reaching a destroyed garage.
    auto subscribe = [this](RecyclingScroller* list, void (Garage::*pick)(int)) {
        if (list)
            list->onDragEnd.AddListener(this, [h = Handle<Garage>(this), pick](int i) {
                if (Garage* g = h.get()) (g->*pick)(i);
            });
    };
    subscribe(buyCarScroller.get(), &Garage::BuyCarDragEnd);
    subscribe(paintScroller.get(), &Garage::PaintDragEnd);
    subscribe(wheelScroller.get(), &Garage::WheelDragEnd);
    auto bind = [this](ThreeStateButton* tab, void (Garage::*click)()) {
        if (Button* b = tab ? tab->_button.get() : nullptr)
            b->onClick().AddListener(this, [h = Handle<Garage>(this), click] {
                if (Garage* g = h.get()) (g->*click)();
            });
    };
    bind(paintButton.get(), &Garage::PaintClick);
    bind(wheelButton.get(), &Garage::WheelClick);
    bind(upgredeButton.get(), &Garage::UpgradeClick);
    bind(buyCarButton.get(), &Garage::BuyCarClick);
    auto* center = NotificationCenter::DefaultCenter();
    for (const char* m : {"ChangeColor", "ChangeWheel", "ChangeBoard", "FreashPage"}) center->AddObserver(this, m);
    if (ModeInfo::GetSington()->nowModeType() == ModeTypes::LevelMode && PlayerPrefs::GetInt("ShowGarageTip2", 0) <= 0)
        Invoke("ShowGarageTip2", 2);
    InvokeRealtime("CheckDailyFirstEnter", 2);
}

void Garage::CheckDailyFirstEnter() {
    if (!DailyBonusControl::TodayIsFirstEnterGame()) return;
    // The bar lives in the meta game's top-bar folder, which builds on this one: reach it by name.
    if (GameObject* bar = topBar.get()) bar->SendMessage("OnDailyClick");
    else Log::Warning("Garage: no top bar to open the daily bonus", gameObject());
}

void Garage::OnDestroy() {
    // A newer garage may have registered itself before this one goes, and its singleton and play
    // handler must stay.
    if (single.get() == this) {
        single = nullptr;
        ModeSelectBaseButton::SetModePlayHandler(nullptr);
    }
}

// BuyCarDragEnd moves nowCar alone, so the page's remembered index lags behind until this is
// called.
void Garage::StoreIndex() { (nowCarType == CarType::Car ? nowCar_Car : nowCar_Plane) = nowCar; }

// Closes the page being left, then opens the one the toggle asks for; Awake also uses it for the
// first display. The first half still works with the old nowCarType: an owned vehicle on show is
// saved as the player's choice, a locked one is not. Reading the choice back then settles what the
// page remembers. With car 2 saved and locked car 4 on show, GetNowCarNumber gives 2, StoreIndex
// keeps 2, and coming back shows car 2 again.
void Garage::OnChangeCar() {
    auto& list = cars();
    if (nowCar >= 0 && nowCar < static_cast<int>(list.size())) CheckCarSurfaceFreash(*list[nowCar], nowCarType, false);
    Post(this, "FreashPartyBusSurface");
    if (nowCar >= 0 && nowCar < static_cast<int>(list.size()) && list[nowCar]->isunlcok()) {
        auto player = Main::Sington()->GetUserData();
        if (nowCarType == CarType::Car) player->set_nowCar(list[nowCar]->Key());
        else player->set_nowPlane(list[nowCar]->Key());
    }
    // Has to come before nowCarType changes, since both this and StoreIndex work on the page that
    // type names.
    nowCar = GetNowCarNumber();
    auto& shows = carShows();
    for (size_t i = 0; i < shows.size(); ++i)
        if (GameObject* s = shows[i].get()) s->SetActive(static_cast<int>(i) == nowCar);
    StoreIndex();

    const bool plane = changeCarToggle.get() && changeCarToggle->isOn();
    nowCarType = plane ? CarType::Plane : CarType::Car;
    if (plane) {
        UITween::HideTween("LargeCircle");
        UITween::HideTween("BottomPanel");
        UITween::ShowTween("ButtonSwitch");
    } else {
        UITween::ShowTween("LargeCircle");
        UITween::HideTween("BottomPanel");
        UITween::HideTween("ButtonSwitch");
    }
    if (CarTouchRota* r = CarTouchRota_Plane.get()) r->canRota = plane;
    if (CarTouchRota* r = CarTouchRota_Car.get()) r->canRota = !plane;
    for (size_t i = 0; i < garageButtonImages.size() && i < 2; ++i) {
        // Sprites lie in pairs per button, car page first: for the plane page, button 1 takes 1 +
        // 2 * 1 = 3.
        const size_t s = (plane ? 1 : 0) + 2 * i;
        if (Image* img = garageButtonImages[i].get(); img && s < garageButtonSprites.size())
            img->set_sprite(LoadSprite(garageButtonSprites[s]));
    }
    nowCar = plane ? nowCar_Plane : nowCar_Car;
    for (auto& p : party_Car)
        if (PartyBus* b = p.get()) b->canFresh = !plane;
    for (auto& p : party_Plane)
        if (auto* b = dynamic_cast<HelicopterDataLoad*>(p.get())) b->canFresh = plane;
    if (BuyCarControl* c = CarControl.get()) c->freshData(true);
    if (PaintItemControl* c = paintItemControl.get()) c->FreshView(true);
    if (WheelItemControl* c = wheelControl.get()) c->FreshView(true);
    FreashPage();
    BuyCarClick();
    if (BuyCarControl* c = CarControl.get()) c->JumpTo(nowCar);
    if (plane) {
        if (PaintItemControl* c = paintItemControl.get()) c->JumpTo(std::max(0, GetNowPaintNumber()));
    } else if (WheelItemControl* c = wheelControl.get()) {
        c->JumpTo(std::max(0, GetNowWheelNumber()));
    }
}

// Redraws what depends on the shown vehicle, reading nowCar and nowCarType without changing them
// itself. Call it after a change to the record or the index; repeated calls are fine.
void Garage::FreashPage() {
    if (BuyCarControl* c = CarControl.get()) c->freshData(false);
    if (PaintItemControl* c = paintItemControl.get()) c->FreshView(false);
    if (WheelItemControl* c = wheelControl.get()) c->FreshView(false);
    auto& shows = carShows();
    for (auto& s : shows)
        if (GameObject* g = s.get()) g->SetActive(false);
    // Without a vehicle, the models stay hidden and the texts, bars and locks keep what they last
    // showed.
    auto car = GetNowCar();
    if (!car) return;
    if (nowCar < static_cast<int>(shows.size()))
        if (GameObject* g = shows[nowCar].get()) g->SetActive(true);
    // One line per change of the shown vehicle, so a run's log tells what the player saw.
    const std::string shown = car->Key() + (car->isunlcok() ? "" : " (locked)");
    if (shown != lastShown_) {
        lastShown_ = shown;
        Log::Info("Garage shows " + shown);
    }

    // Play takes the remembered vehicle of both pages, so a locked plane keeps play closed even
    // while an owned car is on show. A page without vehicles does not block it.
    auto other = nowCarType == CarType::Car ? GetNowVehicle_Plane() : GetNowVehicle_Car();
    if (car->isunlcok() && (!other || other->isunlcok())) UITween::HideTween("CarLock_Play");
    else UITween::ShowTween("CarLock_Play");

    if (!car->isunlcok()) {
        // isnowPageLock records whether the lock is up, so moving from one locked vehicle to
        // another does not start its tween again.
        if (!isnowPageLock) {
            UITween::SetTweenTarget("CarLock");
            isnowPageLock = true;
        }
        Post(this, "ResetCamera");
    } else if (isnowPageLock) {
        UITween::SetTweenHide("CarLock");
        isnowPageLock = false;
    }
    if (Text* t = upDateNeedMoney.get()) t->set_text(std::to_string(car->upDateMoney()));
    // A stored level outside 0 to kMaxLevel is brought into range for the display; the record
    // keeps its value.
    const int level = std::clamp(car->nowLevel(), 0, kMaxLevel);
    if (level >= kMaxLevel) UITween::HideTween("UpgradeButton");
    else UITween::ShowTween("UpgradeButton");

    // Each bar's range is the largest maximum of its page, so km/h speeds and helicopter caps fit.
    float barMax = 0, handlBarMax = 0;
    // With page maxima of 180 and 220 each speed bar runs to 220, so a car at 110 is drawn against
    // the fastest one and not against its own limit.
    for (const auto& r : cars()) {
        barMax = std::max(barMax, SpeedValue(*r, kMaxLevel));
        handlBarMax = std::max(handlBarMax, HandlValue(*r, kMaxLevel));
    }
    SetSliders(SpeedValue(*car, level), SpeedValue(*car, kMaxLevel), barMax, 0, 0);
    for (Slider* s : {handlLevel.get(), handlMaxLevel.get(), handlLevel2.get(), handlMaxLevel2.get()})
        if (s) s->set_maxValue(std::max(handlBarMax, 1e-6f));
    for (Slider* s : {handlLevel.get(), handlLevel2.get()})
        if (s) s->set_value(HandlValue(*car, level));
    for (Slider* s : {handlMaxLevel.get(), handlMaxLevel2.get()})
        if (s) s->set_value(HandlValue(*car, kMaxLevel));
    // The panel is handed the way to finish an unlock by itself; UnlockVehicleSuccess takes no
    // coins, so payment of whatever kind must be done before it runs.
    if (UnlockTypePanel* panel = unlockPanel.get())
        panel->SetUnlockData(*car, NamedAction(this, "UnlockVehicleSuccess", [h = Handle<Garage>(this)] {
                                 if (Garage* g = h.get()) g->UnlockVehicleSuccess();
                             }));
}

void Garage::SetSliders(float speed, float speedMax, float barMax, float, float) {
    for (Slider* s : {speedLevel.get(), speedMaxLevel.get(), speedLevel2.get(), speedMaxLevel2.get()})
        if (s) s->set_maxValue(std::max(barMax, 1e-6f));
    for (Slider* s : {speedLevel.get(), speedLevel2.get()})
        if (s) s->set_value(speed);
    for (Slider* s : {speedMaxLevel.get(), speedMaxLevel2.get()})
        if (s) s->set_value(speedMax);
}

// Banners are matched by their exact tween name. A null tab still switches the banner and leaves
// all four buttons unmarked.
void Garage::ChooseTab(ThreeStateButton* tab, const char* banner) {
    for (const char* t : {"BuyCarBanner", "PaintBanner", "WheelBanner", "UpgardeBanner"})
        if (std::string(t) != banner) UITween::HideTween(t);
    UITween::ShowTween(banner);
    for (ThreeStateButton* b : {buyCarButton.get(), paintButton.get(), wheelButton.get(), upgredeButton.get()})
        if (b && b != tab) b->SetChoosed(false);
    if (tab) tab->SetChoosed(true);
}

void Garage::BuyCarClick() {
    ChooseTab(buyCarButton.get(), "BuyCarBanner");
    FreashPage();
    WatchAdToUnlockItem::CloseInfo();
}

// Opens the paint tab on the current preview and picks that item again through PaintDragEnd. The
// jump and RefreshActive come first because PickedCell looks for the item among the active cells
// and compares keys, so cells still holding old records would make the pick find nothing.
void Garage::PaintClick() {
    ChooseTab(paintButton.get(), "PaintBanner");
    int i = GetNowPaintNumber();
    if (i < 0) {
        // A preview outside the list would index before its start: show the first item.
        Log::Warning("Garage: the paint preview is not in its list; showing item 0", gameObject());
        i = 0;
    }
    if (PaintItemControl* c = paintItemControl.get()) c->JumpTo(i);
    if (RecyclingScroller* list = paintScroller.get()) list->RefreshActive();
    PaintDragEnd(i);
}

void Garage::WheelClick() {
    ChooseTab(wheelButton.get(), "WheelBanner");
    int i = GetNowWheelNumber();
    if (i < 0) {
        Log::Warning("Garage: the wheel preview is not in its list; showing item 0", gameObject());
        i = 0;
    }
    if (WheelItemControl* c = wheelControl.get()) c->JumpTo(i);
    if (RecyclingScroller* list = wheelScroller.get()) list->RefreshActive();
    WheelDragEnd(i);
}

void Garage::UpgradeClick() {
    ChooseTab(upgredeButton.get(), "UpgardeBanner");
    WatchAdToUnlockItem::CloseInfo();
}

// Changes what is shown but saves nothing: the choice reaches the player data in OnChangeCar or
// OnModePlay, and just for an owned vehicle. The item lists are refreshed because they belong to
// the vehicle.
void Garage::BuyCarDragEnd(int i) {
    if (i < 0 || i >= static_cast<int>(cars().size())) {
        Log::Warning("Garage: no vehicle " + std::to_string(i) + " on this page", gameObject());
        return;
    }
    nowCar = i;
    FreashPage();
    if (PaintItemControl* c = paintItemControl.get()) c->FreshView(true);
    if (WheelItemControl* c = wheelControl.get()) c->FreshView(true);
}

void Garage::PaintDragEnd(int i) { ItemPicked(i, true); }

void Garage::WheelDragEnd(int i) { ItemPicked(i, false); }

// Looks at the fourth active item cell and then the third, and accepts one only if it holds the
// wanted item. Otherwise the result is null and ItemPicked makes no pick, so a neighbouring item
// is not chosen by mistake. Neither argument may be null.
CarItemsView* Garage::PickedCell(RecyclingScroller* list, const std::shared_ptr<GDEItemData>& item) {
    std::vector<CarItemsView*> cells;
    for (RecyclingCellView* v : list->activeCellViews())
        if (auto* c = dynamic_cast<CarItemsView*>(v)) cells.push_back(c);
    for (size_t at : {size_t{3}, size_t{2}})
        if (at < cells.size() && cells[at]->_data && cells[at]->_data->Key() == item->Key()) return cells[at];
    return nullptr;
}

// Takes the item a list has stopped at. With a list, the pick goes through the cell's OnClick, so
// a locked item also brings up its offer and the item returns through ChangeColor or ChangeWheel.
// Without a list, PickItem is called directly and no offer appears.
void Garage::ItemPicked(int i, bool paint) {
    auto car = GetNowCar();
    if (car) {
        const auto list = paint ? car->paint_list() : car->wheel_list();
        if (i < 0 && !list.empty()) {
            Log::Warning(std::string("Garage: the ") + (paint ? "paint" : "wheel") + " preview of " + car->Key() +
                             " is not in its list; showing item 0",
                         gameObject());
            i = 0;
        }
        if (i >= 0 && i < static_cast<int>(list.size()) && list[i]) {
            RecyclingScroller* scroller = (paint ? paintScroller : wheelScroller).get();
            if (!scroller) {
                PickItem(list[i], paint);
            } else if (CarItemsView* cell = PickedCell(scroller, list[i])) {
                // OnClick chooses its offer text and notification by type, so this has to be set
                // first.
                cell->type = paint ? ItemType::paint : ItemType::wheel;
                cell->OnClick();
            }
        }
    }
    FreashPage();
}

void Garage::ItemDragEnd(CarItemsView* cell) {
    if (cell) cell->OnClick();
    FreashPage();
}

void Garage::ChangeColor(Notification* note) {
    auto* cell = note ? dynamic_cast<CarItemsView*>(note->sender.get()) : nullptr;
    if (cell && cell->_data) PickItem(cell->_data, true);
}

void Garage::ChangeWheel(Notification* note) {
    auto* cell = note ? dynamic_cast<CarItemsView*>(note->sender.get()) : nullptr;
    if (cell && cell->_data) PickItem(cell->_data, false);
}

// Puts an item on the shown vehicle. An owned item becomes both current and preview; a locked one
// becomes the preview alone and leaves the current one to fall back on. A locked paint clicked and
// then bought comes through twice: first it differs from the preview, so the sound plays and
// temppaint is set; then, with the same key and now owned, it passes silently and nowpaint is set.
void Garage::PickItem(const std::shared_ptr<GDEItemData>& item, bool paint) {
    auto car = GetNowCar();
    if (!car || !item) return;
    const auto preview = paint ? car->temppaint() : car->tempwheel();
    if (!preview || preview->Key() != item->Key()) AudioManager::PlaySound(paint ? "Paint" : "WheelUpdate");
    if (item->isunlcok()) {
        if (paint) {
            car->set_nowpaint(item);
            car->set_temppaint(item);
        } else {
            car->set_nowwheel(item);
            car->set_tempwheel(item);
        }
        Post(this, "FreashPartyBusSurface");
    } else {
        if (paint) car->set_temppaint(item);
        else car->set_tempwheel(item);
        if (!paint) Post(this, "FreashPartyBusSurface_Temp_Wheel");
        else Post(this, nowCarType == CarType::Car ? "FreashPartyBusSurface_Temp_Paint" : "FreashPartyBusSurface_Temp_Color");
    }
}

// Settles previews against ownership. An owned paint preview becomes current, and on cars an owned
// wheel does too. The rest are put back to the current item if reset is true and left alone if it
// is false. Planes have no step here that makes a wheel preview current, so reset is all that
// touches it.
void Garage::CheckCarSurfaceFreash(GDECarData& record, CarType kind, bool reset) {
    // Item records are looked up fresh, so ownership bought elsewhere is seen.
    auto fresh = [](const std::shared_ptr<GDEItemData>& item) -> std::shared_ptr<GDEItemData> {
        if (!item) return nullptr;
        std::shared_ptr<GDEItemData> r;
        return GDEDataExtensions::TryGetCustom<GDEItemData>(item->Key(), r) ? r : item;
    };
    const auto tp = fresh(record.temppaint());
    if (Owned(tp)) record.set_nowpaint(tp);
    else if (reset) record.set_temppaint(record.nowpaint());
    if (kind == CarType::Car) {
        const auto tw = fresh(record.tempwheel());
        if (Owned(tw)) {
            record.set_nowwheel(tw);
            return;
        }
    }
    if (reset) record.set_tempwheel(record.nowwheel());
}

// Checks ownership and balance before taking coins. Having exactly the price is enough: 800 coins
// for a price of 800 leave 0, while 799 open the dialog that leads to GoShop.
void Garage::BuyCar() {
    auto car = GetNowCar();
    if (!car) return;
    if (car->isunlcok()) {
        Log::Warning("Garage: " + car->Key() + " is owned already; nothing to buy", gameObject());
        return;
    }
    auto player = Main::Sington()->GetUserData();
    if (player->money() < car->money()) {
        InfoWindowsCtrl::AddInfo(gameObject(), kNotEnoughCash, "GoShop");
        return;
    }
    player->set_money(player->money() - car->money());
    UnlockVehicleSuccess();
}

// Shared end of the coin purchase and the unlock panel. It acts on the vehicle shown when it runs,
// and FreashPage then lifts the lock.
void Garage::UnlockVehicleSuccess() {
    auto car = GetNowCar();
    if (!car) return;
    car->set_isunlcok(true);
    FreashPage();
    AudioManager::PlaySound("Buy");
}

void Garage::OnClickUpdate() { UpgradeYes(); }

// Raises the level by one for upDateMoney coins. The level is tested before the balance, so a
// vehicle at kMaxLevel costs nothing and opens no shop dialog.
void Garage::UpgradeYes() {
    auto car = GetNowCar();
    if (!car) return;
    if (car->nowLevel() >= kMaxLevel) {
        Log::Warning("Garage: " + car->Key() + " is at the top level; no upgrade", gameObject());
        return;
    }
    auto player = Main::Sington()->GetUserData();
    if (player->money() < car->upDateMoney()) {
        InfoWindowsCtrl::AddInfo(gameObject(), kNotEnoughCash, "GoShop");
        return;
    }
    player->set_money(player->money() - car->upDateMoney());
    car->set_nowLevel(car->nowLevel() + 1);
    FreashPage();
    AudioManager::PlaySound("upgrade");
}

void Garage::OnFullUpdate() {
    if (auto car = GetNowCar()) Log::Info("Full upgrade: " + car->fullUpdatekey());
    if (SDKManager* hub = SDKManager::Instance()) hub->WatchRewardAd(this);
}

void Garage::OnRewardAdCompleted() { FullUpgradeSuccess(); }

// Adds one level, the same step as UpgradeYes but without coins. The vehicle is read now and not
// when the ad began, so the level goes to the one on show at this moment.
void Garage::FullUpgradeSuccess() {
    auto car = GetNowCar();
    if (!car) return;
    if (car->nowLevel() >= kMaxLevel) {
        Log::Warning("Garage: " + car->Key() + " is at the top level; no upgrade", gameObject());
        return;
    }
    car->set_nowLevel(car->nowLevel() + 1);
    FreashPage();
    AudioManager::PlaySound("upgrade");
}

void Garage::GoShop() {
    if (auto* m = WidgetManager::Instance()) m->Push(WidgetName::ShopPanel);
}

void Garage::Play() {
    if (auto* m = WidgetManager::Instance()) m->Push(WidgetName::ModesSelectPanel, {.lastActive = true});
}

// Runs as the play handler set in Awake. Both remembered vehicles are checked before any player
// data is written, so a refused start leaves the saved choices as they were. After saving both
// keys and dropping unowned previews it branches: other modes load the game at level 1, and level
// mode goes to the map or, the first time, straight into the game.
void Garage::OnModePlay() {
    // Brings in a vehicle picked since the last page change; without it, the old index would be
    // checked and saved.
    StoreIndex();
    auto car = GetNowVehicle_Car();
    auto plane = GetNowVehicle_Plane();
    if ((car && !car->isunlcok()) || (plane && !plane->isunlcok())) {
        // The play lock should cover the way here; a locked vehicle never goes into play.
        Log::Warning("Garage: a remembered vehicle is locked; not playing", gameObject());
        return;
    }
    auto player = Main::Sington()->GetUserData();
    if (car) player->set_nowCar(car->Key());
    if (plane) player->set_nowPlane(plane->Key());
    if (car) CheckCarSurfaceFreash(*car, CarType::Car, true);
    if (plane) CheckCarSurfaceFreash(*plane, CarType::Plane, true);
    Post(this, "FreashPartyBusSurface");
    if (ModeInfo::GetSington()->nowModeType() != ModeTypes::LevelMode) {
        player->set_nowlevel(1);
        Loading::LoadScene("ingame", "Loading");
        return;
    }
    // Still 0 on the first career play, so the map is skipped and the flag is set at the end. A
    // scene without the map takes that same way.
    if (PlayerPrefs::GetInt("firstEnter", 0) != 0) {
        LevelAndScenePanelControl* map = LevelAndScenePanelControl::instance();
        LevelSelect* levels = LevelSelect::_instance.get();
        if (map && levels) {
            if (auto* m = WidgetManager::Instance()) m->Pop(true);
            map->Show();
            levels->FreshMapPosition();
            return;
        }
        Log::Warning("Garage: no level map in the scene; playing the current level", gameObject());
    }
    // The first career play goes straight into the current level.
    Loading::LoadScene("ingame", "Loading");
    PlayerPrefs::SetInt("firstEnter", 1);
}

// An open panel makes it return before counting, so the tip stays due and is tried again the next
// time Start runs in level mode.
void Garage::ShowGarageTip2() {
    auto* m = WidgetManager::Instance();
    if (m && m->nowStackSize() > 0) return;
    if (!Resources::Exists("Garege_Tip2", {".json"})) {
        Log::Warning("Garage tip Garege_Tip2 is missing", gameObject());
        return;
    }
    Instantiate(Resources::Load<Template>("Garege_Tip2"));
    PlayerPrefs::SetInt("ShowGarageTip2", PlayerPrefs::GetInt("ShowGarageTip2", 0) + 1);
}

std::shared_ptr<GDECarData> Garage::GetNowCar() {
    auto& list = cars();
    if (nowCar < 0 || nowCar >= static_cast<int>(list.size())) return nullptr;
    return list[nowCar];
}

std::shared_ptr<GDECarData> Garage::GetNowVehicle_Car() {
    return nowCar_Car >= 0 && nowCar_Car < static_cast<int>(cars_Car.size()) ? cars_Car[nowCar_Car] : nullptr;
}

std::shared_ptr<GDECarData> Garage::GetNowVehicle_Plane() {
    return nowCar_Plane >= 0 && nowCar_Plane < static_cast<int>(cars_Plane.size()) ? cars_Plane[nowCar_Plane] : nullptr;
}

// Finds the saved choice on the current page; a key matching no record gives 0, and so does an
// empty page.
int Garage::GetNowCarNumber() {
    auto player = Main::Sington()->GetUserData();
    const std::string key = nowCarType == CarType::Car ? player->nowCar() : player->nowPlane();
    auto& list = cars();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->Key() == key) return static_cast<int>(i);
    return 0;
}

// Gives -1 for no vehicle, no preview or a preview that is not in the list; PaintClick and
// OnChangeCar turn that into 0 before using it as an index.
int Garage::GetNowPaintNumber() {
    auto car = GetNowCar();
    return car ? IndexOfKey(car->paint_list(), car->temppaint()) : -1;
}

int Garage::GetNowWheelNumber() {
    auto car = GetNowCar();
    return car ? IndexOfKey(car->wheel_list(), car->tempwheel()) : -1;
}
