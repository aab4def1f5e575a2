#pragma once

#include <QString>

namespace report {

// Document information written into the PDF.
struct DocumentInfo {
    QString title;
    QString subject;
    QString keywords;
    QString author;
    QString creator;
};

} // namespace report
