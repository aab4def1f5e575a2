/*
 * Paints one page of a prepared report on a white image, or saves that image as PNG.
 */
#include "report/ImageRenderer.h"

#include "report/PagePainter.h"
#include "report/ReportTypes.h"

#include <QPainter>

namespace report {

QImage ImageRenderer::render(const PreparedReport& report, int pageIndex, double scale)
{
    const QSize size = (report.pageSize * scale).toSize();
    QImage image(size, QImage::Format_RGB32);
    // Fonts in points must come out at the same pixel size as on the 96-dpi PDF.
    const int dotsPerMeter = qRound(kDesignDpi / 0.0254);
    // At 96 dpi this is 3780 dots per metre, whatever the scale; the painter's transform does the
    // enlarging.
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    // An index out of range gives a blank page, not an error.
    if (pageIndex < 0 || pageIndex >= report.pageCount())
        return image;
    QPainter painter(&image);
    painter.scale(scale, scale);
    // The index counts from 0, the page number passed on from 1.
    PagePainter::paint(painter, report.pages[pageIndex], pageIndex + 1, report.pageCount());
    painter.end();
    return image;
}

bool ImageRenderer::savePng(const PreparedReport& report, int pageIndex, const QString& fileName, double scale)
{
    return render(report, pageIndex, scale).save(fileName, "PNG");
}

} // namespace report
