/*
 * Types out a text by tweening a float character count and showing that many leading characters.
 * StartTween resets the count, shows it at once and hands the tween to Run; the tween's setter
 * then stores the count and calls FreshText, which cuts the UTF-8 text between characters.
 */
#include "framework/uikit/TextAnimation.h"

#include "engine/core/FieldCodec.h"
#include "engine/tween/DOTween.h"

using namespace engine;

PR_REGISTER(TextAnimation) {
    type.Field("item", &TextAnimation::item);
    type.Field("startValue", &TextAnimation::startValue);
    type.Field("endValue", &TextAnimation::endValue);
    type.Field("tipInfo", &TextAnimation::tipInfo);
    type.Field("currentLength", &TextAnimation::currentLength);
    type.Method("FreshText", &TextAnimation::FreshText);
}

void TextAnimation::StartTween() {
    // The tween gets this component as its id below, so a restart stops the earlier one before two
    // of them write currentLength.
    DOTween::Kill(this);
    currentLength = startValue;
    FreshText();
    Tween* t = DOTween::To([this] { return currentLength; },
                           [this](float v) {
                               currentLength = v;
                               FreshText();
                           },
                           endValue, duration);
    t->SetId(this);
    Run(t);
}

void TextAnimation::FreshText() {
    Text* text = item.get();
    if (!text) return;
    // Truncated towards zero as an int cast; NaN and huge lengths stay in range.
    const float n = currentLength;
    const int count = !(n > 0) ? 0 : (n >= 1e9f ? 1000000000 : static_cast<int>(n));
    text->set_text(LeadingCharacters(tipInfo, count));
}

namespace {
// In UTF-8 the bytes after a character's first have the form 10xxxxxx.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

int TextAnimation::CharacterCount(const std::string& text) {
    int count = 0;
    for (char c : text)
        if (!IsContinuationByte(c)) ++count;
    return count;
}

std::string TextAnimation::LeadingCharacters(const std::string& text, int count) {
    if (count <= 0) return {};
    // Cut before the (count + 1)-th character, never inside one.
    int seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsContinuationByte(text[i])) continue;
        // For "né!" and count 2 the third character starts at byte 3, so the three bytes of "né"
        // are returned.
        if (seen == count) return text.substr(0, i);
        ++seen;
    }
    return text;
}
