#pragma once

#include "report/ReportTypes.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QList>
#include <QLineF>
#include <QRectF>
#include <QStringList>

#include <iterator>
#include <variant>
#include <vector>

namespace report {

// What one laid-out page shows, in page pixels. Layout fills it from the controls as they were
// when their band was placed; painting reads only this, so later changes to the controls
// (a before-print event on page 2) never reach page 1.

struct FillItem {
    QRectF box;
    QColor color;
};

struct TextItem {
    QRectF box;
    QStringList lines;
    // Each line's width in the font, measured by layout (empty for page-number fields, which
    // the painter measures once their number is known).
    QList<double> widths;
    QFont font;
    QColor color;
    TextAlign align = TextAlign::Left;
    double lineHeight = 0;
    double ascent = 0;
    // The glyphs drawn narrower, to this share of their width (a condensed number); the widths
    // above are the drawn ones.
    double scale = 1;
    bool clip = true;
    // A page-number field: lines are left empty and the painter writes prefix + number.
    bool pageField = false;
    PageNumberKind pageKind = PageNumberKind::CurrentPage;
    QString prefix;
};

struct LineItem {
    QLineF line;
    double width = 1;
    QColor color;
    PenStyle style = PenStyle::Solid;
};

struct RectItem {
    QRectF box;
    double width = 1;
    QColor color;
    PenStyle style = PenStyle::Solid;
    bool filled = false;
    QColor fill;
};

struct ImageItem {
    QRectF target; // where the whole picture goes
    QRectF clip;   // the control's box
    QImage image;
};

struct BarsItem {
    std::vector<QRectF> bars;
    QColor color;
};

using PageItem = std::variant<FillItem, TextItem, LineItem, RectItem, ImageItem, BarsItem>;

class PageContent {
public:
    void add(PageItem item) { items_.push_back(std::move(item)); }
    void append(const PageContent& other) { items_.insert(items_.end(), other.items_.begin(), other.items_.end()); }
    void append(PageContent&& other)
    {
        items_.insert(items_.end(), std::make_move_iterator(other.items_.begin()), std::make_move_iterator(other.items_.end()));
        other.items_.clear();
    }
    const std::vector<PageItem>& items() const { return items_; }
    std::size_t size() const { return items_.size(); }
    void reserve(std::size_t n) { items_.reserve(n); }
    // Takes back the items added from `first` up to (not including) `last`.
    void erase(std::size_t first, std::size_t last)
    {
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(first), items_.begin() + static_cast<std::ptrdiff_t>(last));
    }

    // Every text shown on the page, top to bottom in adding order; page-number fields are
    // resolved with the given numbers (for tests and diagnostics).
    QStringList texts(int pageNumber, int pageCount) const;

private:
    std::vector<PageItem> items_;
};

} // namespace report
