#pragma once
// Fresh player data for a test over the records: an empty memory-only preference store, and
// records built again from the defaults at their next use.
#include "framework/data/GDEDataExtensions.h"
#include "tests/support/ResetPrefs.h"

namespace testsupport {

inline void ResetPlayerData() {
    ResetPrefs();
    GDEDataExtensions::ResetForTests();
}

}  // namespace testsupport
