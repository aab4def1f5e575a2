#pragma once

#include "report/PageContent.h"

#include <memory>

class QPainter;

namespace report {

// Paints stored pages on a painter whose unit is the design pixel. Shaping a text is most of
// what drawing it costs, and a document draws the same captions on every page and the same
// units, rates and codes on many rows: one PagePainter keeps each (font, text) it has shaped
// for the pages it paints after.
class PagePainter {
public:
    explicit PagePainter(QPainter& painter);
    ~PagePainter();
    PagePainter(const PagePainter&) = delete;
    PagePainter& operator=(const PagePainter&) = delete;

    void paint(const PageContent& page, int pageNumber, int pageCount);

    // One page alone.
    static void paint(QPainter& painter, const PageContent& page, int pageNumber, int pageCount);

private:
    struct State;
    QPainter& painter_;
    std::unique_ptr<State> state_;
};

} // namespace report
