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
#include <QTextLayout>

#include <cmath>
#include <map>
#include <optional>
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
};
using ShapedLine = std::vector<ShapedRun>;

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
        ShapedRun r{run.rawFont(), {glyphs.begin(), glyphs.end()}, {}};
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
    ShapedRun run{font, {glyphs.begin(), glyphs.end()}, {}};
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
    if (shaped.size() == 1) {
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
            if (shaped.empty())
                shaped = shape(f.layout, text);
            it = f.texts.insert(text, std::move(shaped));
            ++count_;
            characters_ += text.size();
        }
        return *it;
    }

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

    std::vector<std::unique_ptr<PerFont>> fonts_;
    std::size_t last_ = 0;
    int count_ = 0;
    qsizetype characters_ = 0;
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

    void save() { bytes += "q\n"; }
    void restore()
    {
        bytes += "Q\n";
        forget();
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

    void text(const QFont& font, const QColor& color, const QPointF& baseline, const QString& line)
    {
        const ShapedLine& shaped = doc_.shapes.line(font, line);
        if (shaped.empty())
            return;
        fillColor(color);
        bytes += "BT\n";
        for (const ShapedRun& run : shaped)
            glyphs(run, baseline);
        bytes += "ET\n";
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
    void glyphs(const ShapedRun& run, const QPointF& baseline)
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
            number(origin.x() + at.x());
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
                number(at - start);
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
                c.text(text->font, text->color, placed.baselines[i], placed.lines[i]);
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

double PdfDocument::paintingMs() const { return (d_->clock.nsecsElapsed() - d_->writingNs) / 1e6; }

} // namespace report
