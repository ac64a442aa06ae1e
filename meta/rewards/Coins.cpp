/*
 * Keeps a label at the player's coin count by polling, so a change in money needs no notification
 * but can show up to 0.5 s late.
 */
#include "meta/rewards/Coins.h"

#include "engine/core/FieldCodec.h"
#include "engine/ui/Text.h"
#include "framework/data/Main.h"
#include "framework/shell/ChangeScene.h"
#include "meta/rewards/NumberText.h"

using namespace engine;

PR_REGISTER(Coins) {
    type.Field("text", &Coins::text);
    type.Method("FreashCoins", &Coins::FreashCoins);
    type.Method("OnShop", &Coins::OnShop);
}

void Coins::Start() {
    FreashCoins();
    // The string names the method registered above and must change with it.
    InvokeRepeating("FreashCoins", 0.01f, 0.5f);
}

void Coins::FreashCoins() {
    if (auto player = Main::Sington()->GetUserData()) NumberText::Show(text.get(), player->money());
}

void Coins::OnShop() { ChangeScene::StartChange(kShopScene, 2); }
