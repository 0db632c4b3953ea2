/*
 * Rasterises glyphs with Qt into a 1024x1024 CPU atlas per font and uploads that atlas as a GL
 * texture on request. A Font packs glyphs left to right in rows with one-pixel gaps, caches each
 * glyph by code point and marks the atlas dirty; atlasTexture then creates or refreshes the
 * texture. FontCache owns one Font per face and pixel size. nextCodePoint decodes the UTF-8 that
 * width walks through.
 */
#include "engine/text.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <mutex>

#include "engine/gl_functions.h"
#include "engine/textures.h"

namespace kf {

namespace {

constexpr int atlasSize = 1024;

// "Verdana" is the game's face; DejaVu Sans stands in for it.
QString familyFor(const std::string& face) {
    // The font file is registered once per process. If registration fails, the family list is
    // empty and the plain family name is used instead.
    static QString dejaVu;
    static std::once_flag once;
    std::call_once(once, [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral(KF_DEJAVU_SANS));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        dejaVu = families.isEmpty() ? QStringLiteral("DejaVu Sans") : families.first();
    });
    if (face == "Verdana" || face.empty()) return dejaVu;
    return QString::fromStdString(face);
}

}  // namespace

char32_t nextCodePoint(std::string_view s, size_t* pos) {
    const auto byte = [&](size_t i) { return uint8_t(s[i]); };
    const uint8_t b = byte((*pos)++);
    if (b < 0x80) return b;
    // The lead byte sets the number of continuation bytes: 0xC0-0xDF one, 0xE0-0xEF two, 0xF0 and
    // up three. A stray continuation byte gives U+FFFD after consuming that one byte.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0) return 0xFFFD;
    // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
    // extra bytes.
    char32_t c = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // On a truncated or broken sequence, pos stays on the offending byte, so the next call
        // starts decoding there.
        if (*pos >= s.size() || (byte(*pos) & 0xC0) != 0x80) return 0xFFFD;
        c = (c << 6) | (byte((*pos)++) & 0x3F);
    }
    return c;
}

struct Font::Impl {
    QFont font;
    QFontMetricsF metrics;
    explicit Impl(const QFont& f) : font(f), metrics(f) {}
};

Font::Font(const std::string& face, int pixelSize)
    : face_(face), size_(pixelSize), atlas_(atlasSize, atlasSize, Rgba{255, 255, 255, 0}) {
    QFont f(familyFor(face));
    f.setPixelSize(std::max(1, pixelSize));
    impl_ = std::make_unique<Impl>(f);
    lineHeight_ = float(impl_->metrics.height());
    // The characters of the game's texts up front; others on first use.
    for (char32_t c = 32; c < 127; ++c) glyph(c);
}

Font::~Font() {
    // The texture is deleted only if the engine context can be made current.
    if (texture_ && makeEngineContextCurrent()) gl()->glDeleteTextures(1, &texture_);
}

const Glyph* Font::glyph(char32_t c) {
    if (const auto it = glyphs_.find(c); it != glyphs_.end()) return &it->second;
    const QString text = QString::fromUcs4(&c, 1);
    const QRectF box = impl_->metrics.boundingRect(text);
    Glyph g;
    g.advance = float(impl_->metrics.horizontalAdvance(text));
    // Two extra pixels give the glyph a one-pixel border on each side; the glyph is drawn at
    // offset 1 below. An empty box, as for a space, gets no atlas cell but keeps its advance.
    g.w = box.isEmpty() ? 0 : int(std::ceil(box.width())) + 2;
    g.h = box.isEmpty() ? 0 : int(std::ceil(box.height())) + 2;
    if (g.w > 0) {
        // Wraps to a new row below the tallest glyph of the current one. Example: pen at 1000 with
        // a glyph 30 wide gives 1031 > 1024.
        if (penX_ + g.w + 1 > atlas_.width()) {
            penX_ = 1;
            penY_ += rowHeight_ + 1;
            rowHeight_ = 0;
        }
        // A full atlas returns nullptr without caching anything, so the same code point is
        // measured again on each later request.
        if (penY_ + g.h + 1 > atlas_.height()) return nullptr;
        QImage img(g.w, g.h, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        {
            QPainter p(&img);
            p.setFont(impl_->font);
            p.setPen(Qt::white);
            // The shift puts the top left of the bounding box at (1,1) in the image.
            p.drawText(QPointF(-box.left() + 1, -box.top() + 1), text);
        }
        // White glyphs whose alpha is the coverage, so the print colour tints them.
        for (int y = 0; y < g.h; ++y)
            for (int x = 0; x < g.w; ++x)
                atlas_.setPixel(penX_ + x, penY_ + y,
                                Rgba{255, 255, 255, uint8_t(qAlpha(img.pixel(x, y)))});
        g.x = penX_;
        g.y = penY_;
        g.left = float(box.left()) - 1;
        // box.top is relative to the baseline; adding the ascent makes it relative to the top of
        // the line, and -1 removes the padding. Example: ascent 12 and box.top -9 give top 2.
        g.top = float(impl_->metrics.ascent() + box.top()) - 1;
        penX_ += g.w + 1;
        rowHeight_ = std::max(rowHeight_, g.h);
        dirty_ = true;
    }
    return &glyphs_.emplace(c, g).first->second;
}

float Font::width(std::string_view utf8) {
    float w = 0;
    for (size_t i = 0; i < utf8.size();)
        if (const Glyph* g = glyph(nextCodePoint(utf8, &i))) w += g->advance;
    return w;
}

uint32_t Font::atlasTexture() {
    if (!dirty_) return texture_;
    // Made without mipmaps. Each later update uploads the whole atlas again from (0,0).
    if (!texture_)
        texture_ = createGlTexture(atlas_, false);
    else
        updateGlTexture(texture_, 0, 0, atlas_);
    dirty_ = false;
    return texture_;
}

Font& FontCache::get(const std::string& face, int pixelSize) {
    // operator[] inserts an empty pointer on the first request, and the Font is built in its
    // place.
    std::unique_ptr<Font>& f = fonts_[{face, pixelSize}];
    if (!f) f = std::make_unique<Font>(face, pixelSize);
    return *f;
}

// Destroys every Font and its texture, so references returned by get no longer hold.
void FontCache::clear() { fonts_.clear(); }

}  // namespace kf
