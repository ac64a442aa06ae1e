// The settings panel's two toggles bound to the switches, and the refresh of every panel.
#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "tests/framework/shell/sound/SoundFixture.h"

using namespace engine;

namespace {

// Builds settings panels and checks that their toggles and the two sound switches stay in step. A
// toggle is on when its switch is not muted, so the two values are opposites. Changes travel both
// ways: a toggle with listeners writes the switch, and a panel's flip methods change the switch
// and then refresh the live panels. Setting a switch directly through the static setters leaves
// the toggles as they were until a refresh is forced.
struct Panel {
    SoundSetting* setting;
    Toggle* sound;
    Toggle* music;
};

// Fields first, then activation, as a template does.
Panel MakePanel(const std::string& name, bool bindListeners = true, bool debugLog = false) {
    RectTransform* root = RectTransform::Create(name);
    // Inactive while it is assembled, so the component first runs with its toggles and both flags
    // already set.
    root->gameObject()->SetActive(false);
    Toggle* sound = RectTransform::Create("SoundToggle", root)->gameObject()->AddComponent<Toggle>();
    Toggle* music = RectTransform::Create("MusicToggle", root)->gameObject()->AddComponent<Toggle>();
    auto* s = root->gameObject()->AddComponent<SoundSetting>();
    s->sound = sound;
    s->music = music;
    // Decides whether a change to a toggle reaches the switches or stays on screen only.
    s->addChangeEventListener = bindListeners;
    s->debugLog = debugLog;
    root->gameObject()->SetActive(true);
    return {s, sound, music};
}

}  // namespace

TEST_F(SoundTest, TogglesShowTheSwitchesAndDriveThem) {
    // Only sound is muted, so the toggles have to differ at first, which catches a swapped pair.
    SoundSetting::set_MixerMuted(true);
    Panel p = MakePanel("Setting");
    Frames(1);
    EXPECT_FALSE(p.sound->isOn());
    EXPECT_TRUE(p.music->isOn());

    p.sound->set_isOn(true);
    EXPECT_FALSE(SoundSetting::MixerMuted());
    p.music->set_isOn(false);
    EXPECT_TRUE(SoundSetting::MusicMuted());
    p.music->set_isOn(true);
    EXPECT_FALSE(SoundSetting::MusicMuted());
}

TEST_F(SoundTest, WithoutChangeListenersTheTogglesOnlyShowTheSwitches) {
    Panel p = MakePanel("Setting", false);
    Frames(1);
    // The toggle moves, but with no listener bound the switch keeps its unmuted default.
    p.sound->set_isOn(false);
    EXPECT_FALSE(SoundSetting::MixerMuted());
    EXPECT_FALSE(SoundSetting::MusicMuted());
}

TEST_F(SoundTest, FlippingASwitchRefreshesEveryLivePanel) {
    Panel a = MakePanel("PausePanel");
    Panel b = MakePanel("GaragePanel");
    Panel gone = MakePanel("OldPanel");
    Frames(1);
    // Destroyed after it has started and joined the panel list, so the refresh below has to cope
    // with an entry that is gone.
    Destroy(gone.setting->gameObject());
    Frames(1);

    // Flips from unmuted to muted. The panel that made the call and the other one both show it
    // without another frame.
    a.setting->OnSoundToggle();
    EXPECT_TRUE(SoundSetting::MixerMuted());
    EXPECT_FALSE(a.sound->isOn());
    EXPECT_FALSE(b.sound->isOn());
    b.setting->OnMusicToggle();
    EXPECT_TRUE(SoundSetting::MusicMuted());
    EXPECT_FALSE(a.music->isOn());
    EXPECT_FALSE(b.music->isOn());
    // Checker + the two live panels; the destroyed one has been dropped.
    EXPECT_EQ(SoundSetting::soundSettingList().size(), 3u);

    // A switch changed behind the panels' back shows after ForceAllFreshState.
    SoundSetting::set_MixerMuted(false);
    // Still off although the switch is on again: the setter does not touch the panels.
    EXPECT_FALSE(b.sound->isOn());
    // Called on one panel, but it refreshes the others too.
    a.setting->ForceAllFreshState();
    EXPECT_TRUE(a.sound->isOn());
    EXPECT_TRUE(b.sound->isOn());
}

TEST_F(SoundTest, DiagnosticLinesOnlyWithDebugLog) {
    Panel quiet = MakePanel("Quiet");
    Panel loud = MakePanel("Loud", true, true);
    Frames(1);
    quiet.setting->OnSound(false);
    // Diagnostic lines begin with the name of the panel's object, so this prefix picks out the
    // quiet panel. It is checked before the loud panel writes anything of its own.
    EXPECT_FALSE(log.HasContaining("Quiet -> "));
    loud.setting->OnSound(false);
    // Music is already on, so this also shows that the line is written when the value does not
    // change.
    loud.setting->OnMusic(true);
    EXPECT_TRUE(log.HasContaining("Loud -> OnSound set isOn False -> "));
    EXPECT_TRUE(log.HasContaining("Loud -> OnMusic set isOn True -> "));
    EXPECT_TRUE(log.HasContaining("Loud -> FreshState "));
    EXPECT_TRUE(log.HasContaining("Loud -> sound toggle item ("));
}
