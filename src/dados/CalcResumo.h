#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "dados/GerarDados.h"
#include "util/Currency.h"

// One row of a summary: the item values of one key (a tax class or a CFOP), summed.
struct LinhaResumo {
    QString chave;          // at most six characters, as the grid keeps it
    Currency totalprod;     // subtotals less discounts
    Currency ipi, frete, seguro, outros, subst;
    Currency total;         // everything above added up
    // The items' IBS and CBS, kept apart from the total; empty when no item of the key has them.
    std::optional<Currency> ibs, cbs;
};

// Sums the items by tax class (an ICMS rate, "F" or "I/N") into porAliquota and by CFOP into
// porCfop, one row per key in the order the keys first occur, appending as it goes: an item
// whose CST is no number raises "'x' is not a valid floating point value" and the rows built
// before it stay.
void calcResumo(const std::vector<ItemGrade>& itens, std::vector<LinhaResumo>& porAliquota,
                std::vector<LinhaResumo>& porCfop);

// The tax class an item is summed under.
QString chaveTributaria(const ItemGrade& item);
