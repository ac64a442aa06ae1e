#pragma once
// The mode table: the shared fuel tank and one row per mode. Read from JSON resources
// ("Privite/ModeData", its first-run seed "ModeData_Init"):
//
//   {"commonOil": {"nowOil": 100, "maxOil": 100, "waitFullOilTime": 1800, "oilUseTime": 300},
//    "modes": [{"ModeTye": "FreeMode1", "unlock": false, "useOil": true, "useCommonOil": false,
//               "oilData": {...}, "unlockStar": 36, "oldPosition": [0, 0, 0], "oldAngle": [0, 0, 0],
//               "haveEnteredFreeMode": false}, ...]}
//
// Missing fields keep their defaults; a row of an unknown mode or a field of the wrong type is
// skipped with a warning naming the resource.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/EnumNames.h"
#include "framework/ports/ModeItem.h"
#include "framework/ports/OilData.h"

struct ModeData {
    OilData commonOil;
    std::vector<ModeItem> modes;

    // The resource at the path; nullopt (with an error line) when it is missing or not a table.
    static std::optional<ModeData> Load(const std::string& path);
    static std::optional<ModeData> FromJson(const nlohmann::json& j, const std::string& source);
    // The table used when the resource is unusable: the career unlocked, the free rides locked
    // and using fuel.
    static ModeData BuiltIn();

    // The first-run copy of a seed: the shared tank, then row i of the seed into row i (every
    // field but useCommonOil, which the table keeps).
    void CopySeed(const ModeData& seed);
};

// Template fields of the mode type take the member name ("FreeMode1") or its number.
PR_ENUM_NAMES(ModeTypes, "LevelMode", "FreeMode1", "FreeMode2")
