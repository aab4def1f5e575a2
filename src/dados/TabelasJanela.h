#pragma once

#include <memory>
#include <vector>

#include "dados/CalcResumo.h"
#include "dados/GerarDados.h"
#include "dados/ResumoIBSCBS.h"
#include "dados/TabelaGrade.h"

// The window's tables: the items of the displayed document, their sums by ICMS rate and by
// CFOP, and by IBS/CBS classification (empty for invoices without those taxes), each with the
// columns its grid shows (the item grid shows every field).
using TabelaItens = Tabela<ItemGrade>;
using TabelaResumo = Tabela<LinhaResumo>;
using TabelaResumoIBSCBS = Tabela<LinhaResumoIBSCBS>;

std::vector<Coluna<ItemGrade>> colunasProd();
std::vector<Coluna<LinhaResumo>> colunasResumo();
std::vector<Coluna<LinhaResumo>> colunasCfop();
std::vector<Coluna<LinhaResumoIBSCBS>> colunasIBSCBS();

std::unique_ptr<TabelaItens> criarCdsProd();
std::unique_ptr<TabelaResumo> criarCdsResumo();
std::unique_ptr<TabelaResumo> criarCdsCfop();
std::unique_ptr<TabelaResumoIBSCBS> criarCdsIBSCBS();
