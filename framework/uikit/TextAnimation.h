#pragma once
// A typewriter: loops a character count from startValue to endValue and shows that many
// leading characters of tipInfo (never fewer than none, never more than it has).
#include <string>

#include "engine/ui/Text.h"
#include "framework/uikit/TweenAnimationBase.h"

class TextAnimation : public TweenAnimationBase {
    PR_TYPE(TextAnimation, TweenAnimationBase)
public:
    engine::Handle<engine::Text> item;
    float startValue = 0;
    float endValue = 0;
    std::string tipInfo;
    float currentLength = 0;

    void StartTween() override;
    void FreshText();

    // The first `count` characters (code points) of a UTF-8 text, clamped to [0, length].
    static std::string LeadingCharacters(const std::string& text, int count);
    static int CharacterCount(const std::string& text);
};
