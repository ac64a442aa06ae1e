#pragma once
// The game's repetitive content in one place: the 40 levels, the 16 vehicles with their paint and
// wheel items, the stunts and the unlock kinds. Every generator subcommand (record defaults,
// textures, icons) reads these plain tables, so a name or a colour is written down only once.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// 0xRRGGBB, opaque. Kept as an integer so the tables stay compact; generators convert.
struct Rgb {
    uint32_t value = 0;
    double r() const { return ((value >> 16) & 0xFF) / 255.0; }
    double g() const { return ((value >> 8) & 0xFF) / 255.0; }
    double b() const { return (value & 0xFF) / 255.0; }
};

// What the player mainly does in a level; it drives the wording of the mission text and tells a
// level-template generator which mission steps to lay out.
enum class LevelMission {
    Park,        // reach and park in marked zones
    Passengers,  // carry waiting passengers to their stops
    Ambulance,   // carry patients on the ambulance stretcher
    Stunts,      // chain stunts on the way to the finish
    LandOnPad,   // fly the helicopter onto a landing pad
    PutOutFire,  // fight fires with the water cannon
    LadderRescue,// lift people with the helicopter ladder
    HookLoad,    // hook a load and move it
    DropGoods,   // drop goods on marked spots
    Mixed,       // car and helicopter in one level
};

struct LevelRow {
    int number = 0;             // record key "level" + number
    LevelMission mission = LevelMission::Park;
    double time = 0;            // countdown in seconds
    double g1st = 0, g2st = 0, g3st = 0;  // remaining seconds needed for star 1, 2, 3
    int money = 0;              // coins per newly gained star
    double itemmoney = 0;       // coins per remaining second
    int weather = 0;            // 0 random fair weather, n >= 1 the scene's preset n - 1
    std::string mission1;       // text shown when the level starts
};

enum class VehicleClass { Car, Helicopter };

enum class PaintPattern { Solid, Stripes, TwoTone, Flames, Camo, Checker, Stars };

struct PaintStyle {
    Rgb colour;
    Rgb accent;                 // second colour of the pattern (unused by Solid)
    PaintPattern pattern = PaintPattern::Solid;
};

struct WheelStyle {
    Rgb rim;
    Rgb tyre;
    int spokes = 5;
};

enum class HairStyle { Short, Spiky, Long, Bob, Bun, Ponytail, Curly, Bald };
enum class Headwear { None, Cap, Headset, Helmet };

// How the driver's portrait is drawn.
struct DriverLook {
    Rgb skin;
    Rgb hair;
    HairStyle hairStyle = HairStyle::Short;
    Rgb shirt;
    Headwear headwear = Headwear::None;
    bool glasses = false;
    bool beard = false;
};

struct DriverCard {
    std::string playerName;
    std::string comefrom;
    int age = 0;
    DriverLook look;
};

// The silhouette the vehicle's icon draws.
enum class VehicleBody {
    Saloon, SportsCoupe, Pickup, Bus, Ambulance, PoliceCar, OffRoader, FireTruck,
    TrainerHeli, NewsHeli, PoliceHeli, MedicalHeli, FireHeli, RescueHeli, HeavyLiftHeli, TandemHeli,
};

struct VehicleRow {
    std::string key;            // "car1".."car8", "plane1".."plane8"
    VehicleClass vehicleClass = VehicleClass::Car;
    std::string displayName;    // what the model is ("Ambulance"); for generators and docs
    int price = 0;              // `money`
    int upgradePrice = 0;       // `upDateMoney`
    double speed = 0, speedAdd = 0;  // cars: top speed in km/h; helicopters: speed cap in units/s
    double handl = 0, handlAdd = 0;  // steering angle in degrees (cars) / turn rate feel (helicopters)
    double oil = 0;             // fuel capacity
    double scoreAd = 0;         // score scale in a level
    std::string unlockType;     // key of an UnlockType record
    DriverCard driver;
    std::array<PaintStyle, 5> paints;
    std::array<WheelStyle, 5> wheels;
    VehicleBody body = VehicleBody::Saloon;
};

enum class ItemKind { Paint, Wheel };

// One paint or wheel item, derived from its vehicle row.
struct ItemRow {
    std::string key;            // vehicle key + "_Paint1".."_Wheel5"
    std::string vehicleKey;
    ItemKind kind = ItemKind::Paint;
    int slot = 1;               // 1..5
    bool owned = false;         // `isunlcok` at the start
    int price = 0;
    std::string resouce;        // texture: resource "CarTex/" + resouce
    std::string icon;           // sprite: resource "Icon/" + icon
    Rgb colour;                 // `paintcolor`: paint colour, or the rim colour of a wheel
    PaintStyle paint;           // valid for paints
    WheelStyle wheel;           // valid for wheels
};

struct StuntRow {
    int number = 0;             // record key "stunt" + number
    std::string itemName;       // event name the stunt counts
    std::string stuntName;      // display name
    int needTrigger = 1;
    int score = 0;
};

struct UnlockKindRow {
    std::string key;
    std::string typeName;
};

struct PlayerStart {
    int money = 0;
    int nowlevel = 1;
    int unlockStarsNumber = 0;
    std::string nowCar;
    std::string nowPlane;
};

struct ContentTables {
    PlayerStart player;
    std::vector<LevelRow> levels;
    std::vector<VehicleRow> vehicles;  // cars first, then helicopters; position = `Index`
    std::vector<ItemRow> items;        // per vehicle: Paint1..5 then Wheel1..5
    std::vector<StuntRow> stunts;
    std::vector<UnlockKindRow> unlockKinds;

    // Derived names, shared by every generator.
    static std::string LevelKey(int number);
    static std::string StuntKey(int number);
    static std::string ItemKey(const std::string& vehicleKey, ItemKind kind, int slot);
    static std::string ShowroomModelName(const std::string& vehicleKey);  // `toshow`
    static std::string DriverHeadImage(int vehicleIndex);                 // `headimage`
    static std::string FullUpgradeKey(const std::string& vehicleKey);     // `fullUpdatekey`
    static std::string VehicleIconName(int vehicleIndex);                 // "Icon/CarIcons/" + this
};

// The one set of game content, built on first use; throws std::runtime_error naming the level
// and entry when the level files are broken.
const ContentTables& GameContent();

}  // namespace assetgen
