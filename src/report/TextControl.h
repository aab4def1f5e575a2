#pragma once

#include "report/Control.h"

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

protected:
    // Adds background and lines of text inside box.
    void renderText(const QRectF& box, const QStringList& lines, PageContent& out) const;

private:
    QFont font_;
    QColor fontColor_ = Qt::black;
    QColor background_ = Qt::white;
    TextAlign alignment_ = TextAlign::Left;
    bool transparent_ = true;
};

} // namespace report
