/*
 * Writes the label once in `Start`, so a later level change does not reach it by itself; 7 gives
 * "07" and 123 stays "123".
 */
#include "gameplay/level/LevelText.h"

#include <fmt/format.h>

#include "engine/core/FieldCodec.h"
#include "engine/ui/Text.h"
#include "framework/data/Main.h"

using namespace engine;

PR_REGISTER(LevelText) { type.Field("ftx", &LevelText::ftx_); }

void LevelText::Start() {
    if (auto* text = GetComponent<engine::Text>())
        text->set_text(ftx_ + fmt::format("{:02d}", Main::Sington()->GetUserData()->nowlevel()));
}
