#pragma once

#include "report/Label.h"

namespace report {

// A label showing prefix + the current page number ("FL. 1") or prefix + the number of the
// last page ("/3"). The number is written when the page is painted, once all pages are known.
class PageNumberField : public Label {
public:
    explicit PageNumberField(QString name = {}, PageNumberKind kind = PageNumberKind::CurrentPage,
                             QString prefix = {});

    PageNumberKind kind() const { return kind_; }
    void setKind(PageNumberKind kind) { kind_ = kind; }
    const QString& prefix() const { return prefix_; }
    void setPrefix(const QString& prefix) { prefix_ = prefix; }

    // The text for the given page numbers.
    QString textFor(int pageNumber, int pageCount) const;

    void render(const QRectF& box, PageContent& out) const override;

protected:
    QString measuredText() const override;

private:
    PageNumberKind kind_;
    QString prefix_;
};

} // namespace report
