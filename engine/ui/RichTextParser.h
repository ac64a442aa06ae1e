#pragma once
// Splits a UTF-8 text into code points with their style. Tags: <b>, <i>, <color=#rrggbb[aa]> or
// a colour name, <size=n>, each closed by </b>, </i>, </color>, </size>. A tag that is not one of
// these, or a closing tag without its opening, stays as text. Invalid UTF-8 bytes become U+FFFD.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine::ui {

struct TextStyle {
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color;
    float size = 0;  // 0: the text's own size
};

struct StyledChar {
    uint32_t codepoint;
    uint16_t style;  // index into the style table
};

struct StyledText {
    std::vector<StyledChar> chars;
    std::vector<TextStyle> styles;  // styles[0] is the plain style
};

// Decodes UTF-8 into code points.
std::vector<uint32_t> DecodeUtf8(const std::string& text);
void AppendUtf8(std::string& out, uint32_t codepoint);

StyledText ParseRichText(const std::string& text, bool richText, bool bold, bool italic);

}  // namespace engine::ui
