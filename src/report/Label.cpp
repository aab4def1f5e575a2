/*
 * Sizes and draws a one-line caption in one of three ways: as it is, with the box fitted to the
 * text, or with the text fitted to the box. Auto size takes precedence over shrinking. Layout asks
 * for the height and render draws from the same fitted text, so the two agree.
 */
#include "report/Label.h"

#include "report/PageContent.h"
#include "report/TextMeasurer.h"

#include <algorithm>

namespace report {

Label::Label(QString name, QString caption) : TextControl(std::move(name)), caption_(std::move(caption)) {}

double Label::textWidth() const { return TextMeasurer::width(font(), caption_); }

QRectF Label::measuredBounds() const
{
    if (!autoSize_)
        return bounds();
    const double w = TextMeasurer::width(font(), measuredText());
    const double h = TextMeasurer::lineHeight(font());
    QRectF box = alignedIn(bounds(), w, alignment());
    box.setHeight(h);
    return box;
}

FittedText Label::fitted() const
{
    // Reported as unchanged, which sends render to the plain drawing path.
    if (shrinkFloorPx() <= 0 || autoSize_)
        return FittedText{font(), {caption_}, false};
    FitLimits limits;
    limits.width = width();
    limits.margin = fitMargin();
    limits.minimumPx = shrinkFloorPx();
    limits.minimumScale = condenseTo();
    limits.elide = elide();
    // Lines that rise may use the room above plus the label's own height. Without such room no
    // height limit is set, and the label grows instead.
    if (roomAbove() > 0)
        limits.maxHeight = roomAbove() + height();
    return fitText(font(), {caption_}, limits);
}

bool Label::grows() const { return shrinkFloorPx() > 0 && roomAbove() <= 0 && !autoSize_; }

double Label::contentHeight() const
{
    if (!grows())
        return height();
    const FittedText text = fitted();
    // Text that shrank to less than the design height doesn't make the label shorter.
    return text.changed ? std::max(height(), fittedHeight(text)) : height();
}

void Label::render(const QRectF& box, PageContent& out) const
{
    if (shrinkFloorPx() > 0) {
        const FittedText text = fitted();
        if (text.changed) {
            // The box may have grown with the band; the text keeps the design line's place.
            renderFitted(QRectF(box.left(), box.top(), box.width(), height()), text, roomAbove() > 0, out);
            return;
        }
    }
    renderText(box, {caption_}, out);
}

} // namespace report
