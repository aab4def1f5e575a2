#include "report/PdfDocument.h"

#include "report/PdfFile.h"
#include "report/PdfFont.h"
#include "report/ReportTypes.h"
#include "report/TextMeasurer.h"
#include "report/TextPlacement.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QPageSize>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace report {

namespace {

// Design pixels to points.
constexpr double PxToPt = 72.0 / kDesignDpi;

// A line of text as shaped by Qt: runs of glyphs of one font each, positions relative to the
// start of the baseline.
struct ShapedRun {
    QRawFont font;
    std::vector<quint32> glyphs;
    std::vector<QPointF> positions;
    // Characters no font here can draw: a drawn box in their place, over an invisible glyph
    // that stands for `text` when the page is searched or copied (a font's own mark for a
    // missing glyph is often blank).
    bool boxes = false;
    QString text;
    // Above 0: the room the line's measure gave the run's one glyph, which is drawn `width` /
    // `natural` as wide to fill it (a box), or to keep within it (a fallback glyph wider than
    // the character Qt measured).
    double width = 0;
    double natural = 0;
};
using ShapedLine = std::vector<ShapedRun>;

// Whether the file of a font can be embedded: a TrueType or OpenType font, whose tables Qt
// hands out. The font Qt makes up for characters no installed font has, and a Type 1 font,
// have none; embedded, they would draw nothing.
bool embeddable(const QRawFont& font)
{
    if (!font.isValid())
        return false;
    for (const char* tag : {"head", "hhea", "hmtx", "maxp", "cmap"})
        if (font.fontTable(tag).isEmpty())
            return false;
    return !font.fontTable("glyf").isEmpty() || !font.fontTable("CFF ").isEmpty();
}

// Fonts asked for a character the line's own fonts cannot give (or give only from a file that
// cannot be embedded), in this order: the TrueType family of the line's kind made to the
// measure of the fonts the pages ask for (Liberation for Arial, Times New Roman and Courier
// New), then free fonts of wide coverage that any Linux desktop is likely to have.
std::vector<const char*> fallbackFamilies(const QFont& font)
{
    const QString family = font.family().toLower();
    if (family.contains(QLatin1String("courier")) || family.contains(QLatin1String("mono")))
        return {"Liberation Mono", "DejaVu Sans Mono", "FreeMono", "DejaVu Sans", "Noto Sans"};
    if (family.contains(QLatin1String("times")) || family.contains(QLatin1String("serif"))
        || family.contains(QLatin1String("roman")))
        return {"Liberation Serif", "DejaVu Serif", "Noto Serif", "FreeSerif", "DejaVu Sans", "Noto Sans"};
    return {"Liberation Sans", "DejaVu Sans", "Noto Sans", "FreeSans", "DejaVu Serif"};
}

// `layout` holds the font; it is used again for each text of that font, so the font is
// resolved for the device once.
ShapedLine shape(QTextLayout& layout, const QString& text)
{
    layout.setText(text);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return {};
    }
    // Wide enough for any text; the line never wraps anyway.
    line.setLineWidth(1e6);
    layout.endLayout();
    const double ascent = line.ascent();
    ShapedLine shaped;
    for (const QGlyphRun& run : line.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        if (glyphs.isEmpty() || glyphs.size() != positions.size())
            continue;
        ShapedRun r{run.rawFont(), {glyphs.begin(), glyphs.end()}, {}, false, {}, 0, 0};
        r.positions.reserve(positions.size());
        for (const QPointF& p : positions)
            r.positions.emplace_back(p.x(), p.y() - ascent);
        shaped.push_back(std::move(r));
    }
    return shaped;
}

// Characters a font of the page maps one to one to glyphs side by side: printable Latin-1
// (not the soft hyphen, which shaping leaves out).
bool plainLatin(char16_t u) { return (u >= 0x20 && u <= 0x7E) || (u >= 0xA0 && u <= 0xFF && u != 0xAD); }

bool plainLatin(const QString& text)
{
    for (const QChar c : text)
        if (!plainLatin(c.unicode()))
            return false;
    return true;
}

// The line as the font's own glyphs and advances, without shaping: what shaping gives for a
// font that neither joins, substitutes nor kerns these characters (see ShapeCache). Empty
// when a character has no glyph in the font (shaping would take another font).
ShapedLine nominal(const QRawFont& font, const QString& text)
{
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    if (glyphs.isEmpty() || glyphs.size() != text.size() || glyphs.contains(0u))
        return {};
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    ShapedRun run{font, {glyphs.begin(), glyphs.end()}, {}, false, {}, 0, 0};
    run.positions.reserve(glyphs.size());
    double x = 0;
    for (const QPointF& a : advances) {
        run.positions.emplace_back(x, 0);
        x += a.x();
    }
    return ShapedLine{std::move(run)};
}

bool sameShape(const ShapedLine& a, const ShapedLine& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i].font == b[i].font) || a[i].glyphs != b[i].glyphs || a[i].positions != b[i].positions)
            return false;
    return true;
}

// Whether a font's printable Latin-1 texts can be taken from its own glyphs and advances:
// shaping is most of the cost of a text, and for most fonts it gives exactly those for such
// characters, and the pairs fonts join most. Found once per font for the whole process.
struct Nominal {
    QRawFont raw;
    bool shaped = false;
};

Nominal nominalOf(const QFont& font, QTextLayout& layout)
{
    static QMutex mutex;
    static QHash<QFont, Nominal> known;
    {
        const QMutexLocker lock(&mutex);
        const auto it = known.constFind(font);
        if (it != known.constEnd())
            return *it;
    }
    QString probe = QStringLiteral("fi fl ff ffi ffl ft Th st ct AV To Wa Yo LT 11 ");
    for (char16_t c = 0x20; c <= 0xFF; ++c)
        if (plainLatin(c))
            probe += QChar(c);
    Nominal n;
    const ShapedLine shaped = shape(layout, probe);
    if (shaped.size() == 1 && embeddable(shaped.front().font)) {
        n.raw = shaped.front().font;
        n.shaped = sameShape(shaped, nominal(n.raw, probe));
    }
    const QMutexLocker lock(&mutex);
    // A document uses a handful of fonts; a process that has seen many starts over.
    if (known.size() >= 256)
        known.clear();
    known.insert(font, n);
    return n;
}

// Lines already shaped, per font: a document repeats its captions on every page and the same
// units, rates and codes on many rows. Bounded in texts and characters.
class ShapeCache {
public:
    const ShapedLine& line(const QFont& font, const QString& text)
    {
        if (count_ >= MaxTexts || characters_ > MaxCharacters) {
            for (auto& f : fonts_)
                f->texts.clear();
            count_ = 0;
            characters_ = 0;
        }
        PerFont& f = of(font);
        auto it = f.texts.find(text);
        if (it == f.texts.end()) {
            ShapedLine shaped = f.nominalIsShaped && plainLatin(text) ? nominal(f.raw, text) : ShapedLine();
            if (shaped.empty()) {
                shaped = shape(f.layout, text);
                if (!drawable(shaped))
                    shaped = repaired(f, text);
            }
            it = f.texts.insert(text, std::move(shaped));
            ++count_;
            characters_ += text.size();
        }
        return *it;
    }

    // The characters drawn as boxes so far, for the writer's notice.
    const std::set<char32_t>& missing() const { return missing_; }

private:
    static constexpr int MaxTexts = 16384;
    static constexpr qsizetype MaxCharacters = 262144;

    struct PerFont {
        PerFont(const QFont& f) : font(f), layout(QString(), f, &TextMeasurer::designDevice())
        {
            QTextOption option;
            option.setWrapMode(QTextOption::NoWrap);
            layout.setTextOption(option);
            const Nominal n = nominalOf(font, layout);
            raw = n.raw;
            nominalIsShaped = n.shaped;
        }
        QFont font;
        QTextLayout layout;
        QRawFont raw;
        bool nominalIsShaped = false;
        QHash<QString, ShapedLine> texts;
    };

    PerFont& of(const QFont& font)
    {
        if (last_ < fonts_.size() && fonts_[last_]->font == font)
            return *fonts_[last_];
        for (std::size_t i = 0; i < fonts_.size(); ++i)
            if (fonts_[i]->font == font) {
                last_ = i;
                return *fonts_[i];
            }
        fonts_.push_back(std::make_unique<PerFont>(font));
        last_ = fonts_.size() - 1;
        return *fonts_.back();
    }

    // Whether every run of the line is in a font that can be embedded and has its glyphs
    // (glyph 0 is a font's mark for a character it lacks).
    bool drawable(const ShapedLine& line)
    {
        for (const ShapedRun& run : line) {
            if (!canEmbed(run.font))
                return false;
            for (const quint32 g : run.glyphs)
                if (g == 0)
                    return false;
        }
        return true;
    }

    // `embeddable`, kept per font: a line asks for each of its runs.
    bool canEmbed(const QRawFont& font)
    {
        for (const auto& [raw, ok] : checked_)
            if (raw == font)
                return ok;
        const bool ok = embeddable(font);
        checked_.emplace_back(font, ok);
        return ok;
    }

    // The fallback fonts found here for a font, in order of preference (looked up once per
    // family, weight and slant).
    const std::vector<QRawFont>& fallbacks(const QFont& font)
    {
        const QString key = font.family() + QLatin1Char('/') + QString::number(font.weight()) + QLatin1Char('/')
            + QString::number(int(font.style()));
        auto it = fallbacks_.find(key);
        if (it == fallbacks_.end()) {
            std::vector<QRawFont> found;
            for (const char* family : fallbackFamilies(font)) {
                QFont wanted(font);
                wanted.setFamilies({QString::fromLatin1(family)});
                QRawFont raw = QRawFont::fromFont(wanted);
                if (embeddable(raw))
                    found.push_back(raw);
            }
            it = fallbacks_.emplace(key, std::move(found)).first;
        }
        return it->second;
    }

    // A fallback font at `sizePx` that has a glyph for every character of `cluster`, if any.
    std::optional<QRawFont> fallbackFor(const QString& cluster, const QFont& font, double sizePx)
    {
        for (const QRawFont& raw : fallbacks(font)) {
            bool all = true;
            for (const char32_t u : cluster.toUcs4())
                all = all && raw.supportsCharacter(u);
            if (!all)
                continue;
            QRawFont sized(raw);
            sized.setPixelSize(sizePx);
            return sized;
        }
        return std::nullopt;
    }

    // The font whose missing-glyph box stands in for a character no font has: the line's own,
    // else the first fallback.
    QRawFont boxFont(const PerFont& f, double sizePx)
    {
        if (f.raw.isValid())
            return f.raw;
        const std::vector<QRawFont>& found = fallbacks(f.font);
        if (found.empty())
            return QRawFont();
        QRawFont sized(found.front());
        sized.setPixelSize(sizePx);
        return sized;
    }

    // The line again, one character (with its marks) at a time, each where the line's measure
    // puts it: in the fonts Qt chose where those can be embedded, else in a fallback font that
    // has it, else as a box. Only lines with such a character come here.
    ShapedLine repaired(PerFont& f, const QString& text)
    {
        ShapedLine out;
        const double sizePx = TextMeasurer::sizePx(f.font);
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
        double x = 0;
        for (qsizetype from = 0, to; (to = clusters.toNextBoundary()) != -1; from = to) {
            const QString cluster = text.mid(from, to - from);
            const double advance = TextMeasurer::width(f.font, cluster);
            ShapedLine piece = shape(f.layout, cluster);
            if (drawable(piece)) {
                for (ShapedRun& run : piece) {
                    for (QPointF& p : run.positions)
                        p.rx() += x;
                    out.push_back(std::move(run));
                }
            } else if (const std::optional<QRawFont> other = fallbackFor(cluster, f.font, sizePx)) {
                // Unshaped: a fallback character is a letter or a symbol, rarely with marks.
                const QList<quint32> glyphs = other->glyphIndexesForString(cluster);
                const QList<QPointF> advances = other->advancesForGlyphIndexes(glyphs);
                ShapedRun run{*other, {glyphs.begin(), glyphs.end()}, {}, false, {}, 0, 0};
                double at = x;
                for (const QPointF& a : advances) {
                    run.positions.emplace_back(at, 0);
                    at += a.x();
                }
                if (run.glyphs.size() == 1 && at - x > advance) {
                    run.width = advance;
                    run.natural = at - x;
                }
                out.push_back(std::move(run));
            } else {
                ShapedRun box{boxFont(f, sizePx), {0}, {QPointF(x, 0)}, true, cluster, advance, 0};
                if (box.font.isValid())
                    out.push_back(std::move(box));
                for (const char32_t u : cluster.toUcs4())
                    if (QChar::category(u) != QChar::Other_Format && QChar::category(u) != QChar::Other_Control)
                        missing_.insert(u);
            }
            x += advance;
        }
        return out;
    }

    std::vector<std::unique_ptr<PerFont>> fonts_;
    std::size_t last_ = 0;
    int count_ = 0;
    qsizetype characters_ = 0;
    std::vector<std::pair<QRawFont, bool>> checked_;
    std::map<QString, std::vector<QRawFont>> fallbacks_;
    std::set<char32_t> missing_;
};

// A page of A4's size in pixels is an A4 sheet in whole points (595 x 842), the size printers
// and viewers know; any other size is taken as it is.
QSizeF pageSizePt(const QSizeF& px)
{
    const QPageSize a4(QPageSize::A4);
    const QSizeF a4px = a4.size(QPageSize::Inch) * kDesignDpi;
    if (std::abs(a4px.width() - px.width()) < 1 && std::abs(a4px.height() - px.height()) < 1)
        return QSizeF(a4.sizePoints());
    return px * PxToPt;
}

// A colour component, 0 to 1.
void component(std::string& out, int value)
{
    PdfFile::number(out, value / 255.0);
}

} // namespace

struct PdfDocument::Private {
    explicit Private(QIODevice& device) : file(device) {}

    PdfFile file;
    int resources = 0;
    int pageTree = 0;
    std::vector<std::pair<int, QSizeF>> pages;   // content object, size in points
    ShapeCache shapes;

    // Fonts by file; each raw font (a file at a size) is looked up once.
    std::vector<std::unique_ptr<PdfFont>> fonts;
    std::map<QByteArray, PdfFont*> fontsByFile;
    std::vector<std::pair<QRawFont, PdfFont*>> rawFonts;
    std::size_t lastRaw = 0;

    QHash<qint64, QByteArray> images;            // picture → resource name
    std::vector<std::pair<QByteArray, int>> imageObjects;
    std::map<int, QByteArray> alphas;            // alpha → graphics state name

    QElapsedTimer clock;
    qint64 writingNs = 0;

    PdfFont& fontOf(const QRawFont& raw);
    QByteArray imageOf(const QImage& image);
    QByteArray alphaOf(int alpha);
};

PdfFont& PdfDocument::Private::fontOf(const QRawFont& raw)
{
    if (lastRaw < rawFonts.size() && rawFonts[lastRaw].first == raw)
        return *rawFonts[lastRaw].second;
    for (std::size_t i = 0; i < rawFonts.size(); ++i)
        if (rawFonts[i].first == raw) {
            lastRaw = i;
            return *rawFonts[i].second;
        }
    // The same file at another size is the same PDF font: a file is told by its names and its
    // header (which holds the file's checksum and dates).
    const QByteArray key = raw.familyName().toUtf8() + '\0' + raw.styleName().toUtf8() + '\0'
        + QByteArray::number(raw.weight()) + '\0' + QByteArray::number(int(raw.style())) + '\0' + raw.fontTable("head");
    auto it = fontsByFile.find(key);
    if (it == fontsByFile.end()) {
        fonts.push_back(std::make_unique<PdfFont>(raw, file.reserve(), static_cast<int>(fonts.size()) + 1));
        it = fontsByFile.emplace(key, fonts.back().get()).first;
    }
    rawFonts.emplace_back(raw, it->second);
    lastRaw = rawFonts.size() - 1;
    return *it->second;
}

QByteArray PdfDocument::Private::imageOf(const QImage& image)
{
    auto found = images.constFind(image.cacheKey());
    if (found != images.constEnd())
        return *found;
    const QByteArray name = "/Im" + QByteArray::number(images.size() + 1);
    const int number = file.reserve();
    const QByteArray size = " /Width " + QByteArray::number(image.width()) + " /Height " + QByteArray::number(image.height());
    QByteArray rgb;
    QByteArray alpha;
    if (image.hasAlphaChannel()) {
        const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
        rgb.reserve(qsizetype(argb.width()) * argb.height() * 3);
        alpha.reserve(qsizetype(argb.width()) * argb.height());
        for (int y = 0; y < argb.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < argb.width(); ++x) {
                rgb += static_cast<char>(qRed(line[x]));
                rgb += static_cast<char>(qGreen(line[x]));
                rgb += static_cast<char>(qBlue(line[x]));
                alpha += static_cast<char>(qAlpha(line[x]));
            }
        }
    } else {
        const QImage packed = image.convertToFormat(QImage::Format_RGB888);
        rgb.reserve(qsizetype(packed.width()) * packed.height() * 3);
        for (int y = 0; y < packed.height(); ++y)
            rgb.append(reinterpret_cast<const char*>(packed.constScanLine(y)), qsizetype(packed.width()) * 3);
    }
    QByteArray dictionary = " /Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Interpolate true";
    if (!alpha.isEmpty()) {
        const int mask = file.reserve();
        file.stream(mask, " /Type /XObject /Subtype /Image" + size + " /ColorSpace /DeviceGray /BitsPerComponent 8 /Interpolate true", alpha);
        dictionary += " /SMask " + QByteArray::number(mask) + " 0 R";
    }
    file.stream(number, dictionary, rgb);
    images.insert(image.cacheKey(), name);
    imageObjects.emplace_back(name, number);
    return name;
}

QByteArray PdfDocument::Private::alphaOf(int alpha)
{
    auto it = alphas.find(alpha);
    if (it == alphas.end())
        it = alphas.emplace(alpha, "/GS" + QByteArray::number(alpha)).first;
    return it->second;
}

namespace {

// The content stream of one page, with the state it has set, so unchanged colours, widths
// and fonts are not written again. A restored state («Q») forgets what was set inside it.
class Content {
public:
    explicit Content(PdfDocument::Private& doc) : doc_(doc) {}

    // Built as a standard string: a page is a million small appends, which it takes at a
    // fraction of the cost.
    std::string bytes;

    void save()
    {
        bytes += "q\n";
        savedScale_ = scale_;
    }
    void restore()
    {
        bytes += "Q\n";
        forget();
        // The horizontal scaling is text state, which the restore brings back too.
        scale_ = savedScale_;
    }
    void forget()
    {
        fill_.reset();
        stroke_.reset();
        width_.reset();
        dash_.reset();
        font_ = nullptr;
        size_ = -1;
        alpha_ = 255;
    }

    void number(double v)
    {
        PdfFile::number(bytes, v);
        bytes += ' ';
    }
    void rect(const QRectF& r)
    {
        number(r.x());
        number(r.y());
        number(r.width());
        number(r.height());
        bytes += "re ";
    }

    void fillColor(const QColor& c) { setColor(fill_, c, "rg\n"); }
    void strokeColor(const QColor& c) { setColor(stroke_, c, "RG\n"); }
    void pen(const QColor& c, double width, PenStyle style)
    {
        strokeColor(c);
        if (width_ != width) {
            width_ = width;
            number(width);
            bytes += "w\n";
        }
        if (dash_ != style) {
            dash_ = style;
            if (style == PenStyle::Dot) {
                // A dot and a gap of two, in pen widths (a hairline counts as one).
                const double unit = width > 0 ? width : 1;
                bytes += '[';
                number(unit);
                number(2 * unit);
                bytes += "] 0 d\n";
            } else {
                bytes += "[] 0 d\n";
            }
        }
    }

    // `scale` draws the line narrower (a condensed number): the PDF's horizontal scaling.
    void text(const QFont& font, const QColor& color, const QPointF& baseline, const QString& line, double scale = 1)
    {
        const ShapedLine& shaped = doc_.shapes.line(font, line);
        if (shaped.empty())
            return;
        fillColor(color);
        bool boxes = false;
        bytes += "BT\n";
        horizontalScale(scale);
        for (const ShapedRun& run : shaped) {
            if (run.boxes) {
                boxes = true;
                standIn(run, baseline, scale);
            } else if (run.width > 0 && run.natural > 0) {
                horizontalScale(scale * run.width / run.natural);
                glyphs(run, baseline, scale);
                horizontalScale(scale);
            } else {
                glyphs(run, baseline, scale);
            }
        }
        bytes += "ET\n";
        // Paths are drawn outside a text object.
        if (boxes) {
            pen(color, TextMeasurer::sizePx(font) / 14, PenStyle::Solid);
            for (const ShapedRun& run : shaped)
                if (run.boxes)
                    box(run, baseline, scale, TextMeasurer::sizePx(font));
            bytes += "S\n";
        }
    }

    void image(const ImageItem& item)
    {
        if (item.image.isNull() || item.target.isEmpty())
            return;
        const QByteArray name = doc_.imageOf(item.image);
        // A picture carries its own transparency; a translucent colour set before must not
        // fade it.
        alpha(255);
        save();
        rect(item.clip);
        bytes += "W n\n";
        number(item.target.width());
        bytes += "0 0 ";
        number(-item.target.height());
        number(item.target.x());
        number(item.target.bottom());
        bytes += "cm ";
        bytes.append(name.constData(), name.size());
        bytes += " Do\n";
        restore();
    }

private:
    // Sets the fill or the stroke colour (`op`), its transparency with it, unless it is set.
    void setColor(std::optional<QRgb>& current, const QColor& c, const char* op)
    {
        alpha(c.alpha());
        const QRgb rgb = c.rgb() & 0xFFFFFF;
        if (current == rgb)
            return;
        current = rgb;
        color(c);
        bytes += op;
    }
    void color(const QColor& c)
    {
        component(bytes, c.red());
        bytes += ' ';
        component(bytes, c.green());
        bytes += ' ';
        component(bytes, c.blue());
        bytes += ' ';
    }
    void alpha(int a)
    {
        if (a == alpha_)
            return;
        alpha_ = a;
        const QByteArray name = doc_.alphaOf(a);
        bytes.append(name.constData(), name.size());
        bytes += " gs\n";
    }

    // The invisible glyph of a character without a font, as wide as its place, marked as the
    // characters it stands for.
    void standIn(const ShapedRun& run, const QPointF& baseline, double scale)
    {
        bytes += "/Span <</ActualText ";
        const QByteArray actual = PdfFile::textString(run.text);
        bytes.append(actual.constData(), actual.size());
        bytes += ">> BDC\n3 Tr\n";
        const double advance = doc_.fontOf(run.font).use(0) * run.font.pixelSize() / 1000.0;
        horizontalScale(advance > 0 ? scale * run.width / advance : scale);
        glyphs(run, baseline, scale);
        horizontalScale(scale);
        bytes += "0 Tr\nEMC\n";
    }

    // The box drawn in the place of a character without a font, as Qt paints it on screen.
    void box(const ShapedRun& run, const QPointF& baseline, double scale, double size)
    {
        const double w = run.width * scale;
        const double x = std::trunc(baseline.x() * 64) / 64 + run.positions.front().x() * scale;
        rect(QRectF(x + w * 0.1, baseline.y() - size * 0.7, w * 0.8, size * 0.7));
    }

    // In percent, as Tz takes it; set only when it changes (it stays set across texts).
    void horizontalScale(double scale)
    {
        const double percent = std::round(scale * 10000) / 100;
        if (scale_ == percent)
            return;
        scale_ = percent;
        number(percent);
        bytes += "Tz\n";
    }

    void selectFont(PdfFont& font, double size)
    {
        if (font_ == &font && size_ == size)
            return;
        font_ = &font;
        size_ = size;
        bytes.append(font.resourceName().constData(), font.resourceName().size());
        bytes += ' ';
        number(size);
        bytes += "Tf\n";
    }

    // Glyphs on one baseline left to right go out as strings, a new one (moved with Td) wherever
    // the viewer's advance (the font's width) would leave Qt's position by more than a
    // ten-thousandth of a pixel, so every glyph stands where Qt puts it; anything else (marks
    // placed above, right-to-left runs) is placed glyph by glyph.
    // With a horizontal scale the glyphs and the viewer's advances shrink with it, not the
    // moves (Td), which are scaled here.
    void glyphs(const ShapedRun& run, const QPointF& baseline, double scale)
    {
        PdfFont& font = doc_.fontOf(run.font);
        const double size = run.font.pixelSize();
        if (size <= 0)
            return;
        selectFont(font, size);
        const std::size_t n = run.glyphs.size();
        if (n == 0 || run.positions.size() != n)
            return;
        bool oneString = true;
        for (std::size_t i = 1; i < n && oneString; ++i)
            oneString = std::abs(run.positions[i].y() - run.positions[0].y()) < 1e-6
                && run.positions[i].x() >= run.positions[i - 1].x();
        // Qt places a text at its start point cut to a 64th of a pixel; so does this, so a
        // text stands exactly where the screen and the image put it.
        const QPointF origin(std::trunc(baseline.x() * 64) / 64, std::trunc(baseline.y() * 64) / 64);
        const auto place = [&](const QPointF& at) {
            bytes += "1 0 0 -1 ";
            number(origin.x() + at.x() * scale);
            number(origin.y() + at.y());
            bytes += "Tm\n";
        };
        if (!oneString) {
            for (std::size_t i = 0; i < n; ++i) {
                font.use(run.glyphs[i]);
                place(run.positions[i]);
                bytes += '<';
                PdfFile::hex4(bytes, PdfFont::cid(run.glyphs[i]));
                bytes += "> Tj\n";
            }
            return;
        }
        place(run.positions[0]);
        double x = run.positions[0].x();      // where the viewer's pen is after the last glyph
        double start = x;                     // the start of the text line (Td is relative to it)
        bool open = false;
        for (std::size_t i = 0; i < n; ++i) {
            const double at = run.positions[i].x();
            if (i > 0 && std::abs(x - at) > 1e-4) {
                if (open)
                    bytes += "> Tj ";
                open = false;
                number((at - start) * scale);
                bytes += "0 Td ";
                start = at;
                x = at;
            }
            if (!open)
                bytes += '<';
            open = true;
            PdfFile::hex4(bytes, PdfFont::cid(run.glyphs[i]));
            x += font.use(run.glyphs[i]) * size / 1000.0;
        }
        bytes += "> Tj\n";
    }

    PdfDocument::Private& doc_;
    std::optional<QRgb> fill_, stroke_;
    std::optional<double> width_;
    std::optional<PenStyle> dash_;
    PdfFont* font_ = nullptr;
    double size_ = -1;
    int alpha_ = 255;
    double scale_ = 100, savedScale_ = 100;
};

} // namespace

PdfDocument::PdfDocument(QIODevice& device) : d_(std::make_unique<Private>(device))
{
    d_->clock.start();
    d_->resources = d_->file.reserve();
    d_->pageTree = d_->file.reserve();
}

PdfDocument::~PdfDocument() = default;

void PdfDocument::addPage(const PageContent& page, QSizeF sizePx, int pageNumber, int pageCount)
{
    Private& d = *d_;
    Content c(d);
    const QSizeF sizePt = pageSizePt(sizePx);
    // Design pixels, from the top left corner down, as the pages were laid out.
    c.bytes += "q ";
    c.number(PxToPt);
    c.bytes += "0 0 ";
    c.number(-PxToPt);
    c.bytes += "0 ";
    c.number(sizePt.height());
    c.bytes += "cm\n";
    for (const PageItem& any : page.items()) {
        if (const auto* fill = std::get_if<FillItem>(&any)) {
            c.fillColor(fill->color);
            c.rect(fill->box);
            c.bytes += "f\n";
        } else if (const auto* text = std::get_if<TextItem>(&any)) {
            const TextPlacement placed = TextPlacement::of(*text, pageNumber, pageCount);
            if (placed.clip) {
                c.save();
                c.rect(text->box);
                c.bytes += "W n\n";
            }
            for (qsizetype i = 0; i < placed.lines.size(); ++i)
                c.text(text->font, text->color, placed.baselines[i], placed.lines[i], text->scale);
            if (placed.clip)
                c.restore();
        } else if (const auto* line = std::get_if<LineItem>(&any)) {
            c.pen(line->color, line->width, line->style);
            c.number(line->line.x1());
            c.number(line->line.y1());
            c.bytes += "m ";
            c.number(line->line.x2());
            c.number(line->line.y2());
            c.bytes += "l S\n";
        } else if (const auto* rect = std::get_if<RectItem>(&any)) {
            if (rect->filled) {
                c.fillColor(rect->fill);
                c.rect(rect->box);
                c.bytes += "f\n";
            }
            c.pen(rect->color, rect->width, rect->style);
            c.rect(rect->box);
            c.bytes += "S\n";
        } else if (const auto* image = std::get_if<ImageItem>(&any)) {
            c.image(*image);
        } else if (const auto* bars = std::get_if<BarsItem>(&any)) {
            if (bars->bars.empty())
                continue;
            c.fillColor(bars->color);
            for (const QRectF& bar : bars->bars)
                c.rect(bar);
            c.bytes += "f\n";
        }
    }
    c.bytes += "Q\n";

    const qint64 from = d.clock.nsecsElapsed();
    const int content = d.file.reserve();
    d.file.stream(content, QByteArray(), c.bytes);
    d.pages.emplace_back(content, sizePt);
    d.writingNs += d.clock.nsecsElapsed() - from;
}

void PdfDocument::finish(const DocumentInfo& info, const QByteArray& xmp)
{
    Private& d = *d_;
    const qint64 from = d.clock.nsecsElapsed();
    for (const auto& font : d.fonts)
        font->write(d.file);

    QByteArray resources = "<</ProcSet [/PDF /Text /ImageC]";
    if (!d.fonts.empty()) {
        resources += " /Font <<";
        for (const auto& font : d.fonts)
            resources += font->resourceName() + ' ' + QByteArray::number(font->objectNumber()) + " 0 R ";
        resources += ">>";
    }
    if (!d.imageObjects.empty()) {
        resources += " /XObject <<";
        for (const auto& [name, number] : d.imageObjects)
            resources += name + ' ' + QByteArray::number(number) + " 0 R ";
        resources += ">>";
    }
    if (!d.alphas.empty()) {
        resources += " /ExtGState <<";
        for (const auto& [alpha, name] : d.alphas) {
            QByteArray a;
            PdfFile::number(a, alpha / 255.0);
            resources += name + " <</ca " + a + " /CA " + a + ">> ";
        }
        resources += ">>";
    }
    d.file.object(d.resources, resources + ">>");

    QByteArray kids;
    for (const auto& [content, sizePt] : d.pages) {
        const int page = d.file.reserve();
        QByteArray box;
        PdfFile::number(box, sizePt.width());
        box += ' ';
        PdfFile::number(box, sizePt.height());
        d.file.object(page, "<</Type /Page /Parent " + QByteArray::number(d.pageTree) + " 0 R /MediaBox [0 0 " + box
                                + "] /Resources " + QByteArray::number(d.resources) + " 0 R /Contents "
                                + QByteArray::number(content) + " 0 R>>");
        kids += QByteArray::number(page) + " 0 R ";
    }
    d.file.object(d.pageTree, "<</Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(static_cast<qulonglong>(d.pages.size())) + ">>");

    const int metadata = d.file.reserve();
    d.file.stream(metadata, " /Type /Metadata /Subtype /XML", xmp, false);
    const int catalog = d.file.reserve();
    d.file.object(catalog, "<</Type /Catalog /Pages " + QByteArray::number(d.pageTree) + " 0 R /Metadata "
                               + QByteArray::number(metadata) + " 0 R>>");
    const int infoObject = d.file.reserve();
    const QByteArray date = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    d.file.object(infoObject, "<</Title " + PdfFile::textString(info.title) + " /Author " + PdfFile::textString(info.author)
                                  + " /Subject " + PdfFile::textString(info.subject) + " /Keywords "
                                  + PdfFile::textString(info.keywords) + " /Creator " + PdfFile::textString(info.creator)
                                  + " /Producer " + PdfFile::textString(QString::fromLatin1(PdfFile::Producer))
                                  + " /CreationDate (D:" + date + "Z)>>");
    d.file.finish(catalog, infoObject);
    d.writingNs += d.clock.nsecsElapsed() - from;
}

double PdfDocument::writingMs() const { return d_->writingNs / 1e6; }

QList<char32_t> PdfDocument::missingCharacters() const
{
    const std::set<char32_t>& missing = d_->shapes.missing();
    return QList<char32_t>(missing.begin(), missing.end());
}

double PdfDocument::paintingMs() const { return (d_->clock.nsecsElapsed() - d_->writingNs) / 1e6; }

} // namespace report
