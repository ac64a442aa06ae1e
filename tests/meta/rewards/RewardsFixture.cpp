/*
 * Sets the virtual calendar and gives the reward tests their sound log, coin access and text
 * objects, on top of the fuel tests' set-up and tear-down.
 */
#include "tests/meta/rewards/RewardsFixture.h"

#include <algorithm>
#include <ctime>

#include "engine/core/Engine.h"

#include "engine/core/GameObject.h"
#include "framework/data/Main.h"
#include "framework/shell/DeferredCredit.h"
#include "tests/support/SoundGroupLog.h"

using namespace engine;

namespace rewardstest {

void SetDayOfYear(int year, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = 0;
    t.tm_mday = 1;
    t.tm_hour = 12;
    const int64_t jan1 = static_cast<int64_t>(timegm(&t));
    auto* clock = Engine::Get().virtualClock();
    const auto running = static_cast<int64_t>(clock->RealtimeSinceStartup() * 1000.0);
    // The clock reads this epoch plus its running time, so the running time is taken off. For day
    // 2 after 5 s of running, the epoch is 12:00 on January 1 plus 86,400,000 ms minus 5,000 ms,
    // and the clock now shows midday of January 2.
    clock->set_epochUtcMs((jan1 + static_cast<int64_t>(day - 1) * 86400) * 1000 - running);
}

void RewardsTest::SetUp() {
    FuelTest::SetUp();
    testsupport::SoundGroupLog::Install({"Buy", "GetReward", "LevelComplete", "TimeOut"});
    Frames(1);
}

void RewardsTest::TearDown() {
    // Goes before the base tear-down, so that no credit object is left for the next case.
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
