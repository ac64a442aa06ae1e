#pragma once
// A plain coin label: shows the player's coins at start and every 0.5 s of game time after.
#include "engine/core/MonoBehaviour.h"

namespace engine {
class Text;
}

class Coins : public engine::MonoBehaviour {
    PR_TYPE(Coins, engine::MonoBehaviour)
public:
    static constexpr const char* kShopScene = "Shop";
    engine::Handle<engine::Text> text;

    void FreashCoins();
    // Asks for the scene "Shop", which the game does not build: the scene change reports it.
    void OnShop();
    void Start() override;
};
