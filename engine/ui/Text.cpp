/*
 * Turns a string and its style settings into coloured glyph quads and reports the sizes a layout
 * would want for it. Setters store a changed value, drop the caches that depend on it and mark the
 * label dirty; nothing is measured until a result is asked for. layout() then rebuilds the quads
 * if an input differs from the one they were made with, and PopulateMesh moves them to the
 * rectangle and colours them. The parsed text and the preferred sizes are cached apart from the
 * quads, so a new alignment or rectangle does not parse the string again.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIProperty.h"

namespace engine {

// The accessors go through the setters, so a value written by name clears the same caches as a
// direct call.
PR_REGISTER(Text) {
    ui::Property<std::string>(
        type, "text", [](const Text& t) { return t.text(); }, [](Text& t, std::string v) { t.set_text(v); });
    ui::Property<std::shared_ptr<Font>>(
        type, "font", [](const Text& t) { return t.font(); }, [](Text& t, std::shared_ptr<Font> f) { t.set_font(f); });
    ui::Property<int>(
        type, "fontSize", [](const Text& t) { return t.fontSize(); }, [](Text& t, int v) { t.set_fontSize(v); });
    ui::Property<FontStyle>(
        type, "fontStyle", [](const Text& t) { return t.fontStyle(); },
        [](Text& t, FontStyle v) { t.set_fontStyle(v); });
    ui::Property<float>(
        type, "lineSpacing", [](const Text& t) { return t.lineSpacing(); },
        [](Text& t, float v) { t.set_lineSpacing(v); });
    ui::Property<bool>(
        type, "supportRichText", [](const Text& t) { return t.supportRichText(); },
        [](Text& t, bool v) { t.set_supportRichText(v); });
    ui::Property<TextAnchor>(
        type, "alignment", [](const Text& t) { return t.alignment(); },
        [](Text& t, TextAnchor v) { t.set_alignment(v); });
    ui::Property<HorizontalWrapMode>(
        type, "horizontalOverflow", [](const Text& t) { return t.horizontalOverflow(); },
        [](Text& t, HorizontalWrapMode v) { t.set_horizontalOverflow(v); });
    ui::Property<VerticalWrapMode>(
        type, "verticalOverflow", [](const Text& t) { return t.verticalOverflow(); },
        [](Text& t, VerticalWrapMode v) { t.set_verticalOverflow(v); });
    ui::Property<bool>(
        type, "resizeTextForBestFit", [](const Text& t) { return t.resizeTextForBestFit(); },
        [](Text& t, bool v) { t.set_resizeTextForBestFit(v); });
    ui::Property<int>(
        type, "resizeTextMinSize", [](const Text& t) { return t.resizeTextMinSize(); },
        [](Text& t, int v) { t.set_resizeTextMinSize(v); });
    ui::Property<int>(
        type, "resizeTextMaxSize", [](const Text& t) { return t.resizeTextMaxSize(); },
        [](Text& t, int v) { t.set_resizeTextMaxSize(v); });
    type.Field("alignByGeometry", &Text::alignByGeometry);
}

Text::Text() { color_ = Color(50 / 255.0f, 50 / 255.0f, 50 / 255.0f, 1); }

namespace {
// Reports whether the value changed, so setting the same text again costs no new layout. Fonts
// compare by pointer, not by content.
template <class T>
bool Assign(T& field, const T& value) {
    if (field == value) return false;
    field = value;
    return true;
}
}  // namespace

// The parse depends on the text, the rich text switch and the font style, so just those three
// setters clear styledValid_.
void Text::set_text(const std::string& value) {
    if (Assign(text_, value)) {
        styledValid_ = false;
        preferredValid_ = false;
        Invalidate();
    }
}

void Text::set_font(const std::shared_ptr<Font>& f) {
    if (Assign(font_, f)) {
        preferredValid_ = false;
        Invalidate();
    }
}

// Negative sizes are stored as 0, and the generator lays out at 1 or more.
void Text::set_fontSize(int v) {
    if (Assign(fontSize_, std::max(0, v))) {
        preferredValid_ = false;
        Invalidate();
    }
}

void Text::set_fontStyle(FontStyle v) {
    if (Assign(fontStyle_, v)) {
        styledValid_ = false;
        preferredValid_ = false;
        Invalidate();
    }
}

void Text::set_lineSpacing(float v) {
    if (Assign(lineSpacing_, v)) {
        preferredValid_ = false;
        Invalidate();
    }
}

void Text::set_supportRichText(bool v) {
    if (Assign(supportRichText_, v)) {
        styledValid_ = false;
        preferredValid_ = false;
        Invalidate();
    }
}

// Alignment moves finished lines without changing their size, so the preferred sizes stay valid.
void Text::set_alignment(TextAnchor v) {
    if (Assign(alignment_, v)) Invalidate();
}

void Text::set_horizontalOverflow(HorizontalWrapMode v) {
    if (Assign(horizontalOverflow_, v)) {
        preferredValid_ = false;
        Invalidate();
    }
}

void Text::set_verticalOverflow(VerticalWrapMode v) {
    if (Assign(verticalOverflow_, v)) Invalidate();
}

// Preferred sizes are measured at fontSize_, not at the size best fit picks, so the three best fit
// setters leave them cached.
void Text::set_resizeTextForBestFit(bool v) {
    if (Assign(bestFit_, v)) Invalidate();
}

void Text::set_resizeTextMinSize(int v) {
    if (Assign(minSize_, v)) Invalidate();
}

void Text::set_resizeTextMaxSize(int v) {
    if (Assign(maxSize_, v)) Invalidate();
}

// Sets the flag that layout() clears, so the glyphs are also redone when the base class or a
// caller reports a layout change.
void Text::SetLayoutDirty() {
    dirty_ = true;
    Graphic::SetLayoutDirty();
}

// layout() must run first: the counter moves only when it rebuilds the quads, and reading it
// earlier would return the key of an outdated mesh.
uint64_t Text::MeshKey() {
    layout();
    return layoutGeneration_;
}

// A caret change needs a new mesh but no new glyph layout, because the caret is added in
// PopulateMesh.
void Text::SetCaret(int index, const Color& color, float width) {
    if (caretIndex_ != index || caretWidth_ != width || !caretColor_.Equals(color)) SetVerticesDirty();
    caretIndex_ = index;
    caretColor_ = color;
    caretWidth_ = width;
}

// The weak_ptr shares the default font between labels without owning it; once it has expired the
// font is fetched again.
Font* Text::activeFont() const {
    if (font_) return font_.get();
    static std::weak_ptr<Font> cached;
    auto f = cached.lock();
    if (!f) {
        f = Font::Default();
        cached = f;
    }
    return f.get();
}

TextGenerationSettings Text::GetGenerationSettings() const {
    TextGenerationSettings s;
    s.font = activeFont();
    s.fontSize = fontSize_;
    s.fontStyle = fontStyle_;
    s.lineSpacing = lineSpacing_;
    s.richText = supportRichText_;
    s.textAnchor = alignment_;
    s.horizontalOverflow = horizontalOverflow_;
    s.verticalOverflow = verticalOverflow_;
    s.resizeTextForBestFit = bestFit_;
    s.resizeTextMinSize = minSize_;
    s.resizeTextMaxSize = maxSize_;
    s.color = color_ * materialColor_;
    s.tagTint = materialColor_;
    s.scaleFactor = RasterScale();
    return s;
}

float Text::RasterScale() const {
    Canvas* c = canvas();
    return c ? c->scaleFactor() : 1.0f;
}

const ui::StyledText& Text::Styled() const {
    if (!styledValid_) {
        bool bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
        bool italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
        styled_ = ui::ParseRichText(text_, supportRichText_, bold, italic);
        styledValid_ = true;
    }
    return styled_;
}

// Rebuilds the quads only when something they were made from has changed. Position is not
// compared, as the quads are relative to the rectangle's corner. The material colour is, since it
// is multiplied into tagged glyphs. A new atlas generation counts too, because the stored texture
// coordinates belong to the old one.
const ui::TextLayout& Text::layout() {
    Rect r = GetPixelAdjustedRect();
    float scale = RasterScale();
    if (dirty_ || !r.size().Equals(layoutSize_) || scale != layoutScale_ || !materialColor_.Equals(layoutMaterial_) ||
        layout_.atlasGeneration != ui::GlyphAtlas::Get().generation()) {
        // Laid out against a zero-based rectangle; the pivot offset is added when drawing.
        ui::TextGenerator::Generate(Styled(), GetGenerationSettings(), Rect(0, 0, r.width, r.height), layout_);
        layoutSize_ = r.size();
        layoutScale_ = scale;
        layoutMaterial_ = materialColor_;
        dirty_ = false;
        ++layoutGeneration_;
    }
    return layout_;
}

int Text::fontSizeUsedForBestFit() { return layout().fontSizeUsed; }
int Text::lineCount() { return layout().lineCount; }

const Texture* Text::mainTexture() const { return ui::GlyphAtlas::Get().texture().get(); }

// Quads are copied before they are moved, so the cached layout stays zero-based for the next call.
// Untagged glyphs get the current vertex colour here, while tagged ones keep the colour from the
// layout.
void Text::PopulateMesh(UIMesh& mesh) {
    const ui::TextLayout& l = layout();
    Rect r = GetPixelAdjustedRect();
    Vector2 offset = r.min();
    const Color32 tint = VertexColor();
    for (size_t i = 0; i < l.quads.size(); ++i) {
        UIQuad moved = l.quads[i];
        for (auto& p : moved.position) p += offset;
        if (!l.tagged[i])
            for (auto& c : moved.color) c = tint;
        mesh.AddQuad(moved);
    }
    // The index is held to the last stop, which lies after the text: with 5 characters there are 6
    // stops, so index 9 uses stop 5. Without a font face there are no stops and no caret is drawn.
    if (caretIndex_ >= 0 && !l.carets.empty()) {
        const ui::CaretStop& stop = l.carets[std::min<size_t>(caretIndex_, l.carets.size() - 1)];
        Vector2 uv = ui::GlyphAtlas::Get().WhiteUV();
        Vector2 min(offset.x + stop.x, offset.y + stop.lineTop - stop.lineHeight);
        Vector2 max(min.x + caretWidth_, offset.y + stop.lineTop);
        mesh.AddRect(min, max, uv, uv, static_cast<Color32>(caretColor_));
    }
}

// Also resets the width key of the height cache to -1, which preferredHeight() relies on.
float Text::preferredWidth() const {
    if (!preferredValid_) {
        preferredWidth_ = ui::TextGenerator::PreferredWidth(Styled(), GetGenerationSettings());
        preferredHeightWidth_ = -1;
        preferredValid_ = true;
    }
    return preferredWidth_;
}

// The height is cached for one width. After a text change at an unchanged width of 200, the call
// to preferredWidth() sets the key to -1, so 200 no longer matches and the height is measured
// again.
float Text::preferredHeight() const {
    float width = GetPixelAdjustedRect().width;
    if (!preferredValid_) preferredWidth();
    if (preferredHeightWidth_ != width) {
        preferredHeight_ = ui::TextGenerator::PreferredHeight(Styled(), GetGenerationSettings(), width);
        preferredHeightWidth_ = width;
    }
    return preferredHeight_;
}

}  // namespace engine
