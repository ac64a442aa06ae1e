/*
 * Reads a folder of JSON level files into one table, giving up at the first fault. Load gathers
 * and sorts the paths, checks each file's name and top-level keys, passes its "record" entry to
 * ReadRecord and compares the level number with the file name. Error text is built in layers:
 * ReadRecord names the entry and Load puts the level's name in front. Find and Records only read a
 * table that is already filled.
 */
#include "tools/assetgen/LevelFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace assetgen {
namespace {

using ojson = nlohmann::ordered_json;
namespace fs = std::filesystem;

struct MissionName {
    const char* name;
    LevelMission mission;
};
// Names are compared exactly, capitals included. A mission kind without a row here is refused by
// ReadRecord as unknown.
constexpr MissionName kMissions[] = {
    {"Park", LevelMission::Park},         {"Passengers", LevelMission::Passengers},
    {"Ambulance", LevelMission::Ambulance}, {"Stunts", LevelMission::Stunts},
    {"LandOnPad", LevelMission::LandOnPad}, {"PutOutFire", LevelMission::PutOutFire},
    {"LadderRescue", LevelMission::LadderRescue}, {"HookLoad", LevelMission::HookLoad},
    {"DropGoods", LevelMission::DropGoods}, {"Mixed", LevelMission::Mixed},
};

const std::set<std::string> kTopLevel = {"record", "world", "steps"};
// ReadRecord also demands every one of these, so none is optional. A new field has to be added
// here and read there, or files using it fail.
const std::set<std::string> kRecordFields = {"number", "mission", "time", "stars", "money", "itemmoney", "weather", "text"};

// File names become template paths ("Level/<name>"): letters and digits only.
bool SafeName(const std::string& s) {
    // The lambda takes unsigned char because std::isalnum is undefined for negative values, which
    // plain char can hold.
    return !s.empty() && s.size() <= 64 &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Leaves `out` alone on failure. ReadRecord chains these calls with ||, so `error` names the first
// bad field.
bool Number(const ojson& j, const char* key, double& out, std::string& error) {
    if (!j.contains(key) || !j[key].is_number()) {
        error = std::string("record.") + key + ": missing or not a number";
        return false;
    }
    out = j[key].get<double>();
    return true;
}

}  // namespace

const LevelFile* LevelTable::Find(const std::string& name) const {
    for (const LevelFile& f : files)
        if (f.name == name) return &f;
    return nullptr;
}

// Returns copies. Load lets no number occur twice, so the unstable sort still gives one fixed
// order.
std::vector<LevelRow> LevelTable::Records() const {
    std::vector<LevelRow> rows;
    for (const LevelFile& f : files)
        if (f.record) rows.push_back(*f.record);
    std::sort(rows.begin(), rows.end(), [](const LevelRow& a, const LevelRow& b) { return a.number < b.number; });
    return rows;
}

// Fills `row` step by step, so after a false return it may be half written and must be thrown
// away.
bool LevelTable::ReadRecord(const ojson& j, LevelRow& row, std::string& error) {
    if (!j.is_object()) {
        error = "record: not an object";
        return false;
    }
    // Runs before the fields are read, so a misspelt "tiem" is reported as unknown rather than
    // "time" as missing.
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!kRecordFields.count(it.key())) {
            error = "record." + it.key() + ": unknown field";
            return false;
        }
    double number = 0, money = 0, weather = 0;
    if (!Number(j, "number", number, error) || !Number(j, "time", row.time, error) ||
        !Number(j, "money", money, error) || !Number(j, "itemmoney", row.itemmoney, error) ||
        !Number(j, "weather", weather, error))
        return false;
    // The number is read as a double so that fractions show up: 2.5 casts to 2 and is refused,
    // while 3.0 passes as 3.
    if (number < 1 || number != static_cast<int>(number)) {
        error = "record.number: not a level number";
        return false;
    }
    row.number = static_cast<int>(number);
    // The cast drops any fraction: 150.9 becomes 150.
    row.money = static_cast<int>(money);
    row.weather = static_cast<int>(weather);
    const ojson* stars = j.contains("stars") ? &j["stars"] : nullptr;
    if (!stars || !stars->is_array() || stars->size() != 3 ||
        !std::all_of(stars->begin(), stars->end(), [](const ojson& s) { return s.is_number(); })) {
        error = "record.stars: needs three numbers (seconds left for stars 1, 2, 3)";
        return false;
    }
    row.g1st = (*stars)[0].get<double>();
    row.g2st = (*stars)[1].get<double>();
    row.g3st = (*stars)[2].get<double>();
    // A missing or non-text mission ends in the same error as an unknown one.
    const std::string mission = j.contains("mission") && j["mission"].is_string() ? j["mission"].get<std::string>() : "";
    const auto m = std::find_if(std::begin(kMissions), std::end(kMissions),
                                [&](const MissionName& n) { return mission == n.name; });
    if (m == std::end(kMissions)) {
        error = "record.mission: unknown mission kind '" + mission + "'";
        return false;
    }
    row.mission = m->mission;
    if (!j.contains("text") || !j["text"].is_string()) {
        error = "record.text: missing or not text";
        return false;
    }
    row.mission1 = j["text"].get<std::string>();
    return true;
}

// Use `out` only after a true return: on failure it holds just the files accepted before the
// fault.
bool LevelTable::Load(const std::string& folder, LevelTable& out, std::string& error) {
    out.files.clear();
    std::error_code ec;
    std::vector<fs::path> paths;
    // With `ec` passed in, a failure to open or advance the listing ends the loop and is reported
    // below instead of thrown.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") paths.push_back(it->path());
    if (ec) {
        error = "level folder " + folder + ": " + ec.message();
        return false;
    }
    // Directory order is unspecified; sorting fixes which fault is reported first and how files
    // without a record are ordered.
    std::sort(paths.begin(), paths.end());
    std::set<int> numbers;
    for (const fs::path& p : paths) {
        LevelFile file;
        file.name = p.stem().string();
        auto fail = [&](const std::string& what) {
            error = "level " + file.name + ": " + what;
            return false;
        };
        if (!SafeName(file.name)) return fail("file name must be letters and digits only");
        std::ifstream in(p, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // The last argument turns exceptions off, so bad syntax comes back as a discarded value.
        file.data = ojson::parse(text.str(), nullptr, false);
        if (file.data.is_discarded() || !file.data.is_object()) return fail("not a JSON object");
        for (auto it = file.data.begin(); it != file.data.end(); ++it)
            if (!kTopLevel.count(it.key())) return fail(it.key() + ": unknown entry");
        if (file.data.contains("record")) {
            LevelRow row;
            std::string why;
            if (!ReadRecord(file.data["record"], row, why)) return fail(why);
            // The expected name is LevelKey's text with its first character replaced by "L", which
            // ties the file name to the number inside.
            if (file.name != ContentTables::LevelKey(row.number).replace(0, 1, "L"))
                return fail("record.number: " + std::to_string(row.number) + " does not match the file name");
            if (!numbers.insert(row.number).second) return fail("record.number: used twice");
            file.record = row;
        } else if (!file.HasTemplate()) {
            return fail("neither a record nor a world");
        }
        out.files.push_back(std::move(file));
    }
    // Files without a record get the key 1 << 30 (1073741824) and so follow the numbered levels;
    // the stable sort keeps them in path order.
    std::stable_sort(out.files.begin(), out.files.end(), [](const LevelFile& a, const LevelFile& b) {
        const int na = a.record ? a.record->number : 1 << 30, nb = b.record ? b.record->number : 1 << 30;
        return na < nb;
    });
    return true;
}

std::string GameLevelsFolder() { return PR_LEVELS_DIR; }

}  // namespace assetgen
