/*
 * Turns an unlock kind into the text that kind names are matched against; a value outside the
 * enum, say 7, gives "7".
 */
#include "meta/unlock/GDEUnlockTypeDataKeys.h"

std::string UnlockTypeKeyName(GDEUnlockTypeDataKeys key) {
    switch (key) {
        case GDEUnlockTypeDataKeys::None: return "None";
        case GDEUnlockTypeDataKeys::Coin: return "Coin";
        case GDEUnlockTypeDataKeys::WatchAd: return "WatchAd";
        case GDEUnlockTypeDataKeys::CoinAndWatchAd: return "CoinAndWatchAd";
        case GDEUnlockTypeDataKeys::Gift: return "Gift";
    }
    return std::to_string(static_cast<int>(key));
}
