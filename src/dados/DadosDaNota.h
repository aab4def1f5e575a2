#pragma once

#include <optional>
#include <vector>

#include "dados/CalcResumo.h"
#include "dados/GerarDados.h"
#include "dados/ResumoIBSCBS.h"

class TNFe;

// Everything the window shows of one document, built without the window.
struct DadosDaNota {
    std::vector<ItemGrade> itens;
    std::optional<TextosCabecalho> cabecalho;   // only once every item went in
    std::vector<LinhaResumo> porAliquota, porCfop;
    std::vector<LinhaResumoIBSCBS> porIBSCBS;
};

// Item rows, then header and totals, then the summaries. An error ends the work where it
// happened and reaches the caller; what was built before it stays in `dados`.
void preencherDados(const TNFe& nfe, DadosDaNota& dados);

// The same in one call, for a caller that has no use for a partial result.
DadosDaNota dadosDaNota(const TNFe& nfe);
