#pragma once
// The fuel figures of a mode (or the table's shared tank): the tank's level and size, how long an
// empty tank takes to fill again and how long a full tank lasts while driving, in seconds.
struct OilData {
    float nowOil = 100;
    float maxOil = 100;
    float waitFullOilTime = 1800;
    float oilUseTime = 300;
};
