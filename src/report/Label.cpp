#include "report/Label.h"

#include "report/PageContent.h"
#include "report/TextMeasurer.h"

namespace report {

Label::Label(QString name, QString caption) : TextControl(std::move(name)), caption_(std::move(caption)) {}

double Label::textWidth() const { return TextMeasurer::width(font(), caption_); }

QRectF Label::measuredBounds() const
{
    if (!autoSize_)
        return bounds();
    const double w = TextMeasurer::width(font(), measuredText());
    const double h = TextMeasurer::lineHeight(font());
    QRectF box = bounds();
    switch (alignment()) {
    case TextAlign::Left:
        break;
    case TextAlign::Center:
        box.moveLeft(box.center().x() - w / 2);
        break;
    case TextAlign::Right:
        box.moveLeft(box.right() - w);
        break;
    }
    box.setWidth(w);
    box.setHeight(h);
    return box;
}

void Label::render(const QRectF& box, PageContent& out) const { renderText(box, {caption_}, out); }

} // namespace report
