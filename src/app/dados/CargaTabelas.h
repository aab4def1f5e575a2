#pragma once

#include <QString>

#include <memory>

#include "app/dados/GerarDados.h"
#include "app/dados/TabelaMemoria.h"

class TNotasFiscais;

// The window's three tables filled from one file, for the command-line tool: the same load,
// item fill and summaries as the window's open, without the window.
struct TabelasDaNota {
    std::unique_ptr<TTabelaMemoria> cds_prod, cds_resumo, cds_cfop;
    TextosCabecalho cabecalho;
};

// Every error of the load, fill and summaries goes to the caller.
TabelasDaNota carregarTabelas(TNotasFiscais& notas, const QString& caminho);
