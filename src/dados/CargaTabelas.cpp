/*
 * Empties the list, loads one file into it and moves the rows, header and summaries of its first
 * document into new tables; a load that returns false throws.
 */
#include "dados/CargaTabelas.h"

#include "dados/DadosDaNota.h"
#include "nfe/NFeException.h"
#include "nfe/NFeNotasFiscais.h"

TabelasDaNota carregarTabelas(TNotasFiscais& notas, const QString& caminho)
{
    notas.Clear();
    if (!notas.LoadFromFile(caminho, true))
        throw ENFeAusente();
    DadosDaNota dados = dadosDaNota(notas.GetItem(0).NFe);
    TabelasDaNota t;
    t.cds_prod->definir(std::move(dados.itens));
    t.cds_resumo->definir(std::move(dados.porAliquota));
    t.cds_cfop->definir(std::move(dados.porCfop));
    t.cds_ibscbs->definir(std::move(dados.porIBSCBS));
    // Filled by now: a failure before the header would have thrown.
    t.cabecalho = std::move(*dados.cabecalho);
    return t;
}
