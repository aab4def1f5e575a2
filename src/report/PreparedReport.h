#pragma once

#include "report/DocumentInfo.h"
#include "report/PageContent.h"

#include <QSizeF>

#include <vector>

namespace report {

// The page store: every page decided and filled, ready to be painted any number of times.
class PreparedReport {
public:
    QSizeF pageSize{794, 1123};
    DocumentInfo info;
    std::vector<PageContent> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
};

} // namespace report
