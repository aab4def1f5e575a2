#pragma once

#include "report/Control.h"
#include "report/TextFit.h"

#include <QColor>
#include <QFont>

namespace report {

// What labels and memos share: font (Arial 13 px unless set), colours, alignment, background.
class TextControl : public Control {
public:
    explicit TextControl(QString name = {});

    const QFont& font() const { return font_; }
    QFont& font() { return font_; }
    void setFont(const QFont& font) { font_ = font; }
    // Family, character height in design pixels, bold, italic (see TextMeasurer::designFont).
    void setFont(const QString& family, double sizePx, bool bold = false, bool italic = false);

    const QColor& fontColor() const { return fontColor_; }
    void setFontColor(const QColor& color) { fontColor_ = color; }

    TextAlign alignment() const { return alignment_; }
    void setAlignment(TextAlign alignment) { alignment_ = alignment; }

    // The background is painted only when the control is not transparent (the default is transparent).
    const QColor& backgroundColor() const { return background_; }
    void setBackgroundColor(const QColor& color) { background_ = color; }
    bool isTransparent() const { return transparent_; }
    void setTransparent(bool transparent) { transparent_ = transparent; }

    double lineHeight() const;

    // Shrink to fit: a text wider than the box (or, in a memo, taller) prints in a smaller font
    // for that text only, down to `minimumPx`, then wraps; a text that fits prints exactly as
    // without it. 0 (the default) leaves long texts cut at the box. `roomAbove` lets the
    // wrapped lines of a label rise into free space over its box (a value under its caption)
    // instead of growing downwards.
    void setShrinkToFit(double minimumPx, double roomAbove = 0)
    {
        shrinkFloorPx_ = minimumPx;
        roomAbove_ = roomAbove;
    }
    double shrinkFloorPx() const { return shrinkFloorPx_; }
    double roomAbove() const { return roomAbove_; }
    // A text that must never be broken (a number): with shrink to fit on, past its smallest
    // size it is drawn narrower, down to `minimumScale` of its width, instead of wrapping.
    // 1 (the default) lets it wrap.
    // `margin` is kept free of a shrunk or condensed text, so that it never touches what
    // stands beside its box (a number in the next column would read as one with it).
    void setCondenseTo(double minimumScale, double margin = 0)
    {
        condenseTo_ = minimumScale;
        fitMargin_ = margin;
    }
    double condenseTo() const { return condenseTo_; }
    double fitMargin() const { return fitMargin_; }
    // With shrink to fit on, a memo of fixed height (or a label rising into the room above it)
    // whose text does not fit even at its smallest size shows the lines its room holds, the
    // last ending in an ellipsis, instead of running out of it.
    void setElide(bool elide) { elide_ = elide; }
    bool elide() const { return elide_; }

protected:
    // Adds background and lines of text inside box.
    void renderText(const QRectF& box, const QStringList& lines, PageContent& out) const;
    // Adds a text that fitText changed: its first line keeps the baseline the design font would
    // have had in `box` (or, rising, its last line does), so shrunk values stay in line with
    // their neighbours.
    void renderFitted(const QRectF& box, const FittedText& text, bool rising, PageContent& out) const;
    // Height from the box's top to the bottom of the fitted lines.
    double fittedHeight(const FittedText& text) const;

private:
    QFont font_;
    QColor fontColor_ = Qt::black;
    QColor background_ = Qt::white;
    TextAlign alignment_ = TextAlign::Left;
    bool transparent_ = true;
    double shrinkFloorPx_ = 0;
    double roomAbove_ = 0;
    double condenseTo_ = 1;
    double fitMargin_ = 0;
    bool elide_ = false;
};

} // namespace report
