/*
 * Builds one document's item rows first, because both summary steps read them; the header is made
 * in between.
 */
#include "dados/DadosDaNota.h"

void preencherDados(const TNFe& nfe, DadosDaNota& dados)
{
    gerarItens(nfe, dados.itens);
    dados.cabecalho = gerarCabecalho(nfe);
    calcResumo(dados.itens, dados.porAliquota, dados.porCfop);
    calcResumoIBSCBS(dados.itens, dados.porIBSCBS);
}

DadosDaNota dadosDaNota(const TNFe& nfe)
{
    DadosDaNota dados;
    preencherDados(nfe, dados);
    return dados;
}
