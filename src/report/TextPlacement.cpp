/*
 * Gives each line of a text item the point where its baseline starts and decides whether painting
 * must clip. Baselines begin at the box top plus the ascent and step down by the line height.
 */
#include "report/TextPlacement.h"

#include "report/TextMeasurer.h"

namespace report {

TextPlacement TextPlacement::of(const TextItem& item, int pageNumber, int pageCount)
{
    TextPlacement placed;
    placed.lines = item.lines;
    if (item.pageField) {
        const int n = item.pageKind == PageNumberKind::CurrentPage ? pageNumber : pageCount;
        placed.lines = QStringList{item.prefix + QString::number(n)};
    }
    const QStringList& lines = placed.lines;
    bool overflows = item.box.top() + lines.size() * item.lineHeight > item.box.bottom() + 0.001;
    // Stored widths describe the stored lines, so a page number built here is measured afresh, as
    // are lines whose count differs from the widths'.
    const bool measured = !item.pageField && item.widths.size() == lines.size();
    placed.baselines.reserve(lines.size());
    double baseline = item.box.top() + item.ascent;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        double x = item.box.left();
        if (item.clip || item.align != TextAlign::Left) {
            const double w = measured ? item.widths[i] : TextMeasurer::width(item.font, lines[i]);
            if (item.align != TextAlign::Left)
                x = item.align == TextAlign::Center ? item.box.left() + (item.box.width() - w) / 2 : item.box.right() - w;
            // The 0.001 slack keeps rounding in the sums from turning an exact fit into an
            // overflow.
            if (x < item.box.left() - 0.001 || x + w > item.box.right() + 0.001)
                overflows = true;
        }
        placed.baselines.append(QPointF(x, baseline));
        baseline += item.lineHeight;
    }
    placed.clip = item.clip && overflows;
    return placed;
}

} // namespace report
