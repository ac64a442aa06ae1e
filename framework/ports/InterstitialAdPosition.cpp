/*
 * Maps each interstitial position to a fixed text, falling back to digits so that the result is
 * never empty.
 */
#include "framework/ports/InterstitialAdPosition.h"

namespace PromotSystem {

std::string InterstitialAdPositionName(InterstitialAdPosition position) {
    switch (position) {
        case InterstitialAdPosition::SplashScreen: return "SplashScreen";
        case InterstitialAdPosition::GamePlay: return "GamePlay";
        case InterstitialAdPosition::GamePause: return "GamePause";
        case InterstitialAdPosition::GameComplete: return "GameComplete";
        case InterstitialAdPosition::GameFail: return "GameFail";
        case InterstitialAdPosition::ExitDialog: return "ExitDialog";
    }
    // Reached only by a value cast from outside the list: 9 gives "9".
    return std::to_string(static_cast<int>(position));
}

}  // namespace PromotSystem
