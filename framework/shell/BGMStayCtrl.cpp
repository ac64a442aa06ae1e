/*
 * Delays the playlist start through Invoke and handles the one-time tween separately, at once in
 * Start.
 */
#include "framework/shell/BGMStayCtrl.h"

#include "engine/core/FieldCodec.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/shell/SoundSetting.h"
#include "framework/uikit/UITween.h"

using namespace engine;

PR_REGISTER(BGMStayCtrl) {
    type.Field("MusicName", &BGMStayCtrl::MusicName);
    type.Method("PlayBGM", &BGMStayCtrl::PlayBGM);
}

void BGMStayCtrl::Start() {
    Invoke("PlayBGM", kStartDelay);
    if (PlayerPrefs::GetInt(kFirstTimeKey, 0) == 1) {
        UITween::ShowTween("ToNext");
        // Storing 2 makes the test above fail on later starts, so the tween is not repeated.
        PlayerPrefs::SetInt(kFirstTimeKey, 2);
    }
}

void BGMStayCtrl::PlayBGM() { SoundSetting::StartPlaylistIfNotPlaying(MusicName); }
