#pragma once

#include "report/ReportTypes.h"

#include <QRectF>
#include <QString>

namespace report {

class PageContent;

// Something drawn inside a band (or on the page itself), positioned in design pixels relative
// to its band: x from the left of the printable area, y from the top of the band.
class Control {
public:
    explicit Control(QString name = {});
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const QString& name() const { return name_; }

    double left() const { return bounds_.left(); }
    double top() const { return bounds_.top(); }
    double width() const { return bounds_.width(); }
    double height() const { return bounds_.height(); }
    const QRectF& bounds() const { return bounds_; }
    void setLeft(double x) { bounds_.moveLeft(x); }
    void setTop(double y) { bounds_.moveTop(y); }
    void setWidth(double w) { bounds_.setWidth(w); }
    void setHeight(double h) { bounds_.setHeight(h); }
    void setBounds(double x, double y, double w, double h) { bounds_ = QRectF(x, y, w, h); }

    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    // Free number for the owner's own use (grouping controls for a common restyle).
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    Anchor anchor() const { return anchor_; }
    void setAnchor(Anchor anchor) { anchor_ = anchor; }

    // Ties this control to another one of the same band, so that it follows the holder when
    // layout moves or resizes it (auto size): by the same offset, or taking its left and width.
    const Control* holder() const { return holder_; }
    HoldStyle holdStyle() const { return holdStyle_; }
    void setHolder(const Control* holder, HoldStyle style = HoldStyle::Relative)
    {
        holder_ = holder;
        holdStyle_ = style;
    }

    // --- layout protocol (called by the paginator, not meant for report authors) ---

    // The box after auto sizing, before band growth; the default is the design box.
    virtual QRectF measuredBounds() const { return bounds_; }
    // True when the control can ask its band to grow.
    virtual bool grows() const { return false; }
    // Height needed to show the whole content when the control grows.
    virtual double contentHeight() const { return bounds_.height(); }
    // Adds what the control shows to the page, `box` being its final place in page pixels.
    virtual void render(const QRectF& box, PageContent& out) const = 0;

private:
    QString name_;
    QRectF bounds_;
    bool visible_ = true;
    int tag_ = 0;
    Anchor anchor_ = Anchor::None;
    const Control* holder_ = nullptr;
    HoldStyle holdStyle_ = HoldStyle::Relative;
};

} // namespace report
