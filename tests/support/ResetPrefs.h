#pragma once
// A fresh preference store for a test: empty and in memory only.
#include "engine/prefs/PlayerPrefs.h"

namespace testsupport {

// Closes any profile a test opened (its file keeps what was written), then empties memory.
inline void ResetPrefs() {
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::DeleteAll();
}

}  // namespace testsupport
