#include "report/TextFit.h"

#include "report/TextMeasurer.h"

#include <algorithm>

namespace report {

namespace {

// The lines of the paragraphs at this font, and whether they fit without cutting a word.
bool layOut(const QFont& font, const QStringList& paragraphs, const FitLimits& limits, QStringList& lines)
{
    lines.clear();
    bool whole = true;
    for (const QString& paragraph : paragraphs) {
        if (!limits.wrapWords) {
            if (TextMeasurer::width(font, paragraph) > limits.width + 0.001)
                whole = false;
            lines << paragraph;
            continue;
        }
        const QStringList broken = TextMeasurer::breakLines(font, paragraph, limits.width, true);
        for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (TextMeasurer::width(font, word) > limits.width + 0.001) {
                whole = false;
                break;
            }
        lines << broken;
    }
    if (limits.maxHeight > 0 && lines.size() * TextMeasurer::lineHeight(font) > limits.maxHeight + 0.01)
        whole = false;
    return whole;
}

QFont sized(const QFont& font, double px)
{
    QFont f(font);
    TextMeasurer::setSizePx(f, px);
    return f;
}

} // namespace

FittedText fitText(const QFont& font, const QStringList& paragraphs, const FitLimits& limits)
{
    FittedText out{font, {}, false};
    if (layOut(font, paragraphs, limits, out.lines) || limits.minimumPx <= 0 || limits.width <= 0)
        return out;
    out.changed = true;
    const double design = TextMeasurer::sizePx(font);
    const double floor = std::min(limits.minimumPx, design);
    QStringList lines;
    if (!layOut(sized(font, floor), paragraphs, limits, lines)) {
        // Past the floor: every word that fits keeps whole, a longer one is cut between characters.
        out.font = sized(font, floor);
        out.lines.clear();
        for (const QString& paragraph : paragraphs)
            out.lines << TextMeasurer::breakLines(out.font, paragraph, limits.width, true);
        return out;
    }
    // The largest size that fits, to a tenth of a pixel: widths grow with the size.
    double low = floor;
    double high = design;
    out.font = sized(font, floor);
    out.lines = lines;
    while (high - low > 0.1) {
        const double mid = (low + high) / 2;
        const QFont f = sized(font, mid);
        if (layOut(f, paragraphs, limits, lines)) {
            low = mid;
            out.font = f;
            out.lines = lines;
        } else {
            high = mid;
        }
    }
    return out;
}

} // namespace report
