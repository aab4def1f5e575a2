/*
 * Loads one file and fills the tables in a fixed order: the summaries read the item rows, so
 * GerarDados must run before calcResumo.
 */
#include "app/dados/CargaTabelas.h"

#include "app/dados/CalcResumo.h"
#include "app/dados/TabelasJanela.h"
#include "nfe/NFeException.h"
#include "nfe/NFeNotasFiscais.h"

TabelasDaNota carregarTabelas(TNotasFiscais& notas, const QString& caminho)
{
    TabelasDaNota t{criarCdsProd(), criarCdsResumo(), criarCdsCfop(), {}};
    notas.Clear();
    if (!notas.LoadFromFile(caminho, true))
        throw ENFeAusente();
    // If a step throws, t's unique_ptrs free the tables.
    t.cabecalho = GerarDados(notas, *t.cds_prod);
    calcResumo(*t.cds_prod, *t.cds_resumo, *t.cds_cfop);
    return t;
}
