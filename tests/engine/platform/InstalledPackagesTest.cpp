// The package manager's stand-in: empty unless set, exact ids, every question counted, and a
// failing call that throws for the caller to catch.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/platform/InstalledPackages.h"

using engine::InstalledPackages;

TEST(InstalledPackagesTest, AnswersFromTheSetListAndCountsEveryQuestion) {
    InstalledPackages::Reset();
    EXPECT_FALSE(InstalledPackages::HasLaunchIntent("com.example.game"));
    InstalledPackages::Set({"com.example.game"});
    EXPECT_TRUE(InstalledPackages::HasLaunchIntent("com.example.game"));
    EXPECT_FALSE(InstalledPackages::HasLaunchIntent("COM.EXAMPLE.GAME"));
    EXPECT_FALSE(InstalledPackages::HasLaunchIntent("com.example.game&hl=en"));
    EXPECT_FALSE(InstalledPackages::HasLaunchIntent(""));
    EXPECT_EQ(InstalledPackages::queryCount(), 5);

    InstalledPackages::SetQueryFailure("package manager gone");
    EXPECT_THROW(InstalledPackages::HasLaunchIntent("com.example.game"), std::runtime_error);
    EXPECT_EQ(InstalledPackages::queryCount(), 6);
    InstalledPackages::Reset();
    EXPECT_TRUE(InstalledPackages::List().empty());
    EXPECT_EQ(InstalledPackages::queryCount(), 0);
}
