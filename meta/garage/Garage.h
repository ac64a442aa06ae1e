#pragma once
// The garage scene's controller: two pages (road vehicles and helicopters), each showing its
// chosen vehicle on a stand; browsing, buying and upgrading with coins or an advertisement,
// paint and wheel previews, and the way into play through the mode screen.
//
//   Garage::single->BuyCarDragEnd(2);   // show the third vehicle of the page
//   Garage::single->BuyCar();           // pay its price; it becomes owned
//
// Every price, level and stat comes from the vehicle records; coins are the player's money.
// A tap that reaches a control its overlay should cover (buying an owned vehicle, upgrading at
// level 5, playing with a locked vehicle remembered) changes nothing and warns.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/data/GDECarData.h"
#include "framework/ports/SDKComponent.h"

class Notification;
class ThreeStateButton;
class UnlockTypePanel;
class PartyBus;
class HelicopterDataLoad;
class CarItemsView;
class CarTouchRota;
class BuyCarControl;
class PaintItemControl;
class WheelItemControl;
namespace engine {
class RecyclingScroller;
}

class Garage : public SDKComponent {
    PR_TYPE(Garage, SDKComponent)
public:
    enum class CarType { Plane = 0, Car = 1 };
    static constexpr int kMaxLevel = 5;
    static constexpr const char* kNotEnoughCash = "Not enough cash!\nDo you want to buy some?";

    static engine::Handle<Garage> single;

    engine::Handle<UnlockTypePanel> unlockPanel;
    int nowCar = 0;
    std::vector<std::shared_ptr<GDECarData>> cars_all, cars_Car, cars_Plane;
    int nowCar_Car = 1, nowCar_Plane = 1;
    std::vector<engine::Handle<engine::GameObject>> carShows_Car, carShows_Plane;
    std::vector<engine::Handle<PartyBus>> party_Car;
    // HelicopterDataLoad's own `id` field hides the object id a typed handle needs.
    std::vector<engine::Handle<engine::Component>> party_Plane;
    engine::Handle<engine::Transform> busSpace_Car, busSpace_Plane;
    CarType nowCarType = CarType::Car;
    engine::Handle<engine::Slider> speedLevel, speedMaxLevel, handlLevel, handlMaxLevel;
    engine::Handle<engine::Slider> speedLevel2, speedMaxLevel2, handlLevel2, handlMaxLevel2;
    engine::Handle<engine::Text> upDateNeedMoney;
    bool isnowPageLock = false;
    engine::Handle<engine::RecyclingScroller> buyCarScroller, paintScroller, wheelScroller;
    engine::Handle<ThreeStateButton> paintButton, wheelButton, upgredeButton, buyCarButton;
    engine::Handle<BuyCarControl> CarControl;
    engine::Handle<PaintItemControl> paintItemControl;
    engine::Handle<WheelItemControl> wheelControl;
    engine::Handle<engine::Toggle> changeCarToggle;
    engine::Handle<CarTouchRota> CarTouchRota_Car, CarTouchRota_Plane;
    std::vector<engine::Handle<engine::Image>> garageButtonImages;
    std::vector<std::string> garageButtonSprites;
    engine::Handle<engine::GameObject> blackwall;
    // The scene's top bar: its OnDailyClick is called by name on the first visit of a day.
    engine::Handle<engine::GameObject> topBar;

    // The shown page's lists.
    std::vector<std::shared_ptr<GDECarData>>& cars() { return nowCarType == CarType::Car ? cars_Car : cars_Plane; }
    std::vector<engine::Handle<engine::GameObject>>& carShows() {
        return nowCarType == CarType::Car ? carShows_Car : carShows_Plane;
    }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnChangeCar();
    void FreashPage();
    void BuyCarClick();
    void PaintClick();
    void WheelClick();
    void UpgradeClick();
    void BuyCarDragEnd(int i);
    void PaintDragEnd(int i);
    void WheelDragEnd(int i);
    void ItemDragEnd(CarItemsView* cell);
    void ChangeColor(Notification* note);
    void ChangeWheel(Notification* note);
    // The preview-or-commit step of both messages.
    void PickItem(const std::shared_ptr<GDEItemData>& item, bool paint);
    void BuyCar();
    void UnlockVehicleSuccess();
    void OnClickUpdate();
    void UpgradeYes();
    void OnFullUpdate();
    void OnRewardAdCompleted() override;
    void FullUpgradeSuccess();
    void GoShop();
    void Play();
    void OnModePlay();
    void ShowGarageTip2();
    // 2 s of real time after the start: on the day's first visit, the top bar's daily button.
    void CheckDailyFirstEnter();
    void DelayedChangeCar() { OnChangeCar(); }

    std::shared_ptr<GDECarData> GetNowCar();
    std::shared_ptr<GDECarData> GetNowVehicle_Car();
    std::shared_ptr<GDECarData> GetNowVehicle_Plane();
    int GetNowCarNumber();
    // Index of the preview in its list; -1 when absent.
    int GetNowPaintNumber();
    int GetNowWheelNumber();

    // Settles a vehicle's previews: owned previews are committed; with reset, locked ones are
    // dropped back to the committed item.
    static void CheckCarSurfaceFreash(GDECarData& record, CarType kind, bool reset);
    // A sprite from the resource catalogue; a miss is logged and gives none (a plain placeholder).
    static std::shared_ptr<engine::Sprite> LoadSprite(const std::string& path);
    // The stat bars of a record at a level: speed and handling fractions.
    static float SpeedValue(const GDECarData& r, int level) { return (r.speed() + r.speedAdd() * level) / 100.0f; }
    static float HandlValue(const GDECarData& r, int level) { return (r.handl() + r.handlAdd() * level) / 60.0f; }

private:
    // The active cell at position 3, else 2, that shows `item` (fewer cells: those there are).
    CarItemsView* PickedCell(engine::RecyclingScroller* list, const std::shared_ptr<GDEItemData>& item);
    void ItemPicked(int i, bool paint);
    void BuildPage(std::vector<std::shared_ptr<GDECarData>>& records, CarType kind);
    // Marks one tab chosen and the other three not, and shows only its banner.
    void ChooseTab(ThreeStateButton* tab, const char* banner);
    void SetSliders(float speed, float speedMax, float handl, float handlMax, float barMax);
    void StoreIndex();
    int ClampIndex(int index, size_t count, const char* page);
    static void Post(engine::Component* sender, const std::string& name);
    std::string lastShown_;  // the vehicle the log last named as shown
};
