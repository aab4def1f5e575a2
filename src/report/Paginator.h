#pragma once

#include "report/PreparedReport.h"

namespace report {

class Report;

// Runs the report's events, measures each band and decides every page; fills the page store
// with what each page shows. Nothing is painted here.
class Paginator {
public:
    // A report longer than this is refused (util::Exception) instead of filling memory: a
    // DANFE of 990 items with every detail is far shorter.
    static constexpr int MaxPages = 1000;

    static PreparedReport run(Report& report);
};

} // namespace report
