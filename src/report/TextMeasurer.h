#pragma once

#include <QFont>
#include <QPaintDevice>
#include <QString>
#include <QStringList>

namespace report {

// Text metrics of the fonts exactly as the 96-dpi paint devices (PDF and image) will use them.
// Layout measures through here only, so what is decided is what gets painted.
// Needs a QGuiApplication; throws util::Exception when there is none.
class TextMeasurer {
public:
    // A design font: family, character height in design pixels, bold, italic.
    static QFont designFont(const QString& family, double sizePx, bool bold = false, bool italic = false);
    static void setSizePx(QFont& font, double sizePx);
    static void setSizePt(QFont& font, double sizePt);
    static double sizePx(const QFont& font);

    // The 96-dpi device texts are measured and shaped on.
    static const QPaintDevice& designDevice();

    // The font as painted: unhinted, so PDF and image agree with the measures.
    static QFont deviceFont(const QFont& font);

    // Height of one line of text (whole pixels), and the baseline offset inside it.
    static double lineHeight(const QFont& font);
    static double ascent(const QFont& font);
    static double width(const QFont& font, const QString& text);
    // The text cut at the right so that it fits width, ending in an ellipsis when cut.
    static QString elided(const QFont& font, const QString& text, double width);

    // No text of a report can show more than a page holds: a line at most one character per
    // design pixel of the largest page side; a wrapped paragraph at most as many lines as that
    // side holds at the font, each as many characters as the width holds at the font's narrowest
    // Latin-1 character. Longer texts come only from hostile files; they are cut to this before
    // they are measured or painted, so one field never costs more than a page of text.
    static constexpr int MaxPageSidePx = 2000;   // A4 is 794 x 1123
    static QString shownLine(const QString& line);
    static QString shownParagraph(const QFont& font, const QString& paragraph, double width);

    // Splits at line breaks (CR LF, LF, CR) and, when wrap is on, at word boundaries so each
    // line fits width; a word wider than the width is cut between characters.
    static QStringList breakLines(const QFont& font, const QString& text, double width, bool wrap);
};

} // namespace report
