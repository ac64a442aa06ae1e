#pragma once
// A level record ("level1".."level40"): lock state, best stars, clock and star thresholds, pay.
#include "framework/data/GDERecordMacros.h"

#define GDE_LEVEL_DATA_DATA_FIELDS(X) \
    X(bool, isunlcok)                 \
    X(bool, isCompleted)              \
    X(int, nowStars)                  \
    X(int, money)                     \
    X(float, Time)                    \
    X(float, g1st)                    \
    X(float, g2st)                    \
    X(float, g3st)                    \
    X(float, itemmoney)               \
    X(int, weather)                   \
    X(std::string, mission1)

class GDELevelDataData : public IGDEData {
    GDE_RECORD_BODY(GDELevelDataData, GDE_LEVEL_DATA_DATA_FIELDS)
};
