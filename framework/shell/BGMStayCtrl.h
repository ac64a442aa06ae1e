#pragma once
// Keeps a scene's background music: shortly after it starts (0.1 s of game time) it starts the
// playlist MusicName unless that playlist already plays, so music carries on across scenes that
// share it.
//
// It also plays the scene tween "ToNext" once when the preference "FristTime" holds 1, and then
// stores 2 there.
#include <string>

#include "engine/core/MonoBehaviour.h"

class BGMStayCtrl : public engine::MonoBehaviour {
    PR_TYPE(BGMStayCtrl, engine::MonoBehaviour)
public:
    static constexpr float kStartDelay = 0.1f;
    static constexpr const char* kFirstTimeKey = "FristTime";

    std::string MusicName = "Cover";

    void Start() override;
    void PlayBGM();
};
