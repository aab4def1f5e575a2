// The title bands of page 1: recipient, delivery and pick-up places, invoice, instalments,
// tax calculation and carrier.

#include "danfe/DanfeControles.h"
#include "danfe/NFeDANFeRLRetrato.h"
#include "nfe/NFe.h"

using namespace danfe_ui;
using report::TextAlign;

void TfrlDANFeRLRetrato::CriarQuadros()
{
    report::Band* d = rlbDestinatario;
    rllEmissao = valor(d, "rllEmissao", 654, 27, 83);
    rllSaida = valor(d, "rllSaida", 654, 58, 83);
    rllHoraSaida = valor(d, "rllHoraSaida", 654, 89, 83);
}

void TfrlDANFeRLRetrato::AjustarAlturaLinhas() {}
void TfrlDANFeRLRetrato::PreencherDestinatario() {}
void TfrlDANFeRLRetrato::PreencherImposto() {}
void TfrlDANFeRLRetrato::PreencherTransporte() {}

void TfrlDANFeRLRetrato::PreencherEntrega() { rlbEntrega->setVisible(!FNFe->Entrega.xLgr.isEmpty()); }
void TfrlDANFeRLRetrato::PreencherRetirada() { rlbRetirada->setVisible(!FNFe->Retirada.xLgr.isEmpty()); }

void TfrlDANFeRLRetrato::PreencherFatura() { rlbFaturaReal->setVisible(fExibeCampoFatura); }
void TfrlDANFeRLRetrato::PreencherDuplicatas() { rlbFatura->setVisible(FNFe->Cobr.Dup.Count() > 0); }
