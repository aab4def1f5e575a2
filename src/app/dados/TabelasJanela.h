#pragma once

#include <QList>

#include <memory>

#include "app/dados/TabelaMemoria.h"

// The window's three tables: the items of the displayed document and their sums by ICMS rate
// and by CFOP, with the columns their grids show.
std::unique_ptr<TTabelaMemoria> criarCdsProd();
std::unique_ptr<TTabelaMemoria> criarCdsResumo();
std::unique_ptr<TTabelaMemoria> criarCdsCfop();

// The item grid has no column list of its own: every field, titled with its display label.
QList<ColunaGrade> colunasProd(const TTabelaMemoria& cds_prod);
QList<ColunaGrade> colunasResumo();
QList<ColunaGrade> colunasCfop();
