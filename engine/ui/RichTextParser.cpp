/*
 * Turns a UTF-8 string into a flat list of code points, each carrying an index into a table of
 * distinct styles. ParseRichText decodes the whole text first, then walks the code points; at a
 * '<' it asks ReadTag for a tag, and an applied tag changes the style of what follows instead of
 * being output. What ReadTag refuses goes out as ordinary characters. AppendUtf8 goes the other
 * way, for a single code point.
 */
#include "engine/ui/RichTextParser.h"

#include <cstdlib>

#include "engine/math/ColorUtility.h"

namespace engine::ui {

// The lead byte gives the top bits and the number of continuation bytes, and each of those adds
// six bits. E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
std::vector<uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    size_t n = text.size(), i = 0;
    while (i < n) {
        unsigned char c = s[i];
        uint32_t cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            // A stray continuation byte or a lead of F8 and above: replace this one byte and try
            // again at the next.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        int k = 1;
        for (; k <= extra; ++k) {
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) break;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (k <= extra) {
            // A cut-off sequence: one replacement for the bytes that began it.
            out.push_back(0xFFFD);
            // k counts the lead and the continuation bytes that did match, so the byte that broke
            // the sequence is decoded on its own: E2 82 41 gives U+FFFD, then 'A'.
            i += k;
            continue;
        }
        // Smallest value that needs this many extra bytes. Anything lower is an overlong form,
        // which is refused like surrogates and values past U+10FFFF. The step is one byte here, so
        // C0 80 yields two replacements: one for C0, one for the 80 left alone.
        static const uint32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) out += static_cast<char>(cp);
    else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

namespace {

enum class TagKind { Bold, Italic, Color, Size };

// One parsed tag. Color and size are filled in for opening tags; a closing tag carries its kind
// alone.
struct Tag {
    TagKind kind;
    bool closing;
    Color color;
    float size = 0;
};

std::string Unquote(std::string v) {
    // Strips one pair of matching quotes. The size check keeps a lone quote character from
    // counting as both ends.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return v;
}

// Reads the tag starting at cps[i] == '<'; returns its length, 0 when it is not a tag.
size_t ReadTag(const std::vector<uint32_t>& cps, size_t i, Tag& tag) {
    // The search stops at another '<', so in "a < <b>" the first bracket stays text and the second
    // gets its own try. The 64 limit allows at most 63 characters between the brackets and bounds
    // the scan for each '<'.
    size_t end = i + 1;
    while (end < cps.size() && cps[end] != '>' && cps[end] != '<' && end - i < 64) ++end;
    if (end >= cps.size() || cps[end] != '>') return 0;
    std::string body;
    for (size_t k = i + 1; k < end; ++k) {
        if (cps[k] >= 0x80) return 0;
        body += static_cast<char>(cps[k]);
    }
    tag = Tag{};
    tag.closing = !body.empty() && body[0] == '/';
    if (tag.closing) body = body.substr(1);
    std::string name = body, value;
    if (auto eq = body.find('='); eq != std::string::npos) {
        name = body.substr(0, eq);
        value = Unquote(body.substr(eq + 1));
    }
    if (name == "b" && value.empty()) tag.kind = TagKind::Bold;
    else if (name == "i" && value.empty()) tag.kind = TagKind::Italic;
    else if (name == "color") {
        tag.kind = TagKind::Color;
        if (!tag.closing && !ColorUtility::TryParseHtmlString(value, tag.color)) return 0;
    } else if (name == "size") {
        tag.kind = TagKind::Size;
        if (!tag.closing) {
            char* stop = nullptr;
            float v = std::strtof(value.c_str(), &stop);
            // The number must fill the whole value, so "12px" is refused. Writing !(v > 0) also
            // turns away NaN, which v <= 0 would let through.
            if (value.empty() || !stop || *stop != '\0' || !(v > 0) || v > 1000) return 0;
            tag.size = v;
        }
    } else {
        return 0;
    }
    if (tag.closing && !value.empty()) return 0;
    // Counts both brackets: "<b>" gives 3.
    return end - i + 1;
}

}  // namespace

StyledText ParseRichText(const std::string& text, bool richText, bool bold, bool italic) {
    StyledText out;
    TextStyle base;
    base.bold = bold;
    base.italic = italic;
    out.styles.push_back(base);
    std::vector<uint32_t> cps = DecodeUtf8(text);
    out.chars.reserve(cps.size());
    if (!richText) {
        for (uint32_t cp : cps) out.chars.push_back({cp, 0});
        return out;
    }
    // One stack per tag kind; the current style combines their tops.
    std::vector<int> bolds, italics;
    std::vector<Color> colors;
    std::vector<float> sizes;
    uint16_t current = 0;
    // Rebuilds the style from the base and the stack tops, then reuses an equal table entry if
    // there is one: "a<b>b</b>c" gets the indexes 0, 1, 0. A base that is already bold stays bold
    // after </b>.
    auto restyle = [&] {
        TextStyle s = base;
        s.bold = base.bold || !bolds.empty();
        s.italic = base.italic || !italics.empty();
        if (!colors.empty()) {
            s.hasColor = true;
            s.color = colors.back();
        }
        if (!sizes.empty()) s.size = sizes.back();
        for (size_t k = 0; k < out.styles.size(); ++k) {
            const TextStyle& o = out.styles[k];
            if (o.bold == s.bold && o.italic == s.italic && o.hasColor == s.hasColor && o.size == s.size &&
                (!s.hasColor || o.color.Equals(s.color))) {
                current = static_cast<uint16_t>(k);
                return;
            }
        }
        if (out.styles.size() < 65535) out.styles.push_back(s);
        current = static_cast<uint16_t>(out.styles.size() - 1);
    };
    for (size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] == '<') {
            Tag tag;
            if (size_t len = ReadTag(cps, i, tag)) {
                bool applied = true;
                switch (tag.kind) {
                    case TagKind::Bold:
                        // The comma turns pop_back, which returns nothing, into true; on an empty
                        // stack applied becomes false and the tag is kept as text. As the kinds
                        // have separate stacks, "<b><i></b></i>" closes properly though the tags
                        // cross.
                        if (tag.closing) applied = !bolds.empty() && (bolds.pop_back(), true);
                        else bolds.push_back(1);
                        break;
                    case TagKind::Italic:
                        if (tag.closing) applied = !italics.empty() && (italics.pop_back(), true);
                        else italics.push_back(1);
                        break;
                    case TagKind::Color:
                        if (tag.closing) applied = !colors.empty() && (colors.pop_back(), true);
                        else colors.push_back(tag.color);
                        break;
                    case TagKind::Size:
                        if (tag.closing) applied = !sizes.empty() && (sizes.pop_back(), true);
                        else sizes.push_back(tag.size);
                        break;
                }
                if (applied) {
                    restyle();
                    // The loop's own ++i adds the last step past '>'.
                    i += len - 1;
                    continue;
                }
            }
        }
        out.chars.push_back({cps[i], current});
    }
    return out;
}

}  // namespace engine::ui
