/*
 * Rotates through strs by having Change reschedule itself by name; Start only picks the index from
 * which the first Change steps on.
 */
#include "framework/uikit/ChangeText.h"

#include <random>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweenShortcuts.h"

using namespace engine;

PR_REGISTER(ChangeText) {
    type.Field("strs", &ChangeText::strs);
    type.Field("nowIndex", &ChangeText::nowIndex);
    type.Field("changetime", &ChangeText::changetime);
    type.Method("Change", &ChangeText::Change);
}

namespace {
// Fixed seed: a run repeats exactly.
std::mt19937& Random() {
    static std::mt19937 random(20260101u);
    return random;
}
}  // namespace

void ChangeText::Start() {
    if (strs.empty()) return;
    nowIndex = std::uniform_int_distribution<int>(0, static_cast<int>(strs.size()) - 1)(Random());
    Change();
}

void ChangeText::Change() {
    if (strs.empty()) return;
    // With three texts, a start index of 2 steps to 3 and wraps to 0.
    ++nowIndex;
    if (nowIndex < 0 || nowIndex >= static_cast<int>(strs.size())) nowIndex = 0;
    Text* text = GetComponent<Text>();
    if (text) text->set_text(strs[static_cast<size_t>(nowIndex)]);
    Invoke("Change", changetime);
    if (text) {
        // The old fade must end before alpha is cleared, or it would go on raising the new text's
        // alpha.
        fade_.Kill();
        Color c = text->color();
        c.a = 0;
        text->set_color(c);
        fade_ = DOFade(text, 1, 0.5f);
    }
}
