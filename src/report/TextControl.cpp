/*
 * Turns lines of text into a background fill and a text item for the page content. The lines
 * arrive already broken; their widths, line height and ascent are measured here and travel in the
 * item. renderText uses the control's own font, renderFitted the font and scale that came out of
 * fitText.
 */
#include "report/TextControl.h"

#include "report/PageContent.h"
#include "report/TextMeasurer.h"

#include <algorithm>

namespace report {

TextControl::TextControl(QString name) : Control(std::move(name))
{
    font_ = QFont(QStringLiteral("Arial"));
    TextMeasurer::setSizePx(font_, 13);
}

void TextControl::setFont(const QString& family, double sizePx, bool bold, bool italic)
{
    font_ = TextMeasurer::designFont(family, sizePx, bold, italic);
}

double TextControl::lineHeight() const { return TextMeasurer::lineHeight(font_); }

void TextControl::renderText(const QRectF& box, const QStringList& lines, PageContent& out) const
{
    if (!transparent_)
        out.add(FillItem{box, background_});
    if (lines.isEmpty() || (lines.size() == 1 && lines.first().isEmpty()))
        return;
    TextItem item;
    item.box = box;
    item.lines.reserve(lines.size());
    item.widths.reserve(lines.size());
    for (const QString& line : lines) {
        item.lines << TextMeasurer::shownLine(line);
        // width measures the line as shownLine cuts it, so each stored width belongs to the line
        // at the same index.
        item.widths << TextMeasurer::width(font_, line);
    }
    item.font = TextMeasurer::deviceFont(font_);
    item.color = fontColor_;
    item.align = alignment_;
    item.lineHeight = TextMeasurer::lineHeight(font_);
    item.ascent = TextMeasurer::ascent(font_);
    out.add(std::move(item));
}

void TextControl::renderFitted(const QRectF& box, const FittedText& text, bool rising, PageContent& out) const
{
    if (!transparent_)
        out.add(FillItem{box, background_});
    if (text.lines.isEmpty())
        return;
    TextItem item;
    item.lineHeight = TextMeasurer::lineHeight(text.font);
    item.ascent = TextMeasurer::ascent(text.font);
    const double baseline = box.top() + TextMeasurer::ascent(font_);
    double top = baseline - item.ascent;
    if (rising)
        top -= (text.lines.size() - 1) * item.lineHeight;
    item.box = QRectF(box.left(), top, box.width(), text.lines.size() * item.lineHeight);
    item.lines = text.lines;
    item.widths.reserve(text.lines.size());
    // Widths are stored as condensed: 80 at a scale of 0.9 becomes 72.
    for (const QString& line : text.lines)
        item.widths << TextMeasurer::width(text.font, line) * text.scale;
    item.scale = text.scale;
    item.font = TextMeasurer::deviceFont(text.font);
    item.color = fontColor_;
    item.align = alignment_;
    out.add(std::move(item));
}

double TextControl::fittedHeight(const FittedText& text) const
{
    const double lines = std::max<double>(1, text.lines.size());
    return TextMeasurer::ascent(font_) - TextMeasurer::ascent(text.font) + lines * TextMeasurer::lineHeight(text.font);
}

} // namespace report
