#pragma once

#include <QString>

#include <memory>

#include "dados/TabelasJanela.h"

class TNotasFiscais;

// The window's tables filled from one file, for the command-line tool: the same load,
// item rows, header and summaries as the window's open, without the window.
struct TabelasDaNota {
    std::unique_ptr<TabelaItens> cds_prod = criarCdsProd();
    std::unique_ptr<TabelaResumo> cds_resumo = criarCdsResumo(), cds_cfop = criarCdsCfop();
    std::unique_ptr<TabelaResumoIBSCBS> cds_ibscbs = criarCdsIBSCBS();
    TextosCabecalho cabecalho;
};

// Every error of the load, fill and summaries goes to the caller.
TabelasDaNota carregarTabelas(TNotasFiscais& notas, const QString& caminho);
