/*
 * Breaks styled text into lines and places a textured quad for each visible glyph, with y pointing
 * up. LayOut runs three steps in a fixed order: Measure finds the advances, BreakLines uses them
 * to split the text, and Stack gives the lines their heights. Generate repeats this to find a best
 * fit size, drops lines that do not fit, then walks the characters to emit quads and caret stops.
 * The preferred sizes come from the same steps without touching the atlas, so they agree with what
 * is drawn at the plain font size.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/Font.h"
#include "engine/ui/FontFace.h"
#include "engine/ui/GlyphAtlas.h"

namespace engine::ui {

namespace {

// Parallel arrays with one entry per character of the text; a null face marks a character that is
// not drawn.
struct Measured {
    std::vector<float> advance;
    std::vector<float> size;
    std::vector<FontFace*> face;
    std::vector<int> glyph;
    std::vector<bool> fauxBold;
};

// The gap between end and next is the break character: "ab cd" broken at its space gives begin 0,
// end 2, next 3.
struct Line {
    size_t begin = 0, end = 0;  // drawn characters
    size_t next = 0;            // first character of the next line
    float width = 0;
    float maxSize = 0;
};

struct Laid {
    std::vector<Line> lines;
    std::vector<float> top;     // distance from the text's top to each line's top
    std::vector<float> height;  // each line's own height
    float totalHeight = 0;
    float maxWidth = 0;
    bool wordCut = false;
};

// A no-break space (U+00A0) is not listed, so it opens no line break.
bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0x2002 || cp == 0x2003; }
// Lines may break before these characters without a space.
bool IsIdeograph(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Sizes from tags keep their ratio to the font size while best fit tries others: a tag of 28 with
// font size 14 becomes 20 when the base is 10.
float ScaledStyleSize(const TextStyle& st, float baseSize, int fontSize) {
    if (st.size <= 0) return baseSize;
    return fontSize > 0 ? st.size * baseSize / fontSize : st.size;
}

void Measure(const StyledText& text, const TextGenerationSettings& s, float baseSize, Measured& m) {
    size_t n = text.chars.size();
    m.advance.assign(n, 0);
    m.size.assign(n, baseSize);
    m.face.assign(n, nullptr);
    m.glyph.assign(n, 0);
    m.fauxBold.assign(n, false);
    FontFace* regular = s.font ? s.font->face() : nullptr;
    FontFace* bold = s.font ? s.font->boldFace() : nullptr;
    if (!regular) return;
    for (size_t i = 0; i < n; ++i) {
        const StyledChar& c = text.chars[i];
        const TextStyle& st = text.styles[c.style];
        float size = ScaledStyleSize(st, baseSize, s.fontSize);
        m.size[i] = size;
        // Line ends keep a zero advance and a null face, which also stops kerning across them.
        if (c.codepoint == '\n' || c.codepoint == '\r') continue;
        FontFace* face = st.bold && bold ? bold : regular;
        m.face[i] = face;
        // With no bold face, the regular one is drawn twice; the advance grows by the same size /
        // 20 that the second copy is shifted.
        m.fauxBold[i] = st.bold && !bold;
        int g = face->GlyphIndex(c.codepoint);
        m.glyph[i] = g;
        m.advance[i] = face->Advance(g, size) + (m.fauxBold[i] ? size / 20 : 0);
        // Kerning goes into the previous character's advance, and only when both share a face and
        // size.
        if (i > 0 && m.face[i - 1] == face && m.size[i - 1] == size)
            m.advance[i - 1] += face->Kerning(m.glyph[i - 1], g, size);
    }
}

// Greedy breaking: x is the width of the open line, and breakEnd and breakNext hold its latest
// break. With advances of 10 and a width of 40, "ab cd" reaches 50 at the d, so the line closes at
// the space and x restarts at 10 for the c.
void BreakLines(const StyledText& text, const Measured& m, float maxWidth, float baseSize, Laid& out) {
    const size_t n = text.chars.size();
    out.lines.clear();
    out.wordCut = false;
    size_t start = 0;
    float x = 0;
    long breakEnd = -1, breakNext = -1;
    auto push = [&](size_t end, size_t next) {
        Line l;
        l.begin = start;
        l.end = end;
        l.next = next;
        // Trailing spaces are left out of the width so that they do not shift centred or
        // right-aligned lines.
        size_t drawnEnd = end;
        while (drawnEnd > start && IsSpace(text.chars[drawnEnd - 1].codepoint)) --drawnEnd;
        for (size_t k = start; k < drawnEnd; ++k) l.width += m.advance[k];
        l.maxSize = 0;
        for (size_t k = start; k < end; ++k) l.maxSize = std::max(l.maxSize, m.size[k]);
        // An empty line takes the base size, so a blank line still has height.
        if (l.maxSize <= 0) l.maxSize = baseSize;
        out.lines.push_back(l);
        start = next;
        breakEnd = breakNext = -1;
    };
    for (size_t i = 0; i < n; ++i) {
        uint32_t cp = text.chars[i].codepoint;
        if (cp == '\n') {
            push(i, i + 1);
            x = 0;
            continue;
        }
        if (cp == '\r') continue;
        const bool space = IsSpace(cp);
        // Nothing is skipped at such a break, so both ends are i. The line's first character is
        // excluded, as breaking there would leave an empty line.
        if (IsIdeograph(cp) && i > start) {
            breakEnd = static_cast<long>(i);
            breakNext = static_cast<long>(i);
        }
        const float adv = m.advance[i];
        // Spaces never force a wrap and may hang past the edge. The small tolerance absorbs float
        // rounding, and i > start keeps at least one character on a line however narrow the
        // rectangle, which also ends the loop.
        while (!space && x + adv > maxWidth + 1e-3f && i > start) {
            if (breakEnd >= static_cast<long>(start) && breakNext > static_cast<long>(start)) {
                push(static_cast<size_t>(breakEnd), static_cast<size_t>(breakNext));
            } else if (breakEnd >= static_cast<long>(start) && breakNext == static_cast<long>(start)) {
                break;
            } else {
                // There is no earlier break on this line, so the word itself is split; Fits
                // rejects such a size when wrapping.
                push(i, i);
                out.wordCut = true;
            }
            x = 0;
            // Characters already passed now belong to the new line. They may still leave too
            // little room for this one, hence a loop and not a single test.
            for (size_t k = start; k < i; ++k) x += m.advance[k];
        }
        if (space) {
            breakEnd = static_cast<long>(i);
            breakNext = static_cast<long>(i + 1);
        }
        x += adv;
    }
    // Runs for empty text too, so there is at least one line, and text ending in a newline gets an
    // empty last line for the caret.
    push(n, n);
}

// Line spacing scales the step between tops but not the last line's height: two lines of 16 with
// spacing 1.5 start at 0 and 24 and total 40.
void Stack(const TextGenerationSettings& s, FontFace* face, Laid& l) {
    l.top.assign(l.lines.size(), 0);
    l.height.assign(l.lines.size(), 0);
    float y = 0;
    l.maxWidth = 0;
    for (size_t i = 0; i < l.lines.size(); ++i) {
        float h = face ? face->LineHeight(l.lines[i].maxSize) : l.lines[i].maxSize;
        l.top[i] = y;
        l.height[i] = h;
        l.totalHeight = y + h;
        y += h * s.lineSpacing;
        l.maxWidth = std::max(l.maxWidth, l.lines[i].width);
    }
    if (l.lines.empty()) l.totalHeight = 0;
}

void LayOut(const StyledText& text, const TextGenerationSettings& s, float baseSize, float wrapWidth, Measured& m,
            Laid& l) {
    Measure(text, s, baseSize, m);
    BreakLines(text, m, wrapWidth, baseSize, l);
    Stack(s, s.font ? s.font->face() : nullptr, l);
}

float WrapWidthFor(const TextGenerationSettings& s, const Rect& rect) {
    return s.horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(rect.width, 0.0f)
                                                            : std::numeric_limits<float>::infinity();
}

// An overflow mode waives its own test, so with both set to overflow every size fits and best fit
// picks the largest.
bool Fits(const TextGenerationSettings& s, const Rect& rect, const Laid& l) {
    if (s.horizontalOverflow == HorizontalWrapMode::Wrap && l.wordCut) return false;
    if (s.verticalOverflow == VerticalWrapMode::Truncate && l.totalHeight > rect.height + 0.01f) return false;
    return true;
}

}  // namespace

void TextGenerator::Generate(const StyledText& text, const TextGenerationSettings& s, const Rect& rect,
                             TextLayout& out) {
    out.quads.clear();
    out.tagged.clear();
    out.carets.clear();
    out.lineCount = 0;
    out.width = out.height = 0;
    GlyphAtlas& atlas = GlyphAtlas::Get();
    // Noted before any glyph is requested, so that a restart of the atlas during placement shows
    // up at the end.
    out.atlasGeneration = atlas.generation();
    FontFace* regular = s.font ? s.font->face() : nullptr;
    const float wrap = WrapWidthFor(s, rect);
    Measured m;
    Laid l;
    int size = std::max(1, s.fontSize);
    if (s.resizeTextForBestFit) {
        // A minimum above the maximum is lowered to it: 50 and 40 search only size 40.
        int lo = std::max(1, std::min(s.resizeTextMinSize, s.resizeTextMaxSize));
        int hi = std::max(lo, s.resizeTextMaxSize);
        int best = lo;
        // Binary search for the largest size that fits, taking it that smaller sizes fit as well.
        // From 10 to 40 it tries 25 first, then 33 if that fits or 17 if not. When none fits, the
        // lower bound is used.
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            LayOut(text, s, static_cast<float>(mid), wrap, m, l);
            if (Fits(s, rect, l)) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        size = best;
    }
    out.fontSizeUsed = size;
    // The last size tried need not be the chosen one, so the measurements are made again.
    LayOut(text, s, static_cast<float>(size), wrap, m, l);
    if (!regular) return;

    // Lines that do not fit go, unless the text may overflow.
    size_t shown = l.lines.size();
    // Lines go from the end: in a height of 40, three lines of 16 at 0, 16 and 32 end at 48, so
    // two stay.
    if (s.verticalOverflow == VerticalWrapMode::Truncate)
        while (shown > 0 && l.top[shown - 1] + l.height[shown - 1] > rect.height + 0.01f) --shown;
    float blockHeight = shown > 0 ? l.top[shown - 1] + l.height[shown - 1] : 0;
    out.lineCount = static_cast<int>(shown);
    out.height = blockHeight;

    // The free height is shared out by the anchor: 100 high with a block of 40, centred, starts 30
    // below the top.
    const float top = rect.yMax() - (rect.height - blockHeight) * AnchorFraction(s.textAnchor, 1);
    const float alignX = AnchorFraction(s.textAnchor, 0);
    const float rasterScale = s.scaleFactor > 0 ? s.scaleFactor : 1;
    out.carets.assign(text.chars.size() + 1, CaretStop());
    const size_t nLines = l.lines.size();
    // Hidden lines are walked too, so that every character has a caret stop; theirs take the
    // height and position of the last visible line.
    for (size_t li = 0; li < nLines; ++li) {
        const Line& line = l.lines[li];
        const size_t visibleLine = std::min(li, shown > 0 ? shown - 1 : 0);
        const float lineTop = top - l.top[visibleLine];
        const float lineHeight = l.height[visibleLine];
        const float baseline = lineTop - (regular->Ascent(l.lines[visibleLine].maxSize));
        float pen = rect.xMin() + (rect.width - line.width) * alignX;
        const bool draw = li < shown;
        if (draw) out.width = std::max(out.width, line.width);
        // Runs to next, not end, so the newline or space at the break gets a stop as well.
        for (size_t i = line.begin; i < line.next && i < text.chars.size(); ++i) {
            out.carets[i] = CaretStop{pen, lineTop, lineHeight, static_cast<int>(visibleLine)};
            FontFace* face = m.face[i];
            if (draw && face && i < line.end && !IsSpace(text.chars[i].codepoint)) {
                const float gsize = m.size[i];
                const int px = std::clamp(static_cast<int>(std::lround(gsize * rasterScale)), 1, 512);
                AtlasGlyph g = atlas.Glyph(*face, m.glyph[i], px);
                if (!g.empty) {
                    // Pixels per unit after rounding, so a glyph rasterised at 14 pixels for size
                    // 14.3 is still drawn at 14.3.
                    const float r = px / gsize;
                    const float left = pen + g.offsetX / r, right = left + g.width / r;
                    const float gtop = baseline - g.offsetY / r, bottom = gtop - g.height / r;
                    const TextStyle& st = text.styles[text.chars[i].style];
                    Color c = st.hasColor ? st.color * s.tagTint : s.color;
                    Color32 c32 = static_cast<Color32>(c);
                    UIQuad q;
                    q.position[0] = Vector2(left, bottom);
                    q.position[1] = Vector2(left, gtop);
                    q.position[2] = Vector2(right, gtop);
                    q.position[3] = Vector2(right, bottom);
                    // Shears around the baseline: a point 10 above it moves 2 to the right, and
                    // points on it stay put.
                    if (st.italic) {
                        const float skew = 0.2f;
                        for (auto& p : q.position) p.x += (p.y - baseline) * skew;
                    }
                    Vector2 uv0 = atlas.UV(static_cast<float>(g.x), static_cast<float>(g.y));
                    Vector2 uv1 = atlas.UV(static_cast<float>(g.x + g.width), static_cast<float>(g.y + g.height));
                    q.uv[0] = uv0;
                    q.uv[1] = Vector2(uv0.x, uv1.y);
                    q.uv[2] = uv1;
                    q.uv[3] = Vector2(uv1.x, uv0.y);
                    for (auto& col : q.color) col = c32;
                    out.quads.push_back(q);
                    // Kept in step with quads, one flag per quad, because PopulateMesh reads both
                    // by the same index.
                    out.tagged.push_back(st.hasColor ? 1 : 0);
                    if (m.fauxBold[i]) {
                        UIQuad b = q;
                        for (auto& p : b.position) p.x += gsize / 20;
                        out.quads.push_back(b);
                        out.tagged.push_back(st.hasColor ? 1 : 0);
                    }
                }
            }
            if (i < line.end) pen += m.advance[i];
        }
        // The stop after the last character, with the pen past any trailing spaces.
        if (li + 1 == nLines) {
            out.carets.back() = CaretStop{pen, lineTop, lineHeight, static_cast<int>(visibleLine)};
        }
    }
    // Quads placed before the restart hold coordinates from the former atlas, so the whole result
    // is replaced, including its generation.
    if (atlas.generation() != out.atlasGeneration) {
        // The atlas started over while this text was placed: do it again on the new one.
        TextLayout again;
        Generate(text, s, rect, again);
        out = std::move(again);
    }
}

// With no wrap limit only newlines break lines, so this is the widest of them.
float TextGenerator::PreferredWidth(const StyledText& text, const TextGenerationSettings& s) {
    Measured m;
    Laid l;
    LayOut(text, s, static_cast<float>(std::max(1, s.fontSize)), std::numeric_limits<float>::infinity(), m, l);
    return l.maxWidth;
}

float TextGenerator::PreferredHeight(const StyledText& text, const TextGenerationSettings& s, float width) {
    Measured m;
    Laid l;
    float wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap ? std::max(width, 0.0f)
                                                                  : std::numeric_limits<float>::infinity();
    LayOut(text, s, static_cast<float>(std::max(1, s.fontSize)), wrap, m, l);
    return l.totalHeight;
}

}  // namespace engine::ui
