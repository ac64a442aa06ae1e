// The level files: the game's own table is whole and builds, and a table with a fault in any one
// entry is rejected with the level and the entry named, writing nothing at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tests/support/TempDir.h"
#include "tools/assetgen/LevelFiles.h"
#include "tools/prefabgen/LevelSheet.h"
#include "tools/prefabgen/LevelWriter.h"
#include "tools/prefabgen/TownMap.h"

using namespace prefabgen;
using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A sound level in the town: a record, two pieces, four steps.
const char* kSound = R"({
  "record": {"number": 5, "mission": "Park", "time": 100, "stars": [15, 35, 60], "money": 140, "itemmoney": 2.5,
             "weather": 1, "text": "Park by the shop."},
  "world": {"town": true, "pieces": [
    {"piece": "Paving", "at": "ParkingLot", "centre": [0, 0, 0], "size": [20, 20]},
    {"piece": "Cones", "at": "ParkingLot", "first": [0, 0, 5], "step": [2, 0, 0], "count": 3}]},
  "steps": [
    {"step": "SetCarPosition", "at": "CentralSquare", "fields": {"nodeName": "Start", "isCar": true}},
    {"step": "ChangeDrive", "fields": {"nodeName": "Take the wheel", "changeDriveType": "car"}},
    {"step": "ParkCar", "at": "ParkingLot", "fields": {"nodeName": "Park"}},
    {"step": "Success", "fields": {"nodeName": "Parked"}}]})";

// Binary mode writes the bytes as given, so line ends are the same on every platform. The stream
// is a temporary that closes at the end of the statement, so the file is complete before anything
// loads it. The folder must already exist, as a stream does not make one.
void WriteText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Changes the first match only, so `from` has to be long enough to pick the right entry: `"at":
// "ParkingLot", "fields"` hits the ParkCar step, because in the pieces the place is followed by
// "centre" or "first". When `from` is not found the test is marked as failed but the text comes
// back unchanged, so the caller still runs.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Counts regular files at any depth and leaves out the folders themselves. A root that does not
// exist counts as 0, which has to be asked first because the directory iterator throws on a
// missing path.
size_t FilesUnder(const fs::path& root) {
    size_t n = 0;
    if (fs::exists(root))
        for (const auto& e : fs::recursive_directory_iterator(root)) n += e.is_regular_file();
    return n;
}

// Loads and writes a folder holding `text` as `file` beside a sound free ride.
bool LoadAndWrite(const testsupport::TempDir& dir, const std::string& file, const std::string& text,
                  std::string& error) {
    // No error when the folder is already there, so a test may call this twice on one TempDir. The
    // second call then overwrites the level files of the first.
    fs::create_directories(dir / "levels");
    // This level has no record and no town. It is sound by itself, so when `text` is faulty an
    // empty output folder also shows that a good neighbour was held back.
    WriteText(dir / "levels" / "LevelFreeCar.json",
              R"({"world": {"town": false, "pieces": [{"piece": "Ground", "size": 100}]},
                  "steps": [{"step": "Success", "fields": {"nodeName": "Ride on"}}]})");
    WriteText(dir / "levels" / file, text);
    assetgen::LevelTable table;
    // A fault can come from reading the table or from building it. Both leave through the same
    // `error`, so the callers need not know which stage refused the level.
    if (!assetgen::LevelTable::Load((dir / "levels").string(), table, error)) return false;
    return LevelWriter::WriteAll(table, LevelWriter::GameStepTemplates(), assetgen::OutputFolder(dir / "out"), error);
}

}  // namespace

TEST(LevelTableTest, ASoundTableWritesEveryTemplateWithItsStepsPlacedAtTheirPlaces) {
    testsupport::TempDir dir("level-table");
    std::string error;
    // The assertion stops the test here, since everything below reads the file this call writes.
    ASSERT_TRUE(LoadAndWrite(dir, "Level5.json", kSound, error)) << error;
    // One file for Level5 and one for the free ride beside it.
    EXPECT_EQ(FilesUnder(dir / "out"), 2u);
    std::ifstream in(dir / "out" / "Level" / "Level5.json");
    const json level = json::parse(in);
    const json& list = level["components"][0]["fields"]["nodeList"];
    // Fixes the size before the list is indexed: `list` is const, and reading past the end of a
    // const JSON array is undefined.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]["prefab"], "Level/Steps/SetCarPosition");
    // Entry 1 is the field after nodeName, in the order the level file gives them. Values are
    // stored as text whatever their type, so the JSON `true` comes out as "True" beside its type
    // name.
    EXPECT_EQ(list[0]["exData"][1], (json{{"Name", "isCar"}, {"type", "System.Boolean"}, {"value", "True"}}));
    // The file only says "car". The type name comes from the step's own field, so a string in the
    // level file can become an enum value.
    EXPECT_EQ(list[1]["exData"][1]["type"], "DriveType");
    const TownMap town = TownMap::Default();  // the place is held by the map, so the map must outlive it
    const TownPlace* lot = town.FindPlace("ParkingLot");
    ASSERT_TRUE(lot);
    // The ParkCar step gives no position of its own, so it stands exactly on the place it names.
    EXPECT_EQ(list[2]["position"], (json{lot->position.x, lot->position.y, lot->position.z}));
    EXPECT_EQ(list[2]["angle"], (json{0, lot->yaw, 0})) << "a step takes its place's heading";
    EXPECT_EQ(LevelWriter::UnresolvedReference(level), "");
}

// A group step with children one deeper: the children take the mission base's own fields
// (completing the parent, where to jump) with the types the steps read them as, and a child's
// position stays its offset from the group.
TEST(LevelTableTest, GroupedStepsCarryTheBaseFieldsAndTheirDepth) {
    testsupport::TempDir dir("level-table");
    std::string error;
    // One step is swapped for three, so the list grows from four to six: 0 SetCarPosition, 1
    // ChangeDrive, 2 the group, 3 and 4 its children, 5 Success. The indices below depend on this
    // order.
    const std::string text = Replaced(kSound, R"({"step": "ParkCar", "at": "ParkingLot", "fields": {"nodeName": "Park"}},)",
        R"({"step": "StepGroup", "at": "ParkingLot", "fields": {"nodeName": "Both", "isParallel": true}},
           {"step": "ParkCar", "depth": 1, "position": [0, 0, 5], "fields": {"nodeName": "One", "jumpType": "JUMP", "JumpTo": 99}},
           {"step": "ParkCar", "depth": 1, "position": [0, 0, -5], "fields": {"nodeName": "Two", "isCompleteParent": true}},)");
    ASSERT_TRUE(LoadAndWrite(dir, "Level5.json", text, error)) << error;
    std::ifstream in(dir / "out" / "Level" / "Level5.json");
    const json list = json::parse(in)["components"][0]["fields"]["nodeList"];
    ASSERT_EQ(list.size(), 6u);
    // The group gives no depth in the file, and a step without one is at depth 0.
    EXPECT_EQ(list[2]["depth"], 0);
    EXPECT_EQ(list[2]["exData"][1], (json{{"Name", "isParallel"}, {"type", "System.Boolean"}, {"value", "True"}}));
    EXPECT_EQ(list[3]["depth"], 1);
    // The child names no place, so its offset is written as it stands. Adding ParkingLot's
    // position here would count the place twice once the child is put under its group.
    EXPECT_EQ(list[3]["position"], (json{0, 0, 5}));
    // The plus sign is how .NET names a type nested in another, here JumpType inside MissionNode.
    EXPECT_EQ(list[3]["exData"][1], (json{{"Name", "jumpType"}, {"type", "MissionNode+JumpType"}, {"value", "JUMP"}}));
    // A whole number is stored as text too: 99 becomes "99" with the type System.Int32.
    EXPECT_EQ(list[3]["exData"][2], (json{{"Name", "JumpTo"}, {"type", "System.Int32"}, {"value", "99"}}));
    EXPECT_EQ(list[4]["exData"][1], (json{{"Name", "isCompleteParent"}, {"type", "System.Boolean"}, {"value", "True"}}));
    // A base field of the wrong type is refused like any other.
    const std::string bad = Replaced(text, R"("JumpTo": 99)", R"("JumpTo": "last")");
    // The same folder is used again, so the output of the first, good run is still there. That is
    // why this part looks at the result and the message and does not count files.
    EXPECT_FALSE(LoadAndWrite(dir, "Level5.json", bad, error));
    EXPECT_NE(error.find("field 'JumpTo' needs a whole number"), std::string::npos) << error;

}

// Each case changes one thing in the sound level, or its file name, so the message can only be
// about that change. Both halves matter to whoever edits a level: what is wrong, and in which
// level and entry.
TEST(LevelTableTest, AFaultInAnyEntryRejectsTheTableNamingTheLevelAndEntryAndWritesNothing) {
    struct Case {
        const char* what;
        std::string file, text;
        std::string expected;  // every part must appear in the error
        std::string entry;
    };
    // Steps and pieces are counted from 1 in the messages: ParkCar is the third step, so its
    // faults read "step 3", and Cones is "world piece 2". Faults outside those lists name the
    // level instead. The Level6 case keeps the text sound and changes the file name only, so the
    // record's number 5 no longer agrees with it.
    const Case cases[] = {
        {"unknown place in a step", "Level5.json", Replaced(kSound, R"("at": "ParkingLot", "fields")", R"("at": "Nowhere", "fields")"),
         "unknown place 'Nowhere'", "step 3 (ParkCar)"},
        {"unknown place in a piece", "Level5.json", Replaced(kSound, R"("piece": "Paving", "at": "ParkingLot")", R"("piece": "Paving", "at": "Moon")"),
         "unknown place 'Moon'", "world piece 1 (Paving)"},
        {"unknown step template", "Level5.json", Replaced(kSound, R"("step": "ParkCar")", R"("step": "ParkBoat")"),
         "unknown step template 'ParkBoat'", "step 3 (ParkBoat)"},
        {"a step template outside the folder", "Level5.json", Replaced(kSound, R"("step": "ParkCar")", R"("step": "../Steps/ParkCar")"),
         "unknown step template", "step 3"},
        {"unknown step field", "Level5.json", Replaced(kSound, R"("nodeName": "Park")", R"("nodeName": "Park", "colour": "red")"),
         "unknown field 'colour'", "step 3 (ParkCar)"},
        {"a field of the wrong type", "Level5.json", Replaced(kSound, R"("isCar": true)", R"("isCar": "yes")"),
         "field 'isCar' needs true or false", "step 1 (SetCarPosition)"},
        {"unknown key in a step", "Level5.json", Replaced(kSound, R"("step": "Success",)", R"("step": "Success", "delay": 3,)"),
         "unknown field 'delay'", "step 4 (Success)"},
        {"unknown piece", "Level5.json", Replaced(kSound, R"("piece": "Cones")", R"("piece": "Volcano")"),
         "unknown piece 'Volcano'", "world piece 2 (Volcano)"},
        {"a malformed piece value", "Level5.json", Replaced(kSound, R"("size": [20, 20])", R"("size": 20)"),
         "'size' is not two numbers", "world piece 1 (Paving)"},
        {"unknown record field", "Level5.json", Replaced(kSound, R"("money": 140)", R"("money": 140, "gems": 3)"),
         "record.gems: unknown field", "level Level5"},
        {"unknown mission kind", "Level5.json", Replaced(kSound, R"("mission": "Park")", R"("mission": "Sail")"),
         "unknown mission kind 'Sail'", "level Level5"},
        {"a number that is not the file's", "Level6.json", kSound, "does not match the file name", "level Level6"},
        {"unknown top-level entry", "Level5.json", Replaced(kSound, R"("record")", R"("tips": [], "record")"),
         "tips: unknown entry", "level Level5"},
        {"a file that does not parse", "Level5.json", Replaced(kSound, "\"Parked\"}}]}", "\"Parked\"}}"), "not a JSON object", "level Level5"},
        {"a file name that is not a template name", "Level 5.json", kSound, "letters and digits", "level Level 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for every case, so files left by one cannot change the count or the table
        // of the next.
        testsupport::TempDir dir("level-table");
        std::string error;
        EXPECT_FALSE(LoadAndWrite(dir, c.file, c.text, error));
        // The fault and the entry are searched for separately, so the wording between them may
        // change without breaking the cases.
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_NE(error.find(c.entry), std::string::npos) << error;
        // Zero also covers the sound free ride in the same folder: one bad level stops the whole
        // table, not just its own file.
        EXPECT_EQ(FilesUnder(dir / "out"), 0u) << "nothing is written for a rejected table";
    }
}

TEST(LevelTableTest, AReferenceToANodeTheTemplateLacksIsFound) {
    // In nlohmann's brace lists, a list made only of pairs that begin with a string becomes an
    // object, and other lists become arrays. This gives a root L with the children A and B, each
    // with one component that holds a reference.
    const json root = {{"name", "L"},
                       {"children", {{{"name", "A"}, {"components", {{{"type", "X"}, {"fields", {{"to", {{"ref", "L/A"}}}}}}}}},
                                     {{"name", "B"}, {"components", {{{"type", "Y"}, {"fields", {{"to", {{"ref", "L/C"}, {"component", "Y"}}}}}}}}}}}};
    // Paths start at the root's own name. A refers to L/A, which exists, and B to L/C, which does
    // not, so the search must pass over the first reference and return the path of the second.
    EXPECT_EQ(LevelWriter::UnresolvedReference(root), "L/C");
}

// The game's own table: a record for every level from 1 to 40, each template builds with every
// reference set and every step and piece at a place the town has.
TEST(LevelTableTest, TheGamesTableHoldsFortyLevelsAndEveryTemplateBuildsWithItsReferencesSet) {
    const assetgen::LevelTable& table = LevelWriter::GameTable();
    const std::vector<assetgen::LevelRow> rows = table.Records();
    // Must stop the test on a wrong size, as the next line names a number for every row.
    ASSERT_EQ(rows.size(), 40u);
    // Row 0 is level 1 and row 39 is level 40. Together with the size this rules out gaps,
    // duplicates and a wrong order.
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].number, static_cast<int>(i + 1));
    std::set<std::string> templates;
    for (const assetgen::LevelFile& file : table.files) {
        // Files without a template have nothing to build and are passed over. Their records were
        // already checked above.
        if (!file.HasTemplate()) continue;
        SCOPED_TRACE(file.name);
        templates.insert(file.name);
        json level;
        std::string error;
        // A failed build does not stop the loop, so one run reports every broken level by name.
        EXPECT_TRUE(LevelWriter::Build(file, LevelWriter::GameStepTemplates(), level, error)) << error;
        // `level` is not const, so indexing a JSON value that is still null creates the entries on
        // the way. After a failed build that left it null, this line fails as a check and does not
        // crash.
        EXPECT_FALSE(level["components"][0]["fields"]["nodeList"].empty());
    }
    // The loop above passes over a file that has lost its template without a word, so these names
    // are asked for outright.
    for (const char* name : {"Level1", "Level2", "Level3", "Level11", "Level16", "LevelFreeCar"})
        EXPECT_TRUE(templates.count(name)) << name;
}

// docs/LEVELS.md is what `prefabgen --level-sheet` makes of the level files today.
TEST(LevelTableTest, TheCommittedLevelSheetIsCurrent) {
    // Read in binary because the comparison is byte for byte: a change of line ends alone makes
    // the sheet differ.
    std::ifstream in(PR_LEVEL_SHEET, std::ios::binary);
    ASSERT_TRUE(in) << PR_LEVEL_SHEET;
    // The extra parentheses around the first iterator are needed. Without them C++ reads the line
    // as the declaration of a function named `committed`.
    const std::string committed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(committed, LevelSheet::Markdown(LevelWriter::GameTable()))
        << "run: prefabgen --level-sheet docs/LEVELS.md";
}

TEST(LevelTableTest, TheLevelSheetListsStartTargetsClockStarsAndWeatherPerLevel) {
    const std::string sheet = LevelSheet::Markdown(LevelWriter::GameTable());
    // A full row, from the number through kind, start, targets, clock and the three star limits to
    // the weather. The rows below are matched only in part, so their other columns may change
    // freely.
    EXPECT_NE(sheet.find("| 1 | Park | car at Level1Street | ParkCar (Level1Street) | 90 | 15 / 35 / 55 | clear morning |"),
              std::string::npos)
        << sheet;
    // Repeated fires are summed up as a count, and a start with no named place is given as the
    // origin.
    EXPECT_NE(sheet.find("| 2 | PutOutFire | helicopter at origin | 2 fires, then the landing pad (origin) | 120 |"), std::string::npos);
    // A grouped step without a place of its own is listed at its group's.
    EXPECT_NE(sheet.find("[HeliFire (FireStation) → HeliFire (FireStation) → HeliFire (FireStation)]"), std::string::npos);
    // A level placing both vehicles names both starts, in order.
    EXPECT_NE(sheet.find("| 36 | Mixed | car at HillRoad, helicopter at HillRoad | "),
              std::string::npos);
    // A level without a record has no number or kind, so the row starts with the file's name and
    // "free ride".
    EXPECT_NE(sheet.find("| LevelFreeCar | free ride | car at FreeRideStart | Checkpoint (FreeRideCheckpoint) |"),
              std::string::npos);
}

// Group steps show their deeper steps in brackets: in turn with arrows, parallel ones with "or";
// a step back at the group's depth closes it.
TEST(LevelTableTest, TheLevelSheetBracketsTheStepsOfAGroup) {
    // Two groups follow each other, each with two children at depth 1. The first has no isParallel
    // and so runs in turn; the second sets it. The second group's own depth of 0 ends the first,
    // and Success ends the second.
    const std::string grouped = Replaced(kSound, R"({"step": "ParkCar", "at": "ParkingLot", "fields": {"nodeName": "Park"}},)",
        R"({"step": "StepGroup", "fields": {"nodeName": "In turn"}},
           {"step": "ParkCar", "at": "ParkingLot", "depth": 1, "fields": {"nodeName": "A"}},
           {"step": "Checkpoint", "at": "Garage", "depth": 1, "fields": {"nodeName": "B", "isCompleteParent": true}},
           {"step": "StepGroup", "fields": {"nodeName": "Either", "isParallel": true}},
           {"step": "ParkCar", "at": "Hospital", "depth": 1, "fields": {"nodeName": "C", "isCompleteParent": true}},
           {"step": "ParkCar", "at": "Harbour", "depth": 1, "fields": {"nodeName": "D", "isCompleteParent": true}},)");
    testsupport::TempDir dir("level-table");
    fs::create_directories(dir / "levels");
    // Only loading is needed here, because the sheet is made from the table and not from built
    // templates. Level5 is therefore alone in the folder.
    WriteText(dir / "levels" / "Level5.json", grouped);
    assetgen::LevelTable table;
    std::string error;
    ASSERT_TRUE(assetgen::LevelTable::Load((dir / "levels").string(), table, error)) << error;
    const std::string sheet = LevelSheet::Markdown(table);
    // The bars at both ends show that this is the whole target column: SetCarPosition, ChangeDrive
    // and Success are left out of it. The two groups are joined by an arrow since they themselves
    // run in turn.
    EXPECT_NE(sheet.find("| [ParkCar (ParkingLot) → Checkpoint (Garage)] → [ParkCar (Hospital) or ParkCar (Harbour)] |"),
              std::string::npos)
        << sheet;
}
