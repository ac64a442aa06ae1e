#pragma once
// The unlock kinds, named like the record store's "UnlockType" records. The name of a kind says
// which ways a thing offers: "Coin" coins, "WatchAd" the rewarded advertisement, "Gift" the gift,
// "CoinAndWatchAd" both of the first two, "None" nothing.
#include <string>

#include "engine/core/EnumNames.h"

enum class GDEUnlockTypeDataKeys { None = 0, Coin = 1, WatchAd = 2, CoinAndWatchAd = 3, Gift = 4 };

// The member's name ("CoinAndWatchAd"); another value as its number.
std::string UnlockTypeKeyName(GDEUnlockTypeDataKeys key);

PR_ENUM_NAMES(GDEUnlockTypeDataKeys, "None", "Coin", "WatchAd", "CoinAndWatchAd", "Gift")
