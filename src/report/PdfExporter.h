#pragma once

#include "report/PreparedReport.h"

#include <QIODevice>
#include <QList>
#include <QString>

namespace report {

// Writes the stored pages to a PDF file (A4, 96 dpi), replacing an existing file, with the
// document information. Throws util::Exception when the file cannot be created.
class PdfExporter {
public:
    // Where the time of one write went (for the benchmark): painting the pages on the PDF
    // writer, and the writer making the file of them (each page's stream compressed as the next
    // page starts, the fonts and the cross-reference at the end).
    struct Times {
        double paintingMs = 0;
        double writingMs = 0;
    };

    // What the file could not show as asked, for the user to be told.
    struct Notices {
        // Characters no installed font has, drawn as boxes (in code order).
        QList<char32_t> missingCharacters;
    };

    static void write(const PreparedReport& report, const QString& fileName, Times* times = nullptr,
                      Notices* notices = nullptr);
    // The pages alone, without the information update, to any open device (a buffer in memory).
    static void write(const PreparedReport& report, QIODevice& device, Times* times = nullptr, Notices* notices = nullptr);
};

} // namespace report
