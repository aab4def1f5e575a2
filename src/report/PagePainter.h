#pragma once

#include "report/PageContent.h"

class QPainter;

namespace report {

// Paints one stored page on a painter whose unit is the design pixel.
class PagePainter {
public:
    static void paint(QPainter& painter, const PageContent& page, int pageNumber, int pageCount);
};

} // namespace report
