#pragma once

#include <QString>

#include <vector>

#include "dados/GerarDados.h"
#include "util/Currency.h"

// One row of the sums by the 2026 reform's classification: the items of one IBS/CBS CST and
// cClassTrib, with their base, IBS, CBS and IS.
struct LinhaResumoIBSCBS {
    QString cst, cClassTrib;
    Currency base, ibs, cbs, is;
};

// Sums the items that carry IBSCBS or IS, one row per CST and cClassTrib in the order they first
// occur, appending to `linhas`; items of older invoices make no row.
void calcResumoIBSCBS(const std::vector<ItemGrade>& itens, std::vector<LinhaResumoIBSCBS>& linhas);
