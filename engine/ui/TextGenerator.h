#pragma once
// Lays a styled text out in a rectangle: line breaking at spaces (a word longer than the line is
// cut), alignment, line spacing, truncation, best fit, and glyph quads in the shared atlas.
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/TextGenerationSettings.h"
#include "engine/ui/UIMesh.h"

namespace engine::ui {

// Where a caret goes before code point i (the last entry is after the whole text).
struct CaretStop {
    float x = 0;
    float lineTop = 0;
    float lineHeight = 0;
    int line = 0;
};

struct TextLayout {
    std::vector<UIQuad> quads;      // local space of the rectangle
    std::vector<uint8_t> tagged;    // per quad: 1 when a colour tag gave its colour
    std::vector<CaretStop> carets;  // one per visible code point, plus one after the end
    int fontSizeUsed = 0;           // the best-fit result, or the font size
    int lineCount = 0;              // lines drawn
    float width = 0;                // longest drawn line
    float height = 0;               // height of the drawn lines
    uint32_t atlasGeneration = 0;
};

class TextGenerator {
public:
    static void Generate(const StyledText& text, const TextGenerationSettings& settings, const Rect& rect,
                         TextLayout& out);
    // The longest line, unwrapped, at the font size.
    static float PreferredWidth(const StyledText& text, const TextGenerationSettings& settings);
    // The height of the text wrapped at `width` (unwrapped when the settings do not wrap).
    static float PreferredHeight(const StyledText& text, const TextGenerationSettings& settings, float width);
};

}  // namespace engine::ui
