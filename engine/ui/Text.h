#pragma once
// A label: UTF-8 text in a TrueType font, laid out in its rectangle (alignment, wrapping,
// truncation, line spacing, best fit between resizeTextMinSize and resizeTextMaxSize) with rich
// text tags <color=#rrggbb>, <b>, <i>, <size=n>. Without a font it uses Fonts/DejaVuSans.
// As a layout element it prefers the unwrapped width and the height wrapped at its width.
#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RichTextParser.h"
#include "engine/ui/TextGenerationSettings.h"
#include "engine/ui/TextGenerator.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
    PR_TYPE(Text, Graphic)
public:
    Text();

    const std::string& text() const { return text_; }
    void set_text(const std::string& value);
    // The font set on it (nullptr: the default is used).
    const std::shared_ptr<Font>& font() const { return font_; }
    void set_font(const std::shared_ptr<Font>& f);
    int fontSize() const { return fontSize_; }
    void set_fontSize(int v);
    FontStyle fontStyle() const { return fontStyle_; }
    void set_fontStyle(FontStyle v);
    float lineSpacing() const { return lineSpacing_; }
    void set_lineSpacing(float v);
    bool supportRichText() const { return supportRichText_; }
    void set_supportRichText(bool v);
    TextAnchor alignment() const { return alignment_; }
    void set_alignment(TextAnchor v);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void set_horizontalOverflow(HorizontalWrapMode v);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void set_verticalOverflow(VerticalWrapMode v);
    bool resizeTextForBestFit() const { return bestFit_; }
    void set_resizeTextForBestFit(bool v);
    int resizeTextMinSize() const { return minSize_; }
    void set_resizeTextMinSize(int v);
    int resizeTextMaxSize() const { return maxSize_; }
    void set_resizeTextMaxSize(int v);
    bool alignByGeometry = false;

    // The size best fit chose (the font size without best fit), after the latest layout.
    int fontSizeUsedForBestFit();
    // Lines drawn in the latest layout.
    int lineCount();
    // The layout for the current rectangle (made now when out of date).
    const ui::TextLayout& layout();
    TextGenerationSettings GetGenerationSettings() const;
    // The font drawn with: the one set, or the default.
    Font* activeFont() const;

    // A caret drawn before code point `index` (an input field's), -1 for none.
    void SetCaret(int index, const Color& color, float width = 2);

    const Texture* mainTexture() const override;
    void PopulateMesh(UIMesh& mesh) override;
    // Colour changes (SetVerticesDirty) need no new glyph layout: untagged glyphs take the
    // colour when drawn.
    void SetLayoutDirty() override;

    ILayoutElement* AsLayoutElement() override { return this; }
    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

protected:
    // The glyph layout, brought up to date first (the rectangle, scale and atlas it depends on).
    uint64_t MeshKey() override;

private:
    // A setting changed: a new glyph layout, a new mesh and the layout around it.
    void Invalidate() { SetLayoutDirty(); }
    const ui::StyledText& Styled() const;
    float RasterScale() const;

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1;
    bool supportRichText_ = true;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int minSize_ = 10;
    int maxSize_ = 40;

    int caretIndex_ = -1;
    Color caretColor_;
    float caretWidth_ = 2;

    // Caches: the parsed text, the layout and the preferred sizes.
    mutable bool styledValid_ = false;
    mutable ui::StyledText styled_;
    bool dirty_ = true;
    ui::TextLayout layout_;
    uint64_t layoutGeneration_ = 0;
    Vector2 layoutSize_;
    float layoutScale_ = 0;
    Color layoutMaterial_{1, 1, 1, 1};
    mutable bool preferredValid_ = false;
    mutable float preferredWidth_ = 0;
    mutable float preferredHeightWidth_ = -1;
    mutable float preferredHeight_ = 0;
};

}  // namespace engine
