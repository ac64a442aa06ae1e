#pragma once
// The HUD's list of completed stunts: each line shows "<name>+<score>", slides to its place
// (newest at the top), stays 1 s and then fades away. A stunt completed again while its line is
// the newest adds to that line's score.
#include <string>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Single.h"
#include "engine/ui/Text.h"
#include "gameplay/world/StuntTextData.h"

class StuntInfoShow : public engine::MonoBehaviour {
    PR_TYPE(StuntInfoShow, engine::MonoBehaviour)
public:
    static inline engine::Single<StuntInfoShow> single;
    std::vector<StuntTextData> list;  // newest first
    engine::Handle<engine::Text> simpleText;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void AddNewSuntInfo(const std::string& sname, int score);

    // Where line i settles, in the list's own space.
    static engine::Vector2 Place(int i) { return engine::Vector2(-100.0f, -100.0f - 30.0f * static_cast<float>(i)); }
};
