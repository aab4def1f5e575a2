#include "report/PagePainter.h"

#include "report/TextPlacement.h"

#include <QHash>
#include <QPainter>
#include <QTextLayout>

#include <vector>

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

// Characters a one-line layout treats differently from QPainter::drawText (tabs to tab stops,
// line and paragraph separators ending the line, objects): a text holding one is drawn as
// always, shaped again each time. Report texts hold none unless a file put them there.
bool plainLine(const QString& text)
{
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x2028 || u == 0x2029 || u == 0xFFFC)
            return false;
    }
    return true;
}

// Texts shaped once, per font: each holds one laid-out line, drawn again without shaping.
// Bounded in texts and in characters (a shaped character keeps some tens of bytes), so a
// document of thousands of distinct or long values keeps a few megabytes at a time.
class ShapedTexts {
public:
    ~ShapedTexts() { clear(); }

    // The shaped line of the text in the painter's current font (set from `font`), or null when
    // the text is not a plain line or is seen for the first time.
    const QTextLayout* line(const QPainter& p, const QFont& font, const QString& text)
    {
        if (text.isEmpty() || text.size() > MaxCharacters || !plainLine(text))
            return nullptr;
        QHash<QString, QTextLayout*>& texts = textsOf(font);
        auto it = texts.constFind(text);
        if (it != texts.constEnd()) {
            if (*it)
                return *it;
        } else {
            // Keeping a shape costs more than drawing the text once: a text is kept when it
            // comes the second time (most values of an item row come once).
            if (count_ >= MaxTexts || characters_ + text.size() > MaxCharacters) {
                clear();
                return line(p, font, text);
            }
            textsOf(font).insert(text, nullptr);
            ++count_;
            characters_ += text.size();
            return nullptr;
        }
        auto* layout = new QTextLayout(text, p.font());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTextDirection(p.layoutDirection());
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        QTextLine line = layout->createLine();
        if (line.isValid())
            line.setLineWidth(UnboundedWidth);
        layout->endLayout();
        texts.insert(text, layout);
        return layout;
    }

private:
    static constexpr int MaxTexts = 4096;
    static constexpr qsizetype MaxCharacters = 131072;
    // Wide enough for any text; the line never wraps anyway.
    static constexpr double UnboundedWidth = 1e6;

    QHash<QString, QTextLayout*>& textsOf(const QFont& font)
    {
        if (last_ < fonts_.size() && fonts_[last_].font == font)
            return fonts_[last_].texts;
        for (std::size_t i = 0; i < fonts_.size(); ++i)
            if (fonts_[i].font == font) {
                last_ = i;
                return fonts_[i].texts;
            }
        fonts_.push_back({font, {}});
        last_ = fonts_.size() - 1;
        return fonts_.back().texts;
    }

    void clear()
    {
        for (auto& f : fonts_)
            qDeleteAll(f.texts);
        fonts_.clear();
        last_ = 0;
        count_ = 0;
        characters_ = 0;
    }

    struct PerFont {
        QFont font;
        QHash<QString, QTextLayout*> texts;
    };
    std::vector<PerFont> fonts_;
    std::size_t last_ = 0;
    int count_ = 0;
    qsizetype characters_ = 0;
};

} // namespace

// What the painter holds between items, so unchanged fonts and pens are not set again: on a
// vector device every state change is written out, and a saved/restored state with a clip
// becomes a whole new graphics state.
struct PagePainter::State {
    bool textValid = false;
    QFont font;
    QColor color;
    ShapedTexts shaped;
};

namespace {

void drawLine(QPainter& p, ShapedTexts& shaped, const QFont& font, const QPointF& baselineStart, const QString& text,
              double scale)
{
    if (scale != 1) {
        // A condensed number: the same line, drawn narrower from its start.
        p.save();
        p.translate(baselineStart);
        p.scale(scale, 1);
        drawLine(p, shaped, font, QPointF(0, 0), text, 1);
        p.restore();
        return;
    }
    if (const QTextLayout* layout = shaped.line(p, font, text)) {
        const QTextLine line = layout->lineAt(0);
        line.draw(&p, QPointF(baselineStart.x(), baselineStart.y() - line.ascent()));
    } else {
        p.drawText(baselineStart, text);
    }
}

} // namespace

PagePainter::PagePainter(QPainter& painter) : painter_(painter), state_(std::make_unique<State>()) {}

PagePainter::~PagePainter() = default;

void PagePainter::paint(QPainter& painter, const PageContent& page, int pageNumber, int pageCount)
{
    PagePainter(painter).paint(page, pageNumber, pageCount);
}

void PagePainter::paint(const PageContent& page, int pageNumber, int pageCount)
{
    QPainter& p = painter_;
    State& state = *state_;
    // A new page starts from the painter's defaults.
    state.textValid = false;
    p.setRenderHint(QPainter::TextAntialiasing, true);

    const auto paintText = [&](const TextItem& item) {
        const TextPlacement placed = TextPlacement::of(item, pageNumber, pageCount);
        if (placed.clip) {
            p.save();
            p.setClipRect(item.box, Qt::IntersectClip);
            p.setFont(item.font);
            p.setPen(item.color);
        } else if (!state.textValid || state.font != item.font || state.color != item.color) {
            p.setFont(item.font);
            p.setPen(item.color);
            state.textValid = true;
            state.font = item.font;
            state.color = item.color;
        }
        for (qsizetype i = 0; i < placed.lines.size(); ++i)
            drawLine(p, state.shaped, item.font, placed.baselines[i], placed.lines[i], item.scale);
        if (placed.clip)
            p.restore();
    };

    for (const PageItem& any : page.items()) {
        if (const auto* fill = std::get_if<FillItem>(&any)) {
            p.fillRect(fill->box, fill->color);
        } else if (const auto* text = std::get_if<TextItem>(&any)) {
            paintText(*text);
        } else if (const auto* line = std::get_if<LineItem>(&any)) {
            p.setPen(makePen(line->color, line->width, line->style));
            state.textValid = false;
            p.drawLine(line->line);
        } else if (const auto* rect = std::get_if<RectItem>(&any)) {
            if (rect->filled)
                p.fillRect(rect->box, rect->fill);
            p.setPen(makePen(rect->color, rect->width, rect->style));
            state.textValid = false;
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
