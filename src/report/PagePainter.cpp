#include "report/PagePainter.h"

#include "report/TextMeasurer.h"

#include <QPainter>
#include <QVarLengthArray>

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

// What the painter holds between items, so unchanged fonts and pens are not set again: on a
// PDF every state change is written to the page, and a saved/restored state with a clip is
// written as a whole new graphics state.
struct TextState {
    bool valid = false;
    QFont font;
    QColor color;
};

void paintText(QPainter& p, const TextItem& item, int pageNumber, int pageCount, TextState& state)
{
    QStringList lines = item.lines;
    if (item.pageField) {
        const int n = item.pageKind == PageNumberKind::CurrentPage ? pageNumber : pageCount;
        lines = QStringList{item.prefix + QString::number(n)};
    }
    QVarLengthArray<double, 8> xs;
    // The clip only matters when some line reaches outside the box; most texts fit.
    bool overflows = item.box.top() + lines.size() * item.lineHeight > item.box.bottom() + 0.001;
    for (const QString& line : lines) {
        double x = item.box.left();
        if (item.clip || item.align != TextAlign::Left) {
            const double w = TextMeasurer::width(item.font, line);
            if (item.align != TextAlign::Left)
                x = item.align == TextAlign::Center ? item.box.left() + (item.box.width() - w) / 2
                                                    : item.box.right() - w;
            if (x < item.box.left() - 0.001 || x + w > item.box.right() + 0.001)
                overflows = true;
        }
        xs.append(x);
    }
    const bool clip = item.clip && overflows;
    if (clip) {
        p.save();
        p.setClipRect(item.box, Qt::IntersectClip);
        p.setFont(item.font);
        p.setPen(item.color);
    } else if (!state.valid || state.font != item.font || state.color != item.color) {
        p.setFont(item.font);
        p.setPen(item.color);
        state = TextState{true, item.font, item.color};
    }
    double baseline = item.box.top() + item.ascent;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        p.drawText(QPointF(xs[i], baseline), lines[i]);
        baseline += item.lineHeight;
    }
    if (clip)
        p.restore();
}

} // namespace

void PagePainter::paint(QPainter& p, const PageContent& page, int pageNumber, int pageCount)
{
    p.setRenderHint(QPainter::TextAntialiasing, true);
    TextState state;
    for (const PageItem& any : page.items()) {
        if (const auto* fill = std::get_if<FillItem>(&any)) {
            p.fillRect(fill->box, fill->color);
        } else if (const auto* text = std::get_if<TextItem>(&any)) {
            paintText(p, *text, pageNumber, pageCount, state);
        } else if (const auto* line = std::get_if<LineItem>(&any)) {
            p.setPen(makePen(line->color, line->width, line->style));
            state.valid = false;
            p.drawLine(line->line);
        } else if (const auto* rect = std::get_if<RectItem>(&any)) {
            if (rect->filled)
                p.fillRect(rect->box, rect->fill);
            p.setPen(makePen(rect->color, rect->width, rect->style));
            state.valid = false;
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
