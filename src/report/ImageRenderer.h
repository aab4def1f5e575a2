#pragma once

#include "report/PreparedReport.h"

#include <QImage>
#include <QString>

namespace report {

// Paints a stored page on a white image (tests, previews). scale 1 gives one image pixel per
// design pixel.
class ImageRenderer {
public:
    static QImage render(const PreparedReport& report, int pageIndex, double scale = 1.0);
    static bool savePng(const PreparedReport& report, int pageIndex, const QString& fileName,
                        double scale = 1.0);
};

} // namespace report
