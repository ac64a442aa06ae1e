/*
 * Turns a JSON mode table into ModeData: Load reads and parses the resource, FromJson checks the
 * outer shape and walks the rows, and Reader lays single fields over the defaults. A wrong outer
 * shape ends in nullopt, while a fault inside a row costs only that field or that row. BuiltIn
 * gives a table without any resource, and CopySeed lays one table over another by row position.
 */
#include "meta/modes/ModeData.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace {

// Takes the numbers 0 to 2 or an exact member name; 3, 1.0 and "freemode1" all give nullopt. A new
// mode has to be added to both the range and the names.
std::optional<ModeTypes> ModeFromJson(const nlohmann::json& j) {
    if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v >= 0 && v <= 2) return static_cast<ModeTypes>(v);
    } else if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if (s == "LevelMode") return ModeTypes::LevelMode;
        if (s == "FreeMode1") return ModeTypes::FreeMode1;
        if (s == "FreeMode2") return ModeTypes::FreeMode2;
    }
    return std::nullopt;
}

// Reads optional fields by one pattern: an absent key leaves the output as it was without a word,
// a wrong type leaves it as it was with a warning. Nested objects extend the place, as in "Mode
// table Privite/ModeData, row 2.oilData: maxOil is not a number".
class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}
    void Warn(const std::string& where, const std::string& why) const {
        engine::Log::Warning("Mode table " + source_ + ", " + where + ": " + why);
    }
    void Float(const nlohmann::json& o, const char* key, float& out, const std::string& where) const {
        auto it = o.find(key);
        if (it == o.end()) return;
        if (it->is_number()) out = it->get<float>();
        else Warn(where, std::string(key) + " is not a number");
    }
    void Int(const nlohmann::json& o, const char* key, int& out, const std::string& where) const {
        auto it = o.find(key);
        if (it == o.end()) return;
        // JSON 36.0 counts as a float and is refused here, while Float takes both 36 and 36.5.
        if (it->is_number_integer()) out = it->get<int>();
        else Warn(where, std::string(key) + " is not a whole number");
    }
    void Bool(const nlohmann::json& o, const char* key, bool& out, const std::string& where) const {
        auto it = o.find(key);
        if (it == o.end()) return;
        if (it->is_boolean()) out = it->get<bool>();
        else Warn(where, std::string(key) + " is not true or false");
    }
    void Vec(const nlohmann::json& o, const char* key, engine::Vector3& out, const std::string& where) const {
        auto it = o.find(key);
        if (it == o.end()) return;
        // The size test comes before the indexing, and all three elements are checked before the
        // assignment, so a bad one cannot leave a half-changed vector.
        if (it->is_array() && it->size() == 3 && (*it)[0].is_number() && (*it)[1].is_number() && (*it)[2].is_number())
            out = engine::Vector3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
        else Warn(where, std::string(key) + " is not three numbers");
    }
    void Oil(const nlohmann::json& o, const char* key, OilData& out, const std::string& where) const {
        auto it = o.find(key);
        if (it == o.end()) return;
        if (!it->is_object()) {
            Warn(where, std::string(key) + " is not an object");
            return;
        }
        const std::string w = where + "." + key;
        Float(*it, "nowOil", out.nowOil, w);
        Float(*it, "maxOil", out.maxOil, w);
        Float(*it, "waitFullOilTime", out.waitFullOilTime, w);
        Float(*it, "oilUseTime", out.oilUseTime, w);
    }

private:
    std::string source_;
};

}  // namespace

std::optional<ModeData> ModeData::Load(const std::string& path) {
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        engine::Log::Error("Mode table not found: " + path);
        return std::nullopt;
    }
    // The false turns parse exceptions off; a syntax error comes back as a discarded value, tested
    // next.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        engine::Log::Error("Mode table " + path + " is not valid JSON");
        return std::nullopt;
    }
    return FromJson(j, path);
}

std::optional<ModeData> ModeData::FromJson(const nlohmann::json& j, const std::string& source) {
    // The order of the tests matters: j is const, and indexing it by an absent key is undefined,
    // so contains must come before j["modes"].
    if (!j.is_object() || !j.contains("modes") || !j["modes"].is_array()) {
        engine::Log::Error("Mode table " + source + " must be an object with a \"modes\" list");
        return std::nullopt;
    }
    Reader r(source);
    ModeData data;
    r.Oil(j, "commonOil", data.commonOil, "table");
    const nlohmann::json& rows = j["modes"];
    for (size_t i = 0; i < rows.size(); ++i) {
        // Counts the entries of the JSON list, not the rows kept, so a warning after a skipped row
        // still names the right entry.
        const std::string where = "row " + std::to_string(i);
        const nlohmann::json& o = rows[i];
        if (!o.is_object()) {
            r.Warn(where, "not an object");
            continue;
        }
        ModeItem row;
        // A row without the key stays with ModeItem's default mode. An unknown value drops the row
        // instead, as it would otherwise pass for a row of that default mode.
        if (auto m = o.find("ModeTye"); m != o.end()) {
            auto mode = ModeFromJson(*m);
            if (!mode) {
                r.Warn(where, "unknown mode " + m->dump());
                continue;
            }
            row.ModeTye = *mode;
        }
        r.Bool(o, "unlock", row.unlock, where);
        r.Bool(o, "useOil", row.useOil, where);
        r.Bool(o, "useCommonOil", row.useCommonOil, where);
        r.Oil(o, "oilData", row.oilData, where);
        r.Int(o, "unlockStar", row.unlockStar, where);
        r.Vec(o, "oldPosition", row.oldPosition, where);
        r.Vec(o, "oldAngle", row.oldAngle, where);
        r.Bool(o, "haveEnteredFreeMode", row.haveEnteredFreeMode, where);
        data.modes.push_back(row);
    }
    return data;
}

ModeData ModeData::BuiltIn() {
    ModeData data;
    ModeItem career;
    career.ModeTye = ModeTypes::LevelMode;
    career.unlock = true;
    career.unlockStar = 0;
    ModeItem car;
    car.ModeTye = ModeTypes::FreeMode1;
    car.useOil = true;
    ModeItem plane;
    plane.ModeTye = ModeTypes::FreeMode2;
    plane.useOil = true;
    data.modes = {career, car, plane};
    return data;
}

// Rows pair up by index, not by mode, and the seed's ModeTye comes along. With three rows here and
// two in the seed the third row is untouched; surplus seed rows are ignored.
void ModeData::CopySeed(const ModeData& seed) {
    commonOil = seed.commonOil;
    for (size_t i = 0; i < modes.size() && i < seed.modes.size(); ++i) {
        // Read first, because the next assignment overwrites the whole row.
        const bool keep = modes[i].useCommonOil;
        modes[i] = seed.modes[i];
        modes[i].useCommonOil = keep;
    }
}
