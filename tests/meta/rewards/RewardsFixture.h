#pragma once
// Shared set-up of the reward tests: the fuel tests' engine, bare scenes, fresh player data and
// scripted hub, plus a recording audio manager with the groups the rewards play.
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/meta/fuel/FuelFixture.h"

namespace rewardstest {

// The virtual calendar reads local midday of that day of the year (1 on January 1) from now on.
void SetDayOfYear(int year, int day);

class RewardsTest : public fueltest::FuelTest {
protected:
    void SetUp() override;
    void TearDown() override;
    static int Money();
    static void SetMoney(int coins);
    static std::string TextOf(engine::Text* t) { return t ? t->text() : "<none>"; }
    static int SoundCount(const std::string& group);
    // A text object under `parent` showing `shown`.
    static engine::Text* MakeText(const std::string& name, const std::string& shown,
                                  engine::Transform* parent = nullptr);
};

}  // namespace rewardstest
