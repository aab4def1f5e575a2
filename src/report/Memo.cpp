/*
 * Keeps the text as unwrapped lines and derives from them the lines that print, either wrapped at
 * the current width or shrunk to fit. Both results are cached with the settings they were made
 * from and rebuilt when one differs. The text is not among those settings, so whatever changes it
 * must mark both caches invalid, as the two setters do.
 */
#include "report/Memo.h"

#include "report/PageContent.h"
#include "report/TextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace report {

Memo::Memo(QString name) : TextControl(std::move(name)) {}

void Memo::setText(const QString& text)
{
    // Split without a width or wrapping, so that the stored lines don't depend on the box;
    // brokenLines wraps them later.
    lines_ = TextMeasurer::breakLines(font(), text, 0, false);
    broken_.valid = false;
    fitted_.valid = false;
}

void Memo::setLines(const QStringList& lines)
{
    lines_ = lines;
    broken_.valid = false;
    fitted_.valid = false;
}

QStringList Memo::brokenLines() const
{
    // Layout asks several times (height, visible lines, painting); break once per text, font,
    // width and wrap.
    Broken& b = broken_;
    if (b.valid && b.width == width() && b.wrap == wordWrap_ && b.font == font())
        return b.lines;
    QStringList out;
    for (const QString& line : lines_)
        out << TextMeasurer::breakLines(font(), line, width(), wordWrap_);
    b = Broken{out, font(), width(), wordWrap_, true};
    return out;
}

int Memo::visibleLineCount() const
{
    const int all = static_cast<int>(brokenLines().size());
    if (autoStretch_)
        return all;
    const double lh = lineHeight();
    // The 0.01 absorbs rounding: a height of 48 with lines of 16.001 still counts as 3 lines, not
    // 2. A line height of zero gives no lines instead of a division by zero.
    const int fit = lh > 0 ? static_cast<int>(std::floor((height() + 0.01) / lh)) : 0;
    return std::min(all, std::max(fit, 0));
}

double Memo::textHeight() const
{
    // An empty memo still takes the height of one line.
    const auto n = std::max<qsizetype>(brokenLines().size(), 1);
    return n * lineHeight();
}

FittedText Memo::fitted() const
{
    if (shrinkFloorPx() <= 0)
        return FittedText{font(), lines_, false};
    Fitted& f = fitted_;
    if (f.valid && f.width == width() && f.height == height() && f.floorPx == shrinkFloorPx() && f.wrap == wordWrap_ &&
        f.stretch == autoStretch_ && f.condense == condenseTo() && f.margin == fitMargin() && f.elide == elide() && f.font == font())
        return f.text;
    FitLimits limits;
    limits.width = width();
    limits.margin = fitMargin();
    limits.minimumPx = shrinkFloorPx();
    limits.wrapWords = wordWrap_;
    limits.minimumScale = condenseTo();
    limits.elide = elide();
    // Only a fixed memo is held to its height; a stretching one is fitted by width and grows.
    if (!autoStretch_)
        limits.maxHeight = height();
    f = Fitted{fitText(font(), lines_, limits), font(), width(), height(), shrinkFloorPx(), wordWrap_, autoStretch_,
               condenseTo(), fitMargin(), elide(), true};
    return f.text;
}

double Memo::contentHeight() const
{
    if (!autoStretch_)
        return height();
    if (shrinkFloorPx() > 0) {
        const FittedText text = fitted();
        // Text that fits unchanged is measured as ordinary wrapped lines below.
        if (text.changed)
            return fittedHeight(text);
    }
    return textHeight();
}

void Memo::render(const QRectF& box, PageContent& out) const
{
    if (shrinkFloorPx() > 0) {
        const FittedText text = fitted();
        if (text.changed) {
            // Every line prints: past the floor a fixed memo lets its last lines run below the box
            // rather than drop them.
            renderFitted(box, text, false, out);
            return;
        }
    }
    QStringList lines = brokenLines();
    if (!autoStretch_) {
        // Counts against the final box, which an anchor may have made taller than the design
        // height that visibleLineCount uses.
        const double lh = lineHeight();
        const int fit = lh > 0 ? static_cast<int>(std::floor((box.height() + 0.01) / lh)) : 0;
        while (lines.size() > std::max(fit, 0))
            lines.removeLast();
    }
    renderText(box, lines, out);
}

} // namespace report
