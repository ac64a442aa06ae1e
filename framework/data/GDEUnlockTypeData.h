#pragma once
// An unlock kind ("Coin", "WatchAd", "CoinAndWatchAd", "Gift").
#include "framework/data/GDERecordMacros.h"

#define GDE_UNLOCK_TYPE_DATA_FIELDS(X) X(std::string, TypeName)

class GDEUnlockTypeData : public IGDEData {
    GDE_RECORD_BODY(GDEUnlockTypeData, GDE_UNLOCK_TYPE_DATA_FIELDS)
};
