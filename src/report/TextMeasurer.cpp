#include "report/TextMeasurer.h"

#include "report/ReportTypes.h"
#include "util/Errors.h"

#include <QFontMetricsF>
#include <QHash>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Metrics are taken on a 96-dpi image: the PDF writer runs at the same resolution, so a
// point size maps to the same pixel size on both.
const QImage& measuringDevice()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw util::Exception(QStringLiteral("The report engine needs a QGuiApplication"));
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(kDesignDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// Building metrics resolves the font through the font database each time, and a DANFE measures
// thousands of texts in a handful of fonts: keep the metrics of each font, and the widths of the
// texts already measured in it (item columns repeat the same units, rates and values).
struct FontMeasures {
    QFontMetricsF metrics;
    QHash<QString, double> widths;
    double narrowest = 0;   // the smallest advance of the font's Latin-1 characters, 0 until known
};

FontMeasures& measures(const QFont& font)
{
    const QImage& device = measuringDevice();
    static QHash<QFont, FontMeasures*> cache;
    // Texts come in runs of one font (a column, a band), and copies of one font compare
    // equal at once while hashing one reads its whole description: the last font is kept.
    static QFont lastFont;
    static FontMeasures* lastEntry = nullptr;
    if (lastEntry && font == lastFont)
        return *lastEntry;
    auto it = cache.constFind(font);
    if (it != cache.constEnd()) {
        lastFont = font;
        lastEntry = *it;
        return **it;
    }
    if (cache.size() >= 256) {
        qDeleteAll(cache);
        cache.clear();
    }
    auto* entry = new FontMeasures{QFontMetricsF(TextMeasurer::deviceFont(font), &device), {}};
    cache.insert(font, entry);
    lastFont = font;
    lastEntry = entry;
    return *entry;
}

const QFontMetricsF& metrics(const QFont& font) { return measures(font).metrics; }

} // namespace

QFont TextMeasurer::designFont(const QString& family, double sizePx, bool bold, bool italic)
{
    QFont font(family);
    setSizePx(font, sizePx);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void TextMeasurer::setSizePx(QFont& font, double sizePx) { font.setPointSizeF(pxToPt(sizePx)); }

void TextMeasurer::setSizePt(QFont& font, double sizePt) { font.setPointSizeF(sizePt); }

double TextMeasurer::sizePx(const QFont& font)
{
    return font.pixelSize() > 0 ? font.pixelSize() : ptToPx(font.pointSizeF());
}

const QPaintDevice& TextMeasurer::designDevice() { return measuringDevice(); }

QFont TextMeasurer::deviceFont(const QFont& font)
{
    QFont f(font);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

double TextMeasurer::lineHeight(const QFont& font) { return std::ceil(metrics(font).height() - 0.01); }

double TextMeasurer::ascent(const QFont& font) { return metrics(font).ascent(); }

QString TextMeasurer::shownLine(const QString& line)
{
    return line.size() > MaxPageSidePx ? line.left(MaxPageSidePx) : line;
}

QString TextMeasurer::shownParagraph(const QFont& font, const QString& paragraph, double width)
{
    FontMeasures& m = measures(font);
    if (m.narrowest <= 0) {
        double narrowest = m.metrics.horizontalAdvance(QLatin1Char(' '));
        for (char16_t c = 0x21; c <= 0xFF; ++c)
            if (c < 0x7F || c >= 0xA1)
                narrowest = std::min(narrowest, m.metrics.horizontalAdvance(QChar(c)));
        m.narrowest = std::max(narrowest, 1.0);
    }
    const double lh = std::max(lineHeight(font), 1.0);
    const double lines = std::floor(MaxPageSidePx / lh) + 1;
    const double perLine = std::floor(std::clamp(width, 0.0, double(MaxPageSidePx)) / m.narrowest) + 1;
    const auto limit = static_cast<qsizetype>(lines * perLine);
    return paragraph.size() > limit ? paragraph.left(limit) : paragraph;
}

double TextMeasurer::width(const QFont& font, const QString& whole)
{
    const QString text = shownLine(whole);
    FontMeasures& m = measures(font);
    auto it = m.widths.constFind(text);
    if (it != m.widths.constEnd())
        return *it;
    if (m.widths.size() >= 8192)
        m.widths.clear();
    const double w = m.metrics.horizontalAdvance(text);
    m.widths.insert(text, w);
    return w;
}

QString TextMeasurer::elided(const QFont& font, const QString& text, double width)
{
    return metrics(font).elidedText(shownLine(text), Qt::ElideRight, width);
}

QStringList TextMeasurer::breakLines(const QFont& font, const QString& text, double width, bool wrap)
{
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalized.split(QLatin1Char('\n'));
    if (!wrap)
        return paragraphs;

    const QFontMetricsF& fm = metrics(font);
    // Whole paragraphs and words are measured again and again (a memo is broken to measure its
    // band, to fit it and to paint it): those short enough for the widths kept per font are
    // taken from there. Lines being filled are not kept: each is a new prefix.
    const auto measured = [&](const QString& text) {
        return text.size() <= MaxPageSidePx ? TextMeasurer::width(font, text) : fm.horizontalAdvance(text);
    };
    QStringList out;
    for (const QString& whole : paragraphs) {
        const QString paragraph = shownParagraph(font, whole, width);
        if (measured(paragraph) <= width) {
            out << paragraph;
            continue;
        }
        // Greedy fill, one linear walk: words are kept with their trailing spaces so a
        // line breaks after a space; a word longer than the width is cut by characters.
        QString line;
        double lineWidth = 0;
        int i = 0;
        const int n = paragraph.size();
        while (i < n) {
            int j = i;
            while (j < n && paragraph.at(j) != QLatin1Char(' '))
                ++j;
            while (j < n && paragraph.at(j) == QLatin1Char(' '))
                ++j;
            const QString word = paragraph.mid(i, j - i);
            const double wordWidth = measured(word.trimmed());
            if (!line.isEmpty() && lineWidth + wordWidth > width) {
                out << line.trimmed();
                line.clear();
                lineWidth = 0;
            }
            if (line.isEmpty() && wordWidth > width) {
                QString piece;
                for (QChar c : word) {
                    if (!piece.isEmpty() && fm.horizontalAdvance(piece + c) > width) {
                        out << piece;
                        piece.clear();
                    }
                    piece += c;
                }
                line = piece;
                lineWidth = fm.horizontalAdvance(line);
            } else {
                line += word;
                lineWidth = fm.horizontalAdvance(line);
            }
            i = j;
        }
        out << line.trimmed();
    }
    return out;
}

} // namespace report
