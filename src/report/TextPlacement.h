#pragma once

#include "report/PageContent.h"

#include <QList>
#include <QPointF>
#include <QStringList>

namespace report {

// Where the lines of a stored text go on its page: the text of each line (a page-number field
// gets its number here), the start of each line's baseline, and whether the text must be
// clipped to its box (only when some line reaches outside it; most texts fit). Every painter of
// pages places text through here, so the screen, the image and the PDF agree.
struct TextPlacement {
    QStringList lines;
    QList<QPointF> baselines;
    bool clip = false;

    static TextPlacement of(const TextItem& item, int pageNumber, int pageCount);
};

} // namespace report
