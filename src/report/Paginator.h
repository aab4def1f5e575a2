#pragma once

#include "report/PreparedReport.h"

namespace report {

class Report;

// Runs the report's events, measures each band and decides every page; fills the page store
// with what each page shows. Nothing is painted here.
class Paginator {
public:
    static PreparedReport run(Report& report);
};

} // namespace report
