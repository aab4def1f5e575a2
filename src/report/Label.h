#pragma once

#include "report/TextControl.h"

namespace report {

// One line of text, cut at its box. With auto size (off unless set) the box takes the text's
// width and one line's height, keeping its left edge, centre or right edge by the alignment.
// With shrink to fit, a caption wider than the box shrinks and then wraps instead of being cut;
// wrapped lines grow the label downwards, or rise into the room above it when it has some.
class Label : public TextControl {
public:
    explicit Label(QString name = {}, QString caption = {});

    const QString& caption() const { return caption_; }
    void setCaption(const QString& caption) { caption_ = caption; }

    bool autoSize() const { return autoSize_; }
    void setAutoSize(bool autoSize) { autoSize_ = autoSize; }

    // Width of the caption in the current font.
    double textWidth() const;

    // The caption as it prints in the box (unchanged when it fits or shrinking is off).
    FittedText fitted() const;

    QRectF measuredBounds() const override;
    bool grows() const override;
    double contentHeight() const override;
    void render(const QRectF& box, PageContent& out) const override;

protected:
    // The text that auto size measures (page-number fields measure a stand-in).
    virtual QString measuredText() const { return caption_; }

private:
    QString caption_;
    bool autoSize_ = false;
};

} // namespace report
