#pragma once

#include <memory>
#include <vector>

#include "app/dados/CalcResumo.h"
#include "app/dados/GerarDados.h"
#include "app/dados/TabelaGrade.h"

// The window's three tables: the items of the displayed document and their sums by ICMS rate
// and by CFOP, each with the columns its grid shows (the item grid shows every field).
using TabelaItens = Tabela<ItemGrade>;
using TabelaResumo = Tabela<LinhaResumo>;

std::vector<Coluna<ItemGrade>> colunasProd();
std::vector<Coluna<LinhaResumo>> colunasResumo();
std::vector<Coluna<LinhaResumo>> colunasCfop();

std::unique_ptr<TabelaItens> criarCdsProd();
std::unique_ptr<TabelaResumo> criarCdsResumo();
std::unique_ptr<TabelaResumo> criarCdsCfop();
