#pragma once
// Everything that decides how a text is laid out.
#include "engine/math/Color.h"
#include "engine/ui/TextAnchor.h"
#include "engine/core/EnumNames.h"

namespace engine {

class Font;

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
// Wrap breaks lines at the rectangle's width; Overflow lets them run on.
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
// Truncate drops the lines that do not fit the rectangle's height; Overflow keeps them.
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };


struct TextGenerationSettings {
    Font* font = nullptr;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    bool richText = true;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    Color color{1, 1, 1, 1};    // colour of untagged text (already times the material colour)
    Color tagTint{1, 1, 1, 1};  // multiplies colours given by tags (the material colour)
    float scaleFactor = 1;      // screen pixels per unit, for crisp glyphs
};

}  // namespace engine

PR_ENUM_NAMES(engine::FontStyle, "Normal", "Bold", "Italic", "BoldAndItalic")
PR_ENUM_NAMES(engine::HorizontalWrapMode, "Wrap", "Overflow")
PR_ENUM_NAMES(engine::VerticalWrapMode, "Truncate", "Overflow")
