/*
 * Works out which entries belong to the current mode, then applies them in one pass over all
 * entries. The SetModeUI without arguments fills flags from the buttons and passes them to the
 * other overload, which sorts items into show and hide lists. Start also subscribes to the bus, so
 * later mode changes run the same path.
 */
#include "meta/modes/ModeSelectUISetter.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/SceneManager.h"
#include "framework/extensions/ObjectActivation.h"
#include "framework/shell/NotificationCenter.h"

PR_REGISTER(ModeSelectUISetter) {
    type.Field("setInAwake", &ModeSelectUISetter::setInAwake);
    type.Field("modeItems", &ModeSelectUISetter::modeItems);
    type.Method("SetModeUI", static_cast<void (ModeSelectUISetter::*)()>(&ModeSelectUISetter::SetModeUI));
}

void ModeSelectUISetter::Awake() {
    if (setInAwake) SetModeUI();
}

void ModeSelectUISetter::Start() {
    if (!setInAwake) SetModeUI();
    Observe();
    // The bus belongs to its scene: a setter that outlives the scene observes the next one's.
    engine::SceneManager::AddSceneLoadedListener(
        [h = engine::Handle<ModeSelectUISetter>(this)](engine::Scene*, engine::LoadSceneMode) {
            if (ModeSelectUISetter* s = h.get()) s->Observe();
        },
        this);
}

void ModeSelectUISetter::Observe() { NotificationCenter::DefaultCenter()->AddObserver(this, "SetModeUI"); }

void ModeSelectUISetter::SetModeUI() {
    // Starts all false, so an entry whose button is gone counts as not current.
    flags.assign(modeItems.size(), false);
    for (size_t i = 0; i < modeItems.size(); ++i)
        if (ModeSelectBaseButton* b = modeItems[i].modeType.get()) flags[i] = b->IsCurrentMode();
    SetModeUI(flags, false);
}

void ModeSelectUISetter::SetModeUI(const std::vector<bool>& givenFlags, bool all) {
    std::vector<engine::Handle<engine::GameObject>> show, hide;
    for (size_t i = 0; i < modeItems.size(); ++i) {
        // Flags may be shorter than modeItems: with three entries and two flags, the third entry
        // is hidden unless all is set.
        const bool on = all || (i < givenFlags.size() && givenFlags[i]);
        ObjectActivation::AddList(show, hide, &modeItems[i].items, on);
    }
    // Runs before the toggles, so for listed items the toggles have the last word.
    if (!all)
        for (size_t i = 0; i < modeItems.size(); ++i)
            if (i < givenFlags.size() && givenFlags[i]) modeItems[i].initAction.Invoke();
    // Hiding first lets an item in both lists end shown.
    ObjectActivation::ToggleOjectActive(hide, false);
    ObjectActivation::ToggleOjectActive(show, true);
}
