/*
 * Assembles the game's content tables in memory and hands them out as one shared read-only object.
 * GameContent runs the builders on its first successful call and returns the same reference
 * afterwards. Levels are read from files, vehicles, stunts and unlock kinds are written out here,
 * and items are derived from the finished vehicle rows, so vehicles must be built before items.
 * Rows refer to one another by string key. A vehicle's position in its table feeds both item
 * prices and image names, which makes row order part of the data.
 */
#include "tools/assetgen/ContentTables.h"

#include <fmt/format.h>

#include <stdexcept>

#include "tools/assetgen/LevelFiles.h"

namespace assetgen {
namespace {

// The level rows live in one file per level (LevelFiles); a broken table stops the generator
// with the level and entry at fault, so no half-read career is ever written.
std::vector<LevelRow> BuildLevels() {
    // Load signals failure through its return value and fills in the error text. The exception
    // carries that text out through GameContent, so Records is reached only after a successful
    // load.
    LevelTable table;
    std::string error;
    if (!LevelTable::Load(GameLevelsFolder(), table, error)) throw std::runtime_error(error);
    return table.Records();
}

using PP = PaintPattern;

// The accent repeats the main colour, so code that reads it for a solid finish gets the same
// colour and not the black of a default Rgb.
PaintStyle Solid(Rgb colour) { return {colour, colour, PP::Solid}; }

// Paint1 of each vehicle is its factory finish; the other four are bought in the garage.
// Wheel1 is the stock wheel.
std::vector<VehicleRow> BuildVehicles() {
    // Shared colours for the rows below; changing one here repaints each vehicle and wheel that
    // names it.
    const Rgb black{0x1A1A1A}, white{0xF2F2F2}, grey{0x8C8C8C}, chrome{0xC8CCD0}, gold{0xD4A017};
    const Rgb tyre{0x202020};
    // Only slot 1 differs between vehicles; slots 2 to 5 are the same four wheels for everyone.
    // The lambda captures the colours above by reference, which is fine because it is called only
    // inside this function.
    auto wheels = [&](Rgb stockRim, int stockSpokes) {
        return std::array<WheelStyle, 5>{{
            {stockRim, tyre, stockSpokes},
            {chrome, tyre, 10},
            {black, tyre, 6},
            {gold, tyre, 12},
            {Rgb{0xC0392B}, tyre, 8},
        }};
    };
    using VC = VehicleClass;
    using VB = VehicleBody;
    using HS = HairStyle;
    using HW = Headwear;
    // Rows are filled by position in the field order of VehicleRow, so swapping two neighbouring
    // numbers still compiles. For car1 they read: price 0, upgradePrice 300, speed 120, speedAdd
    // 6, handl 30, handlAdd 2, oil 100, scoreAd 1.0. Keep cars before helicopters and add a row
    // only at the end of its class: moving one changes its item prices and the numbers in its
    // image names. The unlockType text has to equal a key from BuildUnlockKinds, and paints and
    // wheels need five entries each because every slot is turned into an item.
    return {
        {"car1", VC::Car, "City saloon", 0, 300, 120, 6, 30, 2, 100, 1.0, "Coin",
         {"Jack Miller", "Boston", 28,
         {Rgb{0xF2C9A0}, Rgb{0x6B3E1E}, HS::Short, Rgb{0x2E86C1}, HW::None, false, false}},
         {{Solid(Rgb{0x2E86C1}), Solid(Rgb{0xC0392B}), {white, Rgb{0x2E86C1}, PP::Stripes},
           {Rgb{0x27AE60}, black, PP::TwoTone}, {black, Rgb{0xF39C12}, PP::Flames}}},
         wheels(grey, 5), VB::Saloon},
        {"car2", VC::Car, "Sports coupe", 3000, 500, 170, 6, 32, 2, 90, 1.2, "CoinAndWatchAd",
         {"Sofia Rossi", "Milan", 25,
         {Rgb{0xE8B48A}, Rgb{0x2B1B12}, HS::Long, Rgb{0xE74C3C}, HW::None, true, false}},
         {{Solid(Rgb{0xE74C3C}), Solid(Rgb{0xF1C40F}), {black, Rgb{0xE74C3C}, PP::Stripes},
           {white, Rgb{0x1F3A93}, PP::Checker}, {Rgb{0x8E44AD}, Rgb{0xF39C12}, PP::Flames}}},
         wheels(chrome, 10), VB::SportsCoupe},
        {"car3", VC::Car, "Pickup truck", 6000, 700, 140, 5, 28, 2, 120, 1.2, "Coin",
         {"Hank Dawson", "Texas", 41,
         {Rgb{0xE3A97E}, Rgb{0x8A5A2B}, HS::Short, Rgb{0xB03A2E}, HW::Cap, false, true}},
         {{Solid(Rgb{0x7F8C8D}), Solid(Rgb{0x1E8449}), {Rgb{0x935116}, Rgb{0x4D5656}, PP::TwoTone},
           {Rgb{0x6E7F3F}, Rgb{0x3B4A22}, PP::Camo}, {Rgb{0x0E6655}, white, PP::Stripes}}},
         wheels(black, 6), VB::Pickup},
        {"car4", VC::Car, "City bus", 10000, 900, 90, 4, 24, 2, 160, 1.4, "Coin",
         {"Amara Okafor", "Lagos", 36,
         {Rgb{0x8D5524}, Rgb{0x1A1110}, HS::Curly, Rgb{0xF4D03F}, HW::None, false, false}},
         {{Solid(Rgb{0xF4D03F}), {Rgb{0xC0392B}, white, PP::TwoTone}, {Rgb{0x2874A6}, white, PP::Stripes},
           {Rgb{0x27AE60}, Rgb{0xF4D03F}, PP::Stars}, {white, Rgb{0x7D3C98}, PP::Checker}}},
         wheels(grey, 8), VB::Bus},
        {"car5", VC::Car, "Ambulance", 15000, 1200, 150, 5, 30, 2, 130, 1.5, "CoinAndWatchAd",
         {"Dr. Lena Weber", "Hamburg", 33,
         {Rgb{0xF5D0B0}, Rgb{0xE5C07B}, HS::Ponytail, Rgb{0xF2F2F2}, HW::None, true, false}},
         {{{white, Rgb{0xE74C3C}, PP::Stripes}, {Rgb{0xF4D03F}, Rgb{0x27AE60}, PP::Checker},
           {white, Rgb{0x2E86C1}, PP::Stripes}, {Rgb{0xEC7063}, white, PP::TwoTone},
           {Rgb{0xD5DBDB}, Rgb{0xE67E22}, PP::Checker}}},
         wheels(grey, 6), VB::Ambulance},
        {"car6", VC::Car, "Police car", 21000, 1500, 185, 3, 34, 2, 110, 1.6, "Coin",
         {"Mike Chen", "San Francisco", 38,
         {Rgb{0xF0C8A0}, Rgb{0x1A1A1A}, HS::Short, Rgb{0x1F3A93}, HW::Cap, false, false}},
         {{{black, white, PP::TwoTone}, {Rgb{0x1F3A93}, white, PP::Stripes},
           {white, Rgb{0x1F3A93}, PP::Checker}, {Rgb{0x424949}, Rgb{0xF4D03F}, PP::Stripes},
           {Rgb{0x154360}, Rgb{0xE74C3C}, PP::Flames}}},
         wheels(chrome, 5), VB::PoliceCar},
        {"car7", VC::Car, "Off-roader", 28000, 1800, 150, 6, 36, 3, 150, 1.8, "Coin",
         {"Kai Nakamura", "Osaka", 30,
         {Rgb{0xF1C8A0}, Rgb{0x141414}, HS::Spiky, Rgb{0xE67E22}, HW::None, false, false}},
         {{Solid(Rgb{0x6E7F3F}), {Rgb{0xB9770E}, Rgb{0x6E2C00}, PP::Camo}, {Rgb{0xE67E22}, black, PP::Stripes},
           {Rgb{0x5D6D7E}, Rgb{0x212F3D}, PP::Camo}, {Rgb{0xF7F9F9}, Rgb{0xC0392B}, PP::Flames}}},
         wheels(black, 6), VB::OffRoader},
        {"car8", VC::Car, "Fire truck", 36000, 2200, 110, 5, 26, 3, 180, 2.0, "Coin",
         {"Rosa Alvarez", "Madrid", 45,
         {Rgb{0xD9A066}, Rgb{0x3B2414}, HS::Bun, Rgb{0xC0392B}, HW::Helmet, false, false}},
         {{{Rgb{0xC0392B}, white, PP::Stripes}, {Rgb{0xF4D03F}, Rgb{0xC0392B}, PP::Checker},
           {Rgb{0xE74C3C}, gold, PP::Flames}, {Rgb{0x922B21}, chrome, PP::TwoTone},
           {Rgb{0xD35400}, white, PP::Stripes}}},
         wheels(chrome, 10), VB::FireTruck},

        {"plane1", VC::Helicopter, "Trainer helicopter", 0, 400, 14, 1, 30, 2, 100, 1.0, "Coin",
         {"Emma Clarke", "Leeds", 27,
         {Rgb{0xF8D5B8}, Rgb{0xB5541C}, HS::Ponytail, Rgb{0xF39C12}, HW::Headset, false, false}},
         {{Solid(Rgb{0xF39C12}), Solid(Rgb{0x2E86C1}), {white, Rgb{0xF39C12}, PP::Stripes},
           {Rgb{0x1ABC9C}, white, PP::TwoTone}, {black, Rgb{0xE74C3C}, PP::Flames}}},
         wheels(grey, 5), VB::TrainerHeli},
        {"plane2", VC::Helicopter, "News helicopter", 5000, 700, 16, 1, 31, 2, 110, 1.2, "CoinAndWatchAd",
         {"Noah Fischer", "Zurich", 32,
         {Rgb{0xF3CDAA}, Rgb{0xD9B26F}, HS::Short, Rgb{0x2874A6}, HW::Headset, true, false}},
         {{{Rgb{0x2874A6}, white, PP::Stripes}, {Rgb{0xE74C3C}, white, PP::TwoTone}, {black, gold, PP::Stripes},
           {Rgb{0x17A589}, Rgb{0xF4D03F}, PP::Stars}, {white, Rgb{0x8E44AD}, PP::Checker}}},
         wheels(chrome, 6), VB::NewsHeli},
        {"plane3", VC::Helicopter, "Police helicopter", 9000, 1000, 19, 1, 33, 2, 120, 1.3, "Coin",
         {"Omar Haddad", "Dubai", 40,
         {Rgb{0xC68B59}, Rgb{0x1C1410}, HS::Short, Rgb{0x1F3A93}, HW::Headset, false, true}},
         {{{Rgb{0x1F3A93}, white, PP::TwoTone}, {black, Rgb{0xF4D03F}, PP::Stripes}, {white, Rgb{0x1F3A93}, PP::Checker},
           Solid(Rgb{0x424949}), {Rgb{0x154360}, Rgb{0xE74C3C}, PP::Flames}}},
         wheels(black, 6), VB::PoliceHeli},
        {"plane4", VC::Helicopter, "Air ambulance", 14000, 1300, 20, 1, 32, 2, 130, 1.5, "Coin",
         {"Dr. Priya Nair", "Mumbai", 35,
         {Rgb{0xB07445}, Rgb{0x140D0A}, HS::Long, Rgb{0xF2F2F2}, HW::Headset, false, false}},
         {{{Rgb{0xE74C3C}, white, PP::TwoTone}, {white, Rgb{0xE74C3C}, PP::Stripes}, {Rgb{0xF4D03F}, Rgb{0x27AE60}, PP::Checker},
           {Rgb{0x2E86C1}, white, PP::Stripes}, {Rgb{0xF5B7B1}, white, PP::Stars}}},
         wheels(grey, 5), VB::MedicalHeli},
        {"plane5", VC::Helicopter, "Firefighting helicopter", 20000, 1700, 18, 1, 30, 2, 150, 1.6, "Coin",
         {"Liam O'Brien", "Dublin", 44,
         {Rgb{0xF5CFB4}, Rgb{0xC2571A}, HS::Short, Rgb{0xC0392B}, HW::Helmet, false, true}},
         {{{Rgb{0xC0392B}, white, PP::Stripes}, {Rgb{0xF4D03F}, Rgb{0xC0392B}, PP::TwoTone}, {Rgb{0xE67E22}, black, PP::Flames},
           {Rgb{0x922B21}, gold, PP::Checker}, {black, Rgb{0xE74C3C}, PP::Flames}}},
         wheels(black, 8), VB::FireHeli},
        {"plane6", VC::Helicopter, "Mountain rescue helicopter", 27000, 2100, 22, 1, 34, 2, 140, 1.7, "CoinAndWatchAd",
         {"Ingrid Larsen", "Bergen", 39,
         {Rgb{0xF7D9C4}, Rgb{0xF0DFA8}, HS::Ponytail, Rgb{0xF4D03F}, HW::Helmet, false, false}},
         {{{Rgb{0xF4D03F}, Rgb{0xC0392B}, PP::TwoTone}, Solid(Rgb{0xE74C3C}), {white, Rgb{0xE67E22}, PP::Stripes},
           {Rgb{0x6E7F3F}, Rgb{0x3B4A22}, PP::Camo}, {Rgb{0x2E4053}, Rgb{0xF4D03F}, PP::Stars}}},
         wheels(chrome, 6), VB::RescueHeli},
        {"plane7", VC::Helicopter, "Heavy-lift helicopter", 35000, 2600, 17, 1, 28, 3, 180, 1.8, "Coin",
         {"Viktor Petrov", "Kazan", 50,
         {Rgb{0xE9BE9C}, Rgb{0x9A9A9A}, HS::Bald, Rgb{0x6E7F3F}, HW::Headset, false, true}},
         {{Solid(Rgb{0x7F8C8D}), {Rgb{0x6E7F3F}, Rgb{0x3B4A22}, PP::Camo}, {Rgb{0xF39C12}, black, PP::Stripes},
           {Rgb{0x5D6D7E}, Rgb{0x212F3D}, PP::Camo}, {white, Rgb{0x2874A6}, PP::TwoTone}}},
         wheels(grey, 10), VB::HeavyLiftHeli},
        {"plane8", VC::Helicopter, "Twin-rotor transport", 45000, 3200, 26, 1, 35, 3, 200, 2.0, "Coin",
         {"Grace Kim", "Seoul", 34,
         {Rgb{0xF2CFAE}, Rgb{0x1A1A1A}, HS::Bob, Rgb{0x8E44AD}, HW::Headset, false, false}},
         {{{Rgb{0x212F3D}, gold, PP::Stripes}, {white, Rgb{0x212F3D}, PP::TwoTone}, {Rgb{0x8E44AD}, Rgb{0xF4D03F}, PP::Stars},
           {Rgb{0xC0392B}, black, PP::Flames}, {gold, black, PP::Checker}}},
         wheels(gold, 12), VB::TandemHeli},
    };
}

// Item prices rise with the slot and with the vehicle's place in its class.
int ItemPrice(ItemKind kind, int slot, int tier) {
    // Slot 1 comes with the vehicle, so it costs nothing whatever the tier.
    if (slot == 1) return 0;
    // The tier counts from 0 within a class, and wheels start dearer and climb faster than paints.
    // Paint slot 3 on the third car (tier 2) costs 2 * (250 + 100) = 700; wheel slot 5 on the
    // eighth (tier 7) costs 4 * (300 + 420) = 2880.
    const int step = kind == ItemKind::Paint ? 250 + 50 * tier : 300 + 60 * tier;
    return (slot - 1) * step;
}

// Expands each vehicle into ten items, paints 1 to 5 and then wheels 1 to 5, so the 16 vehicles
// give 160 rows in vehicle order.
std::vector<ItemRow> BuildItems(const std::vector<VehicleRow>& vehicles) {
    std::vector<ItemRow> items;
    // Each class has its own counter, so plane1 is priced at tier 0 like car1 although it is the
    // ninth row.
    int carTier = 0, planeTier = 0;
    for (const VehicleRow& v : vehicles) {
        // Only the chosen branch of the conditional is evaluated, so just the counter of this
        // vehicle's class advances. The increment comes after the read, which makes the first tier
        // 0.
        const int tier = v.vehicleClass == VehicleClass::Car ? carTier++ : planeTier++;
        for (ItemKind kind : {ItemKind::Paint, ItemKind::Wheel}) {
            for (int slot = 1; slot <= 5; ++slot) {
                ItemRow item;
                // This key also names the texture and the icon below, so car1's first paint uses
                // car1_Paint1 in all three places. Changing the key format renames the generated
                // pictures too.
                item.key = ContentTables::ItemKey(v.key, kind, slot);
                item.vehicleKey = v.key;
                item.kind = kind;
                item.slot = slot;
                // Has to agree with ItemPrice, which gives price 0 to this same slot.
                item.owned = slot == 1;
                item.price = ItemPrice(kind, slot, tier);
                item.resouce = item.key;
                // Holds the path without the "Icon/" prefix, which the icon painter adds when it
                // builds its job.
                item.icon = "ItemIcons/" + item.key;
                if (kind == ItemKind::Paint) {
                    // Slots count from 1 and the array from 0. The wheel field keeps its defaults
                    // for a paint item, so readers must check kind before using either style.
                    item.paint = v.paints[slot - 1];
                    item.colour = item.paint.colour;
                } else {
                    item.wheel = v.wheels[slot - 1];
                    // A wheel is represented by its rim colour, since the tyre colour is the same
                    // on all of them.
                    item.colour = item.wheel.rim;
                }
                // The item is declared afresh on each pass, so moving it out leaves nothing stale
                // for the next one.
                items.push_back(std::move(item));
            }
        }
    }
    return items;
}

// Event names: "星星" (stars), "汽车" (crushable cars), and the names set on stunt triggers and
// breakable road objects in the level templates.
std::vector<StuntRow> BuildStunts() {
    // Columns are number, event name, display name, triggers needed and score. Several stunts may
    // count the same event with different thresholds: stunts 1 and 2 both count "星星", needing 1
    // and 3. Numbers go from 12 to 14, so find a stunt by its number or key and not by its
    // position in the list.
    return {
        {1, "星星", "Star Collector", 1, 50},
        {2, "星星", "Star Chain", 3, 200},
        {3, "汽车", "Car Crusher", 1, 100},
        {4, "汽车", "Monster Crush", 3, 400},
        {5, "Ramp", "Big Jump", 1, 150},
        {6, "Ramp", "Double Jump", 2, 300},
        {7, "FireRing", "Ring of Fire", 1, 250},
        {8, "Cone", "Cone Slalom", 5, 150},
        {9, "Barrel", "Barrel Bash", 3, 120},
        {10, "Box", "Box Smash", 4, 160},
        {11, "Fence", "Fence Breaker", 3, 180},
        {12, "Loop", "Loop the Loop", 1, 500},
        {14, "SkyRing", "Sky Rings", 3, 350},
    };
}

// The key is what a vehicle's unlockType refers to; renaming one here means changing the vehicle
// rows as well.
std::vector<UnlockKindRow> BuildUnlockKinds() {
    return {{"Coin", "Coin"}, {"WatchAd", "WatchAd"}, {"CoinAndWatchAd", "CoinAndWatchAd"}, {"Gift", "Gift"}};
}

}  // namespace

// Numbers are not padded, so 7 gives "level7" and keys sorted as text put level10 before level2.
std::string ContentTables::LevelKey(int number) { return fmt::format("level{}", number); }
std::string ContentTables::StuntKey(int number) { return fmt::format("stunt{}", number); }

// For "car3", Wheel and 2 the result is "car3_Wheel2". The slot is written as given, without a
// range check, so callers pass 1 to 5.
std::string ContentTables::ItemKey(const std::string& vehicleKey, ItemKind kind, int slot) {
    return fmt::format("{}_{}{}", vehicleKey, kind == ItemKind::Paint ? "Paint" : "Wheel", slot);
}

std::string ContentTables::ShowroomModelName(const std::string& vehicleKey) { return "Show_" + vehicleKey; }
// Takes the zero-based table position and counts from 1 with two digits: index 0 gives
// "Drivers/Driver01" and index 8, plane1, gives "Drivers/Driver09".
std::string ContentTables::DriverHeadImage(int vehicleIndex) { return fmt::format("Drivers/Driver{:02}", vehicleIndex + 1); }
std::string ContentTables::FullUpgradeKey(const std::string& vehicleKey) { return vehicleKey + "_FullUpgrade"; }
// Also shifts the index to count from 1, but without padding, so plane1 is "9" here and "09" in
// its driver image.
std::string ContentTables::VehicleIconName(int vehicleIndex) { return fmt::format("{}", vehicleIndex + 1); }

const ContentTables& GameContent() {
    // The language runs this initialiser once, even with several threads calling at the same time.
    // If a builder throws, the static stays unset and the next call tries again. The returned
    // reference stays valid until static objects are destroyed at exit.
    static const ContentTables tables = [] {
        ContentTables t;
        // Positional again: money 2000, nowlevel 1, unlockStarsNumber 120, then the starting car
        // and helicopter. Both keys must exist in the vehicle table, where these two rows have
        // price 0.
        t.player = PlayerStart{2000, 1, 120, "car1", "plane1"};
        t.levels = BuildLevels();
        t.vehicles = BuildVehicles();
        // Reads the vehicles filled in on the line above; run earlier, it would see an empty list
        // and return no items.
        t.items = BuildItems(t.vehicles);
        t.stunts = BuildStunts();
        t.unlockKinds = BuildUnlockKinds();
        return t;
    }();
    return tables;
}

}  // namespace assetgen
