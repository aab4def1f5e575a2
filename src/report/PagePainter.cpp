#include "report/PagePainter.h"

#include "report/TextMeasurer.h"

#include <QPainter>

namespace report {

namespace {

QPen makePen(const QColor& color, double width, PenStyle style)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    if (style == PenStyle::Dot)
        pen.setDashPattern({1.0, 2.0});
    return pen;
}

void paintText(QPainter& p, const TextItem& item, int pageNumber, int pageCount)
{
    QStringList lines = item.lines;
    if (item.pageField) {
        const int n = item.pageKind == PageNumberKind::CurrentPage ? pageNumber : pageCount;
        lines = QStringList{item.prefix + QString::number(n)};
    }
    p.save();
    if (item.clip)
        p.setClipRect(item.box, Qt::IntersectClip);
    p.setFont(item.font);
    p.setPen(item.color);
    double baseline = item.box.top() + item.ascent;
    for (const QString& line : lines) {
        double x = item.box.left();
        if (item.align != TextAlign::Left) {
            const double w = TextMeasurer::width(item.font, line);
            x = item.align == TextAlign::Center ? item.box.left() + (item.box.width() - w) / 2
                                                : item.box.right() - w;
        }
        p.drawText(QPointF(x, baseline), line);
        baseline += item.lineHeight;
    }
    p.restore();
}

} // namespace

void PagePainter::paint(QPainter& p, const PageContent& page, int pageNumber, int pageCount)
{
    p.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PageItem& any : page.items()) {
        if (const auto* fill = std::get_if<FillItem>(&any)) {
            p.fillRect(fill->box, fill->color);
        } else if (const auto* text = std::get_if<TextItem>(&any)) {
            paintText(p, *text, pageNumber, pageCount);
        } else if (const auto* line = std::get_if<LineItem>(&any)) {
            p.setPen(makePen(line->color, line->width, line->style));
            p.drawLine(line->line);
        } else if (const auto* rect = std::get_if<RectItem>(&any)) {
            if (rect->filled)
                p.fillRect(rect->box, rect->fill);
            p.setPen(makePen(rect->color, rect->width, rect->style));
            p.setBrush(Qt::NoBrush);
            p.drawRect(rect->box);
        } else if (const auto* image = std::get_if<ImageItem>(&any)) {
            p.save();
            p.setClipRect(image->clip, Qt::IntersectClip);
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            p.drawImage(image->target, image->image);
            p.restore();
        } else if (const auto* bars = std::get_if<BarsItem>(&any)) {
            for (const QRectF& bar : bars->bars)
                p.fillRect(bar, bars->color);
        }
    }
}

} // namespace report
