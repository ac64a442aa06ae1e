/*
 * Keeps at most one pending save warning in gDue and tries to show it after each scene load.
 * Install registers the listener that calls ShowIfDue, which merges any new notice from
 * PlayerPrefs into the pending one and opens a tip if the active scene has a canvas. The warning
 * stays pending until its button is pressed, so it can appear again after a later load.
 */
#include "framework/shell/SaveTroubleNotice.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "framework/uikit/MessageBox.h"

using namespace engine;

namespace {
PlayerPrefs::Notice gDue = PlayerPrefs::Notice::None;
// A negative value means that no listener is registered.
int gListener = -1;

bool SceneHasCanvas() {
    Scene* active = SceneManager::GetActiveScene();
    for (Canvas* c : FindObjectsOfType<Canvas>(false))
        if (c->gameObject()->scene() == active) return true;
    return false;
}
}  // namespace

void SaveTroubleNotice::Install() {
    // Removes an earlier listener first, so a repeated Install does not show the notice twice per
    // load; it also drops a pending notice.
    Uninstall();
    gListener = SceneManager::AddSceneLoadedListener([](Scene*, LoadSceneMode) { ShowIfDue(); }, nullptr);
}

void SaveTroubleNotice::Uninstall() {
    if (gListener >= 0) SceneManager::RemoveSceneLoadedListener(gListener);
    gListener = -1;
    gDue = PlayerPrefs::Notice::None;
}

PlayerPrefs::Notice SaveTroubleNotice::Due() { return gDue; }

std::string SaveTroubleNotice::TextFor(PlayerPrefs::Notice notice) {
    switch (notice) {
        case PlayerPrefs::Notice::SaveFailing:
            return "Your progress cannot be saved right now. It is kept while the game runs.";
        case PlayerPrefs::Notice::CorruptFileReplaced:
            return "Your save file was damaged and has been repaired. Some progress may be missing.";
        case PlayerPrefs::Notice::None: break;
    }
    return {};
}

bool SaveTroubleNotice::ShowIfDue() {
    // A repaired file outranks a failing save: it is the one that may have lost progress.
    PlayerPrefs::Notice fresh = PlayerPrefs::TakeNotice();
    // A new CorruptFileReplaced replaces a pending SaveFailing, but not the reverse, and a new
    // None leaves the pending notice alone.
    if (fresh == PlayerPrefs::Notice::CorruptFileReplaced || gDue == PlayerPrefs::Notice::None) {
        if (fresh != PlayerPrefs::Notice::None) gDue = fresh;
    }
    // Without a canvas the notice waits in gDue for a later scene.
    if (gDue == PlayerPrefs::Notice::None || !SceneHasCanvas()) return false;
    Log::Info("Save notice shown: " + TextFor(gDue));
    MessageBox::ShowTip(TextFor(gDue), "OK", [] {
        gDue = PlayerPrefs::Notice::None;
        if (MessageBox* box = MessageBox::UnSafeInstance()) box->CloseMessageBox();
    });
    return true;
}
