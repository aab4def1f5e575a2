#pragma once

#include "report/Control.h"
#include "report/ReportTypes.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace report {

class Band;

// Passed to a band's before-print handler: the handler may change the band's controls, its
// height or its visibility, or set print to false to leave the band out this time.
struct BandEvent {
    Band& band;
    int pageNumber;
    bool print = true;
};
using BandHandler = std::function<void(BandEvent&)>;

// A horizontal strip of a page holding controls. Its width is the printable width.
class Band {
public:
    Band(BandKind kind, QString name, double height);
    ~Band();
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    const QString& name() const { return name_; }
    BandKind kind() const { return kind_; }
    // Moving a band between kinds (a stub printed at the top or at the bottom) keeps its place
    // in the report's order of bands.
    void setKind(BandKind kind) { kind_ = kind; }

    double height() const { return height_; }
    void setHeight(double height) { height_ = height; }
    bool isVisible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    // Grows to hold growing controls (memos with auto stretch); never shrinks below height().
    bool autoStretch() const { return autoStretch_; }
    void setAutoStretch(bool stretch) { autoStretch_ = stretch; }
    // Starts a new page when a detail band has already printed on the current one.
    bool breakBefore() const { return breakBefore_; }
    void setBreakBefore(bool breakBefore) { breakBefore_ = breakBefore; }
    // Footers: this footer and the footers after it sit at the bottom of the page; footers
    // before it follow the page's content.
    bool alignToBottom() const { return alignToBottom_; }
    void setAlignToBottom(bool align) { alignToBottom_ = align; }

    // A column-header band that only prints above a flowing band: when the first detail or
    // summary band under it moves to the next page, it is taken off this page too (column
    // titles with no row under them).
    bool keepWithNext() const { return keepWithNext_; }
    void setKeepWithNext(bool keep) { keepWithNext_ = keep; }

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Controls, owned by the band, painted in order (the last one on top).
    template <class T, class... Args>
    T* add(Args&&... args)
    {
        auto control = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = control.get();
        controls_.push_back(std::move(control));
        return raw;
    }
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    Control* control(const QString& name) const;
    void bringToFront(const Control* control);
    void sendToBack(const Control* control);

    void setBeforePrint(BandHandler handler) { beforePrint_ = std::move(handler); }
    void setAfterPrint(BandHandler handler) { afterPrint_ = std::move(handler); }
    const BandHandler& beforePrint() const { return beforePrint_; }
    const BandHandler& afterPrint() const { return afterPrint_; }

    // Where the band starts on the page it is printing on, measured from the top of the
    // printable area: the coordinates of the report's page controls, so a watermark can be
    // placed between two bands directly. Layout sets it before the band's before-print runs;
    // for footers it is then an estimate made with the heights before their events. -1 until
    // the band has been placed.
    double pageTop() const { return pageTop_; }
    void setPageTop(double top) { pageTop_ = top; }

private:
    BandKind kind_;
    QString name_;
    double height_;
    bool visible_ = true;
    bool autoStretch_ = false;
    bool breakBefore_ = false;
    bool alignToBottom_ = false;
    bool keepWithNext_ = false;
    int tag_ = 0;
    double pageTop_ = -1;
    std::vector<std::unique_ptr<Control>> controls_;
    BandHandler beforePrint_;
    BandHandler afterPrint_;
};

} // namespace report
