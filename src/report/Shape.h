#pragma once

#include "report/Control.h"

#include <QColor>

namespace report {

enum class ShapeKind {
    Rectangle,      // the border lies inside the box
    HorizontalLine, // across the box's width, through its vertical middle
    VerticalLine,   // down the box's height, through its horizontal middle
};

// Rectangles and lines, solid or dotted.
class Shape : public Control {
public:
    explicit Shape(QString name = {}, ShapeKind kind = ShapeKind::Rectangle);

    ShapeKind kind() const { return kind_; }
    void setKind(ShapeKind kind) { kind_ = kind; }
    PenStyle penStyle() const { return penStyle_; }
    void setPenStyle(PenStyle style) { penStyle_ = style; }
    double penWidth() const { return penWidth_; }
    void setPenWidth(double width) { penWidth_ = width; }
    const QColor& penColor() const { return penColor_; }
    void setPenColor(const QColor& color) { penColor_ = color; }

    // Rectangles only: filled with brushColor when set.
    bool isFilled() const { return filled_; }
    void setFilled(bool filled) { filled_ = filled; }
    const QColor& brushColor() const { return brushColor_; }
    void setBrushColor(const QColor& color) { brushColor_ = color; filled_ = true; }

    void render(const QRectF& box, PageContent& out) const override;

private:
    ShapeKind kind_;
    PenStyle penStyle_ = PenStyle::Solid;
    double penWidth_ = 1;
    QColor penColor_ = Qt::black;
    bool filled_ = false;
    QColor brushColor_ = Qt::white;
};

} // namespace report
