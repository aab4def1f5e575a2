#pragma once

#include "report/DocumentInfo.h"

#include <QString>

namespace report {

// Qt's PDF writer fills only the title and creator of the information dictionary. This adds a
// complete one (title, author, subject, keywords, creator, producer, creation date) to a
// finished PDF as a standard incremental update, leaving the written bytes untouched.
// Throws util::Exception when the file is not a PDF with a classic cross-reference table.
class PdfInfoWriter {
public:
    static void append(const QString& fileName, const DocumentInfo& info);
};

} // namespace report
