/*
 * Fits a text to a box by laying it out at one size after another, with layOut as the test at
 * each. fitText tries the design font first, then the floor size. If the floor fails, the text is
 * condensed or broken there, and elided if asked; if it fits, a bisection looks for the largest
 * size that still does.
 */
#include "report/TextFit.h"

#include "report/TextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// The lines of the paragraphs at this font, and whether they fit without cutting a word.
bool layOut(const QFont& font, const QStringList& paragraphs, const FitLimits& limits, QStringList& lines)
{
    lines.clear();
    bool whole = true;
    // A text that may be condensed is kept in whole paragraphs even when wrapWords is set.
    const bool wrap = limits.wrapWords && limits.minimumScale >= 1;
    for (const QString& paragraph : paragraphs) {
        if (!wrap) {
            if (TextMeasurer::width(font, paragraph) > limits.width + 0.001)
                whole = false;
            lines << paragraph;
            continue;
        }
        // breakLines cuts a word that is too wide, so its lines alone would not reveal the misfit;
        // the words are measured one by one to find it.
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

// Keeps the lines the room holds (one at least), the last cut to the width with an ellipsis.
void elideToRoom(FittedText& text, const FitLimits& limits)
{
    const double lineHeight = std::max(TextMeasurer::lineHeight(text.font), 1.0);
    const auto room = static_cast<qsizetype>(std::max(1.0, std::floor((limits.maxHeight + 0.01) / lineHeight)));
    if (text.lines.size() <= room)
        return;
    const QString last = text.lines[room - 1];
    const QString marked = last + QChar(0x2026);
    // A last line that fits by itself would come back from elided without a mark, so the next line
    // is joined to it to make it too wide.
    const QString cut = TextMeasurer::width(text.font, marked) <= limits.width
        ? marked
        : TextMeasurer::elided(text.font, last + QLatin1Char(' ') + text.lines[room], limits.width);
    text.lines.resize(room);
    text.lines.back() = cut;
}

QFont sized(const QFont& font, double px)
{
    QFont f(font);
    TextMeasurer::setSizePx(f, px);
    return f;
}

} // namespace

FittedText fitText(const QFont& font, const QStringList& paragraphs, const FitLimits& given)
{
    FittedText out{font, {}, false};
    // layOut fills out.lines even when the text does not fit, so with fitting off the caller still
    // gets the lines, and changed stays false.
    if (layOut(font, paragraphs, given, out.lines) || given.minimumPx <= 0 || given.width <= 0)
        return out;
    out.changed = true;
    FitLimits limits = given;
    // The margin counts only from here on: in a box of 100 with a margin of 4, a text 98 wide has
    // already returned unchanged, while one 101 wide must come down to 96.
    limits.width = std::max(given.width - given.margin, 1.0);
    const double design = TextMeasurer::sizePx(font);
    // A minimum above the design size is lowered to it, so fitting never enlarges a text.
    const double floor = std::min(limits.minimumPx, design);
    QStringList lines;
    if (!layOut(sized(font, floor), paragraphs, limits, lines)) {
        out.font = sized(font, floor);
        if (limits.minimumScale < 1) {
            double widest = 0;
            for (const QString& paragraph : paragraphs)
                widest = std::max(widest, TextMeasurer::width(out.font, paragraph));
            // The widest paragraph sets one scale for all: 100 into 90 gives 0.9, accepted when
            // minimumScale is 0.9 or less.
            const double scale = widest > 0 ? std::min(1.0, limits.width / widest) : 1.0;
            if (scale >= limits.minimumScale - 1e-9) {
                out.lines = paragraphs;
                out.scale = scale;
                return out;
            }
        }
        // Past the floor: every word that fits keeps whole, a longer one is cut between characters.
        out.lines.clear();
        for (const QString& paragraph : paragraphs)
            out.lines << TextMeasurer::breakLines(out.font, paragraph, limits.width, true);
        if (limits.elide && limits.maxHeight > 0)
            elideToRoom(out, limits);
        return out;
    }
    // The largest size that fits, to a tenth of a pixel: widths grow with the size.
    double low = floor;
    double high = design;
    out.font = sized(font, floor);
    out.lines = lines;
    // low is a size that fits and high one that does not, and out holds the layout at low. Between
    // 8 and 13 the first try is 10.5; if it fits, the search goes on from 10.5 to 13.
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
