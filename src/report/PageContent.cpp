/*
 * Collects a page's strings by walking its items in order; a text of three lines adds three
 * entries.
 */
#include "report/PageContent.h"

namespace report {

QStringList PageContent::texts(int pageNumber, int pageCount) const
{
    QStringList out;
    for (const PageItem& item : items_) {
        const auto* text = std::get_if<TextItem>(&item);
        if (!text)
            continue;
        if (text->pageField) {
            // On page 2 of 3, CurrentPage gives 2, another kind 3.
            const int n = text->pageKind == PageNumberKind::CurrentPage ? pageNumber : pageCount;
            out << text->prefix + QString::number(n);
        } else {
            out << text->lines;
        }
    }
    return out;
}

} // namespace report
