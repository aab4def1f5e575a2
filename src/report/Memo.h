#pragma once

#include "report/TextControl.h"

#include <QStringList>

namespace report {

// Multi-line text. Lines break at line breaks and, with word wrap (on unless cleared), to fit
// the width.
// With auto stretch the memo is as high as its lines (at least one) and its band grows to
// hold it; without, it shows only the whole lines that fit its height. With shrink to fit, a
// line too wide for the box (a number the memo would cut between its digits) or, without auto
// stretch, more lines than the height holds make the memo's font smaller instead.
class Memo : public TextControl {
public:
    explicit Memo(QString name = {});

    // Text with line breaks, or the lines themselves.
    QString text() const { return lines_.join(QLatin1Char('\n')); }
    void setText(const QString& text);
    const QStringList& lines() const { return lines_; }
    void setLines(const QStringList& lines);

    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool wrap) { wordWrap_ = wrap; }
    bool autoStretch() const { return autoStretch_; }
    void setAutoStretch(bool stretch) { autoStretch_ = stretch; }

    // The lines as they will print at the current width and font.
    QStringList brokenLines() const;
    // How many of them show: all with auto stretch, else those that fit the height whole.
    int visibleLineCount() const;
    // Height of all the broken lines (at least one): what the memo needs to show everything.
    double textHeight() const;

    // The lines as they print with shrink to fit (unchanged when they fit or shrinking is off).
    FittedText fitted() const;

    bool grows() const override { return autoStretch_; }
    double contentHeight() const override;
    void render(const QRectF& box, PageContent& out) const override;

private:
    struct Broken {
        QStringList lines;
        QFont font;
        double width = 0;
        bool wrap = false;
        bool valid = false;
    };
    // The last fitting, for the settings it was made with: measuring the band and painting it
    // ask for the same one.
    struct Fitted {
        FittedText text;
        QFont font;
        double width = 0;
        double height = 0;
        double floorPx = 0;
        bool wrap = false;
        bool stretch = false;
        double condense = 1;
        double margin = 0;
        bool elide = false;
        bool valid = false;
    };
    QStringList lines_;
    mutable Broken broken_;
    mutable Fitted fitted_;
    bool wordWrap_ = true;
    bool autoStretch_ = false;
};

} // namespace report
