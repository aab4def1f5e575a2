#pragma once

#include "report/PreparedReport.h"

#include <QIODevice>
#include <QString>

namespace report {

// Writes the stored pages to a PDF file (A4, 96 dpi), replacing an existing file, with the
// document information. Throws util::Exception when the file cannot be created.
class PdfExporter {
public:
    static void write(const PreparedReport& report, const QString& fileName);
    // The pages alone, without the information update, to any open device (a buffer in memory).
    static void write(const PreparedReport& report, QIODevice& device);
};

} // namespace report
