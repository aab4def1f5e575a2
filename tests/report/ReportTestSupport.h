#pragma once

#include "report/PageContent.h"
#include "report/PreparedReport.h"

#include <QString>
#include <QStringList>


namespace reporttest {

// The text items of a page that show exactly `text`.
inline std::vector<report::TextItem> textItems(const report::PageContent& page, const QString& text)
{
    std::vector<report::TextItem> found;
    for (const report::PageItem& item : page.items())
        if (const auto* t = std::get_if<report::TextItem>(&item))
            if (t->lines.join(QLatin1Char('\n')) == text)
                found.push_back(*t);
    return found;
}

} // namespace reporttest
