#include "tests/meta/rewards/RewardsFixture.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/data/Main.h"
#include "framework/shell/DeferredCredit.h"
#include "tests/support/SoundGroupLog.h"

using namespace engine;

namespace rewardstest {

void RewardsTest::SetUp() {
    FuelTest::SetUp();
    testsupport::SoundGroupLog::Install({"Buy", "GetReward", "LevelComplete", "TimeOut"});
    Frames(1);
}

void RewardsTest::TearDown() {
    if (DeferredCredit* d = DeferredCredit::Existing()) DestroyImmediate(d->gameObject());
    FuelTest::TearDown();
}

int RewardsTest::Money() { return Main::Sington()->GetUserData()->money(); }
void RewardsTest::SetMoney(int coins) { Main::Sington()->GetUserData()->set_money(coins); }

int RewardsTest::SoundCount(const std::string& group) {
    auto played = testsupport::SoundGroupLog::Played();
    return static_cast<int>(std::count(played.begin(), played.end(), group));
}

Text* RewardsTest::MakeText(const std::string& name, const std::string& shown, Transform* parent) {
    RectTransform* rt = RectTransform::Create(name, parent);
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->set_text(shown);
    return text;
}

}  // namespace rewardstest
