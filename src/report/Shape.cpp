/*
 * Turns the box a shape is given into one rectangle or line item carrying the shape's pen, and
 * adds it to the page content.
 */
#include "report/Shape.h"

#include "report/PageContent.h"

namespace report {

Shape::Shape(QString name, ShapeKind kind) : Control(std::move(name)), kind_(kind) {}

void Shape::render(const QRectF& box, PageContent& out) const
{
    switch (kind_) {
    case ShapeKind::Rectangle: {
        // The pen is kept inside the box, so a 1-pixel border covers the box's outer pixels.
        const double half = penWidth_ / 2;
        RectItem item;
        // With a 3-pixel pen, a box from 0 to 100 becomes 1.5 to 98.5, and the stroke centred on
        // that edge reaches back to 0 and 100.
        item.box = box.adjusted(half, half, -half, -half);
        item.width = penWidth_;
        item.color = penColor_;
        item.style = penStyle_;
        item.filled = filled_;
        item.fill = brushColor_;
        out.add(item);
        break;
    }
    case ShapeKind::HorizontalLine: {
        const double y = box.top() + box.height() / 2;
        out.add(LineItem{QLineF(box.left(), y, box.right(), y), penWidth_, penColor_, penStyle_});
        break;
    }
    case ShapeKind::VerticalLine: {
        const double x = box.left() + box.width() / 2;
        out.add(LineItem{QLineF(x, box.top(), x, box.bottom()), penWidth_, penColor_, penStyle_});
        break;
    }
    }
}

} // namespace report
