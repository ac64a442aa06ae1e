#pragma once
// Where in the game an interstitial is asked for. The promotion server's switches allow or refuse
// each position, and analytics texts carry the position's name.
#include <string>

namespace PromotSystem {

enum class InterstitialAdPosition {
    SplashScreen = 1,
    GamePlay = 2,
    GamePause = 3,
    GameComplete = 4,
    GameFail = 5,
    ExitDialog = 6,
};

// The member's name ("GameComplete"); a value outside the list as its number, as the runtime
// printed undefined enumeration values.
std::string InterstitialAdPositionName(InterstitialAdPosition position);

}  // namespace PromotSystem
