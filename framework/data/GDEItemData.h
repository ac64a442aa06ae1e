#pragma once
// A paint or wheel item of a vehicle ("car3_Paint2", "plane1_Wheel5").
#include "framework/data/GDERecordMacros.h"

#define GDE_ITEM_DATA_FIELDS(X) \
    X(bool, isunlcok)           \
    X(int, money)               \
    X(std::string, resouce)     \
    X(std::string, icon)        \
    X(GDEColor, paintcolor)

class GDEItemData : public IGDEData {
    GDE_RECORD_BODY(GDEItemData, GDE_ITEM_DATA_FIELDS)
};
