#include "app/dados/CargaTabelas.h"

#include "app/dados/CalcResumo.h"
#include "app/dados/TabelasJanela.h"
#include "nfe/NFeNotasFiscais.h"

TabelasDaNota carregarTabelas(TNotasFiscais& notas, const QString& caminho)
{
    TabelasDaNota t{criarCdsProd(), criarCdsResumo(), criarCdsCfop(), {}};
    notas.Clear();
    notas.LoadFromFile(caminho, true);
    t.cabecalho = GerarDados(notas, *t.cds_prod);
    calcResumo(*t.cds_prod, *t.cds_resumo, *t.cds_cfop);
    return t;
}
