// The item area: column titles and one row per item.

#include "danfe/DanfeControles.h"
#include "danfe/NFeDANFeRLRetrato.h"
#include "nfe/NFe.h"

using namespace danfe_ui;
using report::TextAlign;

void TfrlDANFeRLRetrato::CriarItens()
{
    rllTituloItens = rotulo(rlbCabecalhoItens, "rllTituloItens", 0, 0, QStringLiteral("DADOS DO PRODUTO / SERVIÇOS"),
                            8, true, papelTituloFaixa);
    subItens->setDataRecord([this](int registro, bool& fim) {
        FNumItem = registro - 1;
        fim = registro > FNFe->Det.Count();
    });
}

void TfrlDANFeRLRetrato::AjustarColunaCodigo() {}
void TfrlDANFeRLRetrato::AjustarCabecalhoItens() {}
