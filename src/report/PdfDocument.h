#pragma once

#include "report/DocumentInfo.h"
#include "report/PageContent.h"

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QSizeF>

#include <memory>

namespace report {

// A PDF written page by page from stored pages: each text is one string of glyphs shaped by Qt
// exactly as on screen, its fonts embedded once as subsets at the end. Each page's content is
// compressed and written as soon as it is made, so memory holds one page at a time.
class PdfDocument {
public:
    // Starts the file on `device`; a page size is in design pixels.
    explicit PdfDocument(QIODevice& device);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    void addPage(const PageContent& page, QSizeF sizePx, int pageNumber, int pageCount);
    // Fonts, pictures, the page tree, the document information (and its XMP copy), the table.
    void finish(const DocumentInfo& info, const QByteArray& xmp);

    // Where the time went so far: making the pages' content (shaping and placing text) and
    // writing the file (compressing, embedding fonts).
    double paintingMs() const;
    double writingMs() const;

    // The characters no font here could draw, drawn as boxes, in code order.
    QList<char32_t> missingCharacters() const;

    // The writer's state (fonts, pictures, pages written), opaque outside it.
    struct Private;

private:
    std::unique_ptr<Private> d_;
};

} // namespace report
