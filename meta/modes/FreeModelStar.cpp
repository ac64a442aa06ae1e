/*
 * Takes the text on its own object when none is assigned, then compares each frame and writes the
 * star count only when the shown string differs.
 */
#include "meta/modes/FreeModelStar.h"

#include "engine/core/FieldCodec.h"

#include "framework/ports/GameConfiguration.h"

PR_REGISTER(FreeModelStar) { type.Field("nowStars", &FreeModelStar::nowStars); }

void FreeModelStar::Awake() {
    if (!nowStars) nowStars = GetComponent<engine::Text>();
}

void FreeModelStar::Update() {
    if (engine::Text* t = nowStars.get()) {
        const std::string now = std::to_string(GameConfiguration::GetNowUnLockStar());
        if (t->text() != now) t->set_text(now);
    }
}
