// Every picture the records name, and the names the game's scenes and components use for
// sounds and UI pictures, exist among the generated files.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/assetgen/GeneratedFolder.h"

using assetgentest::GeneratedFolder;

namespace {

// The fatal assertion leaves only this helper, not the calling test, so one missing picture is
// reported and the caller goes on to the next. It also keeps the null entry from being read on the
// line after.
void ExpectPicture(const std::string& path, const std::string& kind, const std::string& why) {
    const auto* e = GeneratedFolder::Find(path);
    ASSERT_NE(e, nullptr) << path << " (" << why << ") was not generated";
    EXPECT_EQ(e->kind, kind) << path;
}

}  // namespace

TEST(ContentNames, EveryPictureNamedByTheRecordsIsGenerated) {
    const auto& records = GeneratedFolder::Records();
    // Fatal, because the loop below reads this array and has nothing to walk through without it.
    ASSERT_TRUE(records.contains("records")) << "gde_data.json missing";
    int items = 0, vehicles = 0;
    for (const auto& r : records["records"]) {
        // Absent fields fall back to a default instead of throwing. An absent picture name then
        // leaves just the folder, such as "Icon/", as the path to look up.
        const std::string schema = r.value("schema", "");
        const auto& f = r["fields"];
        // Adds the record's key to any failure inside the loop, since the path alone does not tell
        // which record asked for it.
        SCOPED_TRACE(r.value("key", ""));
        if (schema == "Item") {
            // The field name is spelled this way in the lookup and must match the key in the data;
            // a corrected spelling here would find nothing.
            ExpectPicture("CarTex/" + f.value("resouce", ""), "texture", "resouce");
            ExpectPicture("Icon/" + f.value("icon", ""), "sprite", "icon");
            ++items;
        } else if (schema == "Car") {
            ExpectPicture("Icon/" + f.value("headimage", ""), "sprite", "headimage");
            // The icon files count from one and the records from zero: Index 0 needs
            // "Icon/CarIcons/1" and Index 15 needs "Icon/CarIcons/16". A record without an Index
            // asks for "Icon/CarIcons/0".
            ExpectPicture("Icon/CarIcons/" + std::to_string(f.value("Index", -1) + 1), "sprite", "Index + 1");
            ++vehicles;
        }
    }
    // Exact counts make sure the loop really met the records; with a renamed schema it would check
    // nothing and still pass. Adding or removing an item or car means changing these numbers.
    EXPECT_EQ(items, 160);
    EXPECT_EQ(vehicles, 16);
    ExpectPicture("Icon/Installed", "sprite", "board icon");
}

TEST(ContentNames, SoundsTheGamePlaysByNameExist) {
    // The flag is compared in both directions: a one-shot sound marked as looping fails just like
    // a loop that is not marked.
    const std::vector<std::pair<std::string, bool>> sounds = {
        // name, loops
        {"Menu_Click01", false}, {"Buy", false},          {"upgrade", false},      {"Paint", false},
        {"WheelUpdate", false},  {"LevelComplete", false}, {"TimeOut", false},      {"Fail", false},
        {"GetReward", false},    {"Checkpoint", false},    {"ShowStar1", false},    {"ShowStar2", false},
        {"ShowStar3", false},    {"missioncomcomplete", false}, {"Cheer", false},   {"Explo", false},
        {"Explo_Small", false},  {"Eat_Start", false},     {"Smash_Wood", false},   {"BodyHit", false},
        {"Crash", false},        {"Horn4", false},         {"Ride", false},         {"Help_Female1", false},
        {"Help_Male1", false},   {"Help_Male2", false},    {"QEMOUIShow", false},   {"QEMOUIHide", false},
        {"Toggle", false},       {"Pop", false},           {"Coin", false},         {"CountdownBeep", false},
        {"CountdownGo", false},  {"Splash", false},
        {"EngineIdle", true},    {"EngineRev", true},      {"HelicopterRotor", true}, {"Siren", true},
        {"Skid", true},          {"Steam_Loop", true},     {"Fire_Loop", true},     {"CrowdLoopBig", true},
        {"MusicMenu", true},     {"MusicLevel", true},     {"MusicGift", true},
    };
    for (const auto& [name, loops] : sounds) {
        const auto* e = GeneratedFolder::Find("Sounds/" + name);
        // Here the fatal assertion sits in the test body, so the first missing sound ends the test
        // and later names are not checked.
        ASSERT_NE(e, nullptr) << "Sounds/" << name;
        EXPECT_EQ(e->loop, loops) << name;
    }
}

TEST(ContentNames, UiAndWorldPicturesExist) {
    const std::vector<std::string> sprites = {
        "ButtonGreen", "ButtonBlue", "ButtonOrange", "ButtonRed", "ButtonYellow", "ButtonPurple", "ButtonGrey",
        "ButtonWhite", "Panel", "PanelDark", "PanelBlue", "PanelHeader", "Knob", "JoystickBase", "JoystickThumb",
        "ArrowLeft", "ArrowRight", "ArrowUp", "ArrowDown", "PedalGas", "PedalBrake", "Handbrake", "StarFilled",
        "StarEmpty", "Coin", "FuelCan", "Lock", "Check", "Close", "Settings", "SoundOn", "SoundOff", "MusicOn",
        "MusicOff", "Pause", "Play", "Home", "Retry", "Next", "Back", "RedDot", "ProgressBackground", "ProgressFill",
        "White", "LogoStudio", "LogoGame", "MiniMapFrame", "MiniMapPlayer", "GuideArrow", "SliderBackground",
        "SliderFill", "Dropdown", "DropdownArrow", "InputField", "ScrollbarBackground", "ScrollbarHandle"};
    // Each name is looked up without an extension and must be of kind "sprite"; the world pictures
    // below must be "texture", so a picture generated as the wrong kind fails even though it
    // exists.
    for (const std::string& s : sprites) ExpectPicture("UI/" + s, "sprite", "UI sprite");
    for (const char* t : {"ParkZone", "Road", "Grass", "Pavement", "Kerb", "BuildingWindows", "Water", "Fire",
                                 "Smoke", "Sky"})
        ExpectPicture("Textures/" + std::string(t), "texture", "world texture");
    // Stretchable widgets come with their borders.
    for (const char* s : {"ButtonGreen", "Panel", "ProgressBackground", "ProgressFill", "SliderBackground"})
        EXPECT_NE(GeneratedFolder::Find("UI/" + std::string(s) + ".sprite"), nullptr) << s;
    // The pointer is read directly below, so a missing entry has to stop the test first. The size
    // is fixed at 4 by 4 pixels.
    const auto* white = GeneratedFolder::Find("UI/White");
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->width, 4);
    EXPECT_EQ(white->height, 4);
}
