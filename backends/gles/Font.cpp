/*
 * Bakes a TrueType font into a signed-distance-field atlas and lays out text with it. Load, or
 * Deserialize for a stored font, fills the metrics, glyph table and atlas that the layout methods
 * then only read. Layout decodes UTF-8, finds a size that fits, wraps at that size and places a
 * quad for each visible glyph. Metrics are kept in ems, so one bake serves any text size.
 */
#include "backends/gles/Font.h"

#include "backends/gles/AtlasPrediction.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace ty {
#ifdef TY_FONT_BAKED
extern const unsigned char kBakedFont[];
extern const std::size_t kBakedFontSize;
#else
extern const unsigned char kDejaVuSansBold[];
extern const std::size_t kDejaVuSansBoldSize;
#endif
} // namespace ty

namespace ty::gles {
namespace {

// Printable ASCII and the few symbols the game's labels may use.
std::vector<uint32_t> Charset() {
    std::vector<uint32_t> cps;
    for (uint32_t c = 32; c < 127; ++c)
        cps.push_back(c);
    for (uint32_t c : {0x00D7u, 0x00B0u, 0x2022u, 0x2026u, 0x2013u, 0x2014u, 0x20ACu, 0x00A3u,
                       0x2713u, 0x2605u, 0x25B6u})
        cps.push_back(c);
    return cps;
}

// The width is fixed; the height grows with the glyphs packed.
constexpr int kAtlasWidth = 1024;
constexpr int kPadding = 6;

} // namespace

// Malformed input never fails: a bad byte yields one '?' and decoding resumes at the next byte.
std::vector<uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    size_t i = 0;
    while (i < s.size()) {
        const unsigned char lead = static_cast<unsigned char>(s[i]);
        const int extra = lead < 0x80           ? 0
                          : (lead >> 5) == 0x06 ? 1
                          : (lead >> 4) == 0x0E ? 2
                          : (lead >> 3) == 0x1E ? 3
                                                : -1;
        // A sequence cut off by the end of the string is refused before its missing bytes are
        // read.
        bool ok = extra >= 0 && i + extra < s.size();
        // The mask keeps the lead byte's payload bits. For E2 9C 93, extra is 2 and the lead gives
        // 2; the continuation bytes then make it 0x9C and finally 0x2713.
        uint32_t cp = ok ? (extra == 0 ? lead : lead & (0x3Fu >> extra)) : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char cont = static_cast<unsigned char>(s[i + k]);
            ok = (cont >> 6) == 2;
            cp = (cp << 6) | (cont & 0x3Fu);
        }
        out.push_back(ok ? cp : '?');
        i += ok ? extra + 1 : 1;
    }
    return out;
}

const Font& Font::Embedded() {
    // Built once, on the first call, and kept to the end of the process, so callers may hold on to
    // the reference.
    static const Font font = [] {
        Font f;
#ifdef TY_FONT_BAKED
        // The build stores the atlas as prediction residuals: the page downloads less.
        if (f.Deserialize(kBakedFont, kBakedFontSize))
            RestoreTexels(f.atlas_.data(), f.atlasWidth_, f.atlasHeight_);
#else
        // Baking from outlines gives plain texels, so there are no residuals to restore here.
        f.Load(kDejaVuSansBold, kDejaVuSansBoldSize);
#endif
        return f;
    }();
    return font;
}

bool Font::Load(const unsigned char* ttf, size_t size, float bakeSize, std::u32string_view only) {
    stbtt_fontinfo info;
    if (size < 12 || !stbtt_InitFont(&info, ttf, stbtt_GetFontOffsetForIndex(ttf, 0))) return false;
    bakeSize_ = bakeSize;
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, bakeSize);
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    ascent_ = ascent * scale / bakeSize;
    // The descent is negative in font units, so subtracting it adds to the height.
    lineHeight_ = (ascent - descent + gap) * scale / bakeSize;

    struct Baked {
        uint32_t cp;
        unsigned char* pixels;
        int w, h, x = 0, y = 0;
    };
    std::vector<Baked> baked;
    glyphs_.clear();
    for (uint32_t cp : Charset()) {
        if (!only.empty() && only.find(static_cast<char32_t>(cp)) == std::u32string_view::npos)
            continue;
        // Characters the font lacks are left out, and Find later shows '?' for them. The space is
        // kept regardless, for its advance.
        if (cp != ' ' && stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) == 0) continue;
        int advance, bearing, w = 0, h = 0, xoff = 0, yoff = 0;
        stbtt_GetCodepointHMetrics(&info, static_cast<int>(cp), &advance, &bearing);
        // The outline lies at value 128, and values fall by 128 / 6 a pixel, reaching 0 at the
        // edge of the 6-pixel padding. An empty outline such as the space gives null.
        unsigned char* pixels = stbtt_GetCodepointSDF(&info, scale, static_cast<int>(cp), kPadding,
                                                      128, 128.0f / kPadding, &w, &h, &xoff, &yoff);
        Glyph g;
        g.advance = advance * scale / bakeSize;
        g.offset = Vector2(xoff, yoff) / bakeSize;
        // A glyph 24 pixels wide baked at 48 is stored as 0.5, and draws 16 pixels wide at size
        // 32.
        g.size = Vector2(w, h) / bakeSize;
        g.visible = pixels != nullptr;
        glyphs_[cp] = g;
        if (pixels) baked.push_back({cp, pixels, w, h});
    }

    // Shelf packing, tallest first.
    std::sort(baked.begin(), baked.end(), [](const Baked& a, const Baked& b) { return a.h > b.h; });
    // One texel is kept free around glyphs. After a 600-wide glyph x is 602, so a 500-wide one
    // would pass 1024 and opens a new shelf below the tallest glyph so far.
    int x = 1, y = 1, shelf = 0;
    for (Baked& b : baked) {
        if (x + b.w + 1 > kAtlasWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        b.x = x;
        b.y = y;
        x += b.w + 1;
        shelf = std::max(shelf, b.h);
    }
    atlasWidth_ = kAtlasWidth;
    // Rounded up to a multiple of 4: with y = 1 and a shelf of 40, 42 rows become 44.
    atlasHeight_ = (y + shelf + 1 + 3) / 4 * 4;
    atlas_.assign(static_cast<size_t>(atlasWidth_) * atlasHeight_, 0);
    for (Baked& b : baked) {
        for (int row = 0; row < b.h; ++row)
            std::memcpy(&atlas_[static_cast<size_t>(b.y + row) * atlasWidth_ + b.x],
                        b.pixels + static_cast<size_t>(row) * b.w, b.w);
        Glyph& g = glyphs_[b.cp];
        // Atlas rows run from the top down, so uvMin belongs to the glyph's top-left corner.
        g.uvMin = {float(b.x) / atlasWidth_, float(b.y) / atlasHeight_};
        g.uvMax = {float(b.x + b.w) / atlasWidth_, float(b.y + b.h) / atlasHeight_};
        // The bitmaps belong to this function until they have been copied into the atlas.
        stbtt_FreeSDF(b.pixels, nullptr);
    }
    return true;
}

namespace {

constexpr char kMagic[4] = {'T', 'Y', 'F', '1'};

// Grows the buffer, then copies: inserting a pointer range trips GCC 12's bounds analysis.
template <class T> void Put(std::vector<uint8_t>& out, const T& v) {
    const size_t at = out.size();
    out.resize(at + sizeof v);
    std::memcpy(out.data() + at, &v, sizeof v);
}

// A bounds-checked cursor. It copies with memcpy because the values may lie unaligned, and a
// failed Get does not move it.
struct Reader {
    const unsigned char* at;
    const unsigned char* end;
    template <class T> bool Get(T& v) {
        if (static_cast<size_t>(end - at) < sizeof v) return false;
        std::memcpy(&v, at, sizeof v);
        at += sizeof v;
        return true;
    }
};

} // namespace

// Native byte order: the bytes are made and read on little-endian machines (x86, wasm).
std::vector<uint8_t> Font::Serialize() const {
    // Glyphs are written as raw memory, padding included, so a change to the struct's layout makes
    // stored fonts unreadable.
    static_assert(std::is_trivially_copyable_v<Glyph>);
    std::vector<uint8_t> out;
    Put(out, kMagic);
    Put(out, bakeSize_);
    Put(out, ascent_);
    Put(out, lineHeight_);
    Put(out, atlasWidth_);
    Put(out, atlasHeight_);
    Put(out, static_cast<uint32_t>(glyphs_.size()));
    for (const auto& [cp, g] : glyphs_) {
        Put(out, cp);
        Put(out, g);
    }
    out.insert(out.end(), atlas_.begin(), atlas_.end());
    return out;
}

// Everything is read into a local font and moved over at the end, so a failure leaves this one as
// it was.
bool Font::Deserialize(const unsigned char* data, size_t size) {
    if (size < 4 || std::memcmp(data, kMagic, 4) != 0) return false;
    Reader r{data + 4, data + size};
    Font f;
    uint32_t count = 0;
    if (!r.Get(f.bakeSize_) || !r.Get(f.ascent_) || !r.Get(f.lineHeight_) ||
        !r.Get(f.atlasWidth_) || !r.Get(f.atlasHeight_) || !r.Get(count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t cp = 0;
        Glyph g;
        if (!r.Get(cp) || !r.Get(g)) return false;
        f.glyphs_[cp] = g;
    }
    size_t texels = static_cast<size_t>(f.atlasWidth_) * static_cast<size_t>(f.atlasHeight_);
    // The rest of the data must be exactly the atlas; missing and surplus bytes are both refused.
    if (f.atlasWidth_ <= 0 || f.atlasHeight_ <= 0 || static_cast<size_t>(r.end - r.at) != texels)
        return false;
    f.atlas_.assign(r.at, r.end);
    *this = std::move(f);
    return true;
}

const Font::Glyph* Font::Find(uint32_t cp) const {
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return &it->second;
    it = glyphs_.find('?');
    // Null when the font has no '?' either, so callers have to check.
    return it != glyphs_.end() ? &it->second : nullptr;
}

float Font::Width(const std::vector<uint32_t>& line, float size) const {
    float w = 0;
    for (uint32_t cp : line)
        if (const Glyph* g = Find(cp)) w += g->advance;
    return w * size;
}

float Font::Measure(std::string_view utf8, float size) const {
    float widest = 0;
    // The huge width leaves only explicit newlines to break lines.
    for (auto& line : Wrap(DecodeUtf8(utf8), 1e9f, size))
        widest = std::max(widest, Width(line, size));
    return widest;
}

std::vector<std::vector<uint32_t>> Font::Wrap(const std::vector<uint32_t>& text, float width,
                                              float size) const {
    // Starting with one empty line keeps back() valid, and means that empty text still counts as
    // one line.
    std::vector<std::vector<uint32_t>> lines(1);
    std::vector<uint32_t> word;
    auto flushWord = [&] {
        auto& line = lines.back();
        // Words carry their leading spaces: "ab cd" arrives as "ab" and " cd", and a break drops
        // the spaces on both sides. A word too wide for an empty line stays there and overflows,
        // which FittedSize then sees.
        if (!line.empty() && Width(line, size) + Width(word, size) > width) {
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            lines.emplace_back();
            while (!word.empty() && word.front() == ' ')
                word.erase(word.begin());
        }
        lines.back().insert(lines.back().end(), word.begin(), word.end());
        word.clear();
    };
    for (uint32_t cp : text) {
        if (cp == '\r') continue;
        if (cp == '\n') {
            flushWord();
            lines.emplace_back();
            continue;
        }
        // Only the first space of a run ends a word, so the whole run moves with the next one.
        if (cp == ' ' && !word.empty() && word.back() != ' ') flushWord();
        word.push_back(cp);
    }
    flushWord();
    return lines;
}

float Font::FittedSize(std::string_view utf8, Vector2 box, float size) const {
    const auto text = DecodeUtf8(utf8);
    // Shrink until the block fits its box, but never below 40%: a squashed label reads
    // worse than one that spills a little.
    float s = size;
    // Eleven steps of 0.92 bring 100 down to about 40, where the size limit ends the search; the
    // attempt count is a backstop.
    for (int attempt = 0;; ++attempt) {
        const auto lines = Wrap(text, box.x, s);
        float widest = 0;
        for (auto& l : lines)
            widest = std::max(widest, Width(l, s));
        bool fits = widest <= box.x + 0.5f && lines.size() * lineHeight_ * s <= box.y + 0.5f;
        if (fits || s <= size * 0.4f || attempt > 20) return s;
        s *= 0.92f;
    }
}

std::vector<PlacedGlyph> Font::Layout(std::string_view utf8, Vector2 box, float size,
                                      TextAlignH alignH, TextAlignV alignV) const {
    std::vector<PlacedGlyph> out;
    const auto text = DecodeUtf8(utf8);
    if (text.empty() || size <= 0) return out;
    const float s = FittedSize(utf8, box, size);
    const auto lines = Wrap(text, box.x, s);

    const float lineH = lineHeight_ * s;
    const float block = lines.size() * lineH;
    // The top edge of the text block, with y up from the box's bottom. A 40-high block in the
    // middle of a 100-high box starts at 70, leaving 30 above and below.
    float top = alignV == TextAlignV::Top      ? box.y
                : alignV == TextAlignV::Bottom ? block
                                               : (box.y + block) * 0.5f;
    for (size_t i = 0; i < lines.size(); ++i) {
        const float w = Width(lines[i], s);
        // A line wider than its box gives a negative start when centred, so it spills equally on
        // both sides.
        float pen = alignH == TextAlignH::Left    ? 0
                    : alignH == TextAlignH::Right ? box.x - w
                                                  : (box.x - w) * 0.5f;
        const float baseline = top - i * lineH - ascent_ * s;
        for (uint32_t cp : lines[i]) {
            const Glyph* g = Find(cp);
            if (!g) continue;
            if (g->visible) {
                // The baked offset counts downwards and is negative above the baseline, so
                // subtracting it raises the quad.
                Vector2 topLeft{pen + g->offset.x * s, baseline - g->offset.y * s};
                out.push_back({{topLeft.x, topLeft.y - g->size.y * s},
                               {topLeft.x + g->size.x * s, topLeft.y},
                               g->uvMin,
                               g->uvMax});
            }
            // Invisible glyphs advance the pen too, which is how spaces take up room.
            pen += g->advance * s;
        }
    }
    return out;
}

} // namespace ty::gles
