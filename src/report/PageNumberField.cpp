/*
 * Sizes a page-number label through measuredText, with a placeholder number, while render stores
 * only the prefix and kind, from which the final string is composed later.
 */
#include "report/PageNumberField.h"

#include "report/PageContent.h"
#include "report/TextMeasurer.h"

namespace report {

PageNumberField::PageNumberField(QString name, PageNumberKind kind, QString prefix)
    : Label(std::move(name)), kind_(kind), prefix_(std::move(prefix))
{
}

QString PageNumberField::textFor(int pageNumber, int pageCount) const
{
    // With prefix "/" and a kind other than CurrentPage, page 1 of 3 gives "/3".
    return prefix_ + QString::number(kind_ == PageNumberKind::CurrentPage ? pageNumber : pageCount);
}

// The last page is not known while pages are decided; two digits stand in for the number.
QString PageNumberField::measuredText() const { return prefix_ + QStringLiteral("00"); }

void PageNumberField::render(const QRectF& box, PageContent& out) const
{
    // Added before the text, since items are painted in adding order and the fill would otherwise
    // cover it.
    if (!isTransparent())
        out.add(FillItem{box, backgroundColor()});
    TextItem item;
    item.box = box;
    item.font = TextMeasurer::deviceFont(font());
    item.color = fontColor();
    item.align = alignment();
    item.lineHeight = TextMeasurer::lineHeight(font());
    item.ascent = TextMeasurer::ascent(font());
    item.pageField = true;
    item.pageKind = kind_;
    item.prefix = prefix_;
    out.add(std::move(item));
}

} // namespace report
