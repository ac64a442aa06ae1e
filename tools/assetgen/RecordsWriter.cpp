/*
 * Turns the content tables into one JSON document of starting records and saves it to disk. A
 * helper for each row type fills the fields, and Record wraps them with a key and a schema name.
 * BuildDocument collects the records and WriteFile turns them into text. The JSON type keeps
 * insertion order, so the order of the assignments here is the order in the file. Part of the
 * starting state, such as what is unlocked, is worked out here and not read from the rows.
 */
#include "tools/assetgen/RecordsWriter.h"


#include <cmath>
#include <cstdio>
#include <fstream>

namespace assetgen {
namespace {

using Json = nlohmann::ordered_json;

// Colour channels with three decimals keep the file readable.
Json ColourValue(const Rgb& c) {
    // Scales, rounds and scales back: 0.30196 becomes 301.96, then 302, then 0.302.
    auto round3 = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    return Json::array({round3(c.r()), round3(c.g()), round3(c.b()), 1.0});
}

Json Record(const std::string& key, const std::string& schema, Json fields) {
    Json r;
    r["key"] = key;
    r["schema"] = schema;
    r["fields"] = std::move(fields);
    return r;
}

// Only the money, level, star requirement and chosen vehicles come from the table; the mode flags
// and the star total start at zero.
Json PlayerRecord(const PlayerStart& p) {
    Json f;
    f["money"] = p.money;
    f["nowlevel"] = p.nowlevel;
    f["unlockStarsNumber"] = p.unlockStarsNumber;
    f["FreeMode1"] = 0;
    f["FreeMode2"] = 0;
    f["ModeUnlock"] = 0;
    f["totalStars"] = 0;
    f["nowCar"] = p.nowCar;
    f["nowPlane"] = p.nowPlane;
    return Record("UserData", "UserData", std::move(f));
}

Json LevelRecord(const LevelRow& l) {
    Json f;
    // Level 1 alone starts open. The same field spelling is used in the vehicle and item records,
    // so the three must change together.
    f["isunlcok"] = l.number == 1;
    f["isCompleted"] = false;
    f["nowStars"] = 0;
    f["money"] = l.money;
    f["Time"] = l.time;
    f["g1st"] = l.g1st;
    f["g2st"] = l.g2st;
    f["g3st"] = l.g3st;
    f["itemmoney"] = l.itemmoney;
    f["weather"] = l.weather;
    f["mission1"] = l.mission1;
    return Record(ContentTables::LevelKey(l.number), "LevelData", std::move(f));
}

Json VehicleRecord(const VehicleRow& v, int index, const PlayerStart& p) {
    // The vehicles the player starts with count as owned, so the initial choice is never locked;
    // the rest start locked.
    const bool owned = v.key == p.nowCar || v.key == p.nowPlane;
    Json paints = Json::array(), wheels = Json::array();
    // Slots count from 1 to 5. The lists hold item keys only; the items themselves are separate
    // records.
    for (int slot = 1; slot <= 5; ++slot) {
        paints.push_back(ContentTables::ItemKey(v.key, ItemKind::Paint, slot));
        wheels.push_back(ContentTables::ItemKey(v.key, ItemKind::Wheel, slot));
    }
    const std::string paint1 = ContentTables::ItemKey(v.key, ItemKind::Paint, 1);
    const std::string wheel1 = ContentTables::ItemKey(v.key, ItemKind::Wheel, 1);
    Json f;
    f["isunlcok"] = owned;
    // This is the row's position in the table, which also picks the driver's head image below, so
    // reordering the vehicles changes both.
    f["Index"] = index;
    f["money"] = v.price;
    f["nowLevel"] = 0;
    f["upDateMoney"] = v.upgradePrice;
    f["speed"] = v.speed;
    f["handl"] = v.handl;
    f["speedAdd"] = v.speedAdd;
    f["handlAdd"] = v.handlAdd;
    f["oil"] = v.oil;
    f["scoreAd"] = v.scoreAd;
    f["toshow"] = ContentTables::ShowroomModelName(v.key);
    f["fullUpdatekey"] = ContentTables::FullUpgradeKey(v.key);
    f["playerName"] = v.driver.playerName;
    f["comefrom"] = v.driver.comefrom;
    f["age"] = v.driver.age;
    f["headimage"] = ContentTables::DriverHeadImage(index);
    f["unlockType"] = v.unlockType;
    // The current and temporary choices both start at slot 1, which is also the first entry in
    // each list.
    f["nowpaint"] = paint1;
    f["nowwheel"] = wheel1;
    f["temppaint"] = paint1;
    f["tempwheel"] = wheel1;
    f["paint_list"] = std::move(paints);
    f["wheel_list"] = std::move(wheels);
    return Record(v.key, "Car", std::move(f));
}

Json ItemRecord(const ItemRow& i) {
    Json f;
    f["isunlcok"] = i.owned;
    f["money"] = i.price;
    f["resouce"] = i.resouce;
    f["icon"] = i.icon;
    // Written for every item, whatever its kind.
    f["paintcolor"] = ColourValue(i.colour);
    return Record(i.key, "Item", std::move(f));
}

Json StuntRecord(const StuntRow& s) {
    Json f;
    f["itemName"] = s.itemName;
    f["stuntName"] = s.stuntName;
    f["needTrigger"] = s.needTrigger;
    f["score"] = s.score;
    return Record(ContentTables::StuntKey(s.number), "StuntData", std::move(f));
}

Json UnlockKindRecord(const UnlockKindRow& u) {
    Json f;
    f["TypeName"] = u.typeName;
    return Record(u.key, "UnlockType", std::move(f));
}

}  // namespace

nlohmann::ordered_json RecordsWriter::BuildDocument(const ContentTables& t) {
    Json records = Json::array();
    records.push_back(PlayerRecord(t.player));
    for (const LevelRow& l : t.levels) records.push_back(LevelRecord(l));
    // Counts by index because VehicleRecord stores the position.
    for (size_t i = 0; i < t.vehicles.size(); ++i)
        records.push_back(VehicleRecord(t.vehicles[i], static_cast<int>(i), t.player));
    for (const ItemRow& i : t.items) records.push_back(ItemRecord(i));
    for (const StuntRow& s : t.stunts) records.push_back(StuntRecord(s));
    for (const UnlockKindRow& u : t.unlockKinds) records.push_back(UnlockKindRecord(u));
    Json doc;
    doc["records"] = std::move(records);
    return doc;
}

bool RecordsWriter::WriteFile(const ContentTables& tables, const std::filesystem::path& outDir) {
    // The text is built before the disk is touched, since dump throws on strings that are not
    // valid UTF-8. One tab is used per level.
    const std::string text = BuildDocument(tables).dump(1, '\t') + "\n";
    std::error_code ec;
    // A folder that already exists is not an error.
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot create %s: %s\n", outDir.string().c_str(), ec.message().c_str());
        return false;
    }
    const std::filesystem::path target = outDir / kFileName;
    // Write beside the target and rename, so a reader never sees half a file.
    const std::filesystem::path temp = outDir / (std::string(kFileName) + ".tmp");
    {
        // The inner block closes the file before the rename, which Windows refuses for an open
        // file. Binary mode keeps line ends the same on each platform, and trunc clears a leftover
        // temporary file.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // A failed open, write or flush all leave the stream in a failed state, so this one test
        // covers them.
        if (!out.flush()) {
            std::fprintf(stderr, "assetgen: cannot write %s\n", temp.string().c_str());
            return false;
        }
    }
    // Replaces an existing target. Both paths are in the same folder, so nothing has to move
    // between file systems.
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::fprintf(stderr, "assetgen: cannot replace %s: %s\n", target.string().c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen
