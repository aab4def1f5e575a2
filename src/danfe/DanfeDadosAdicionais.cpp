// The foot of page 1: complementary information with the print stamps, the ISSQN totals, and
// the continuation of the information after the last item.

#include "danfe/DanfeControles.h"
#include "danfe/FormatacaoDANFE.h"
#include "danfe/NFeDANFeRLRetrato.h"
#include "nfe/NFe.h"
#include "util/DateFormat.h"

using namespace danfe_ui;
using report::TextAlign;

void TfrlDANFeRLRetrato::CriarDadosAdicionais()
{
    report::Band* b = rlbDadosAdicionais;
    rotulo(b, "RLLabel23", 0, 8, QStringLiteral("DADOS ADICIONAIS"), 8, true, papelTituloFaixa);
    retangulo(b, "RLDraw50", 0, 20, 740, 136);
    linhaV(b, "RLDraw51", 468, 20, 136);
    rotulo(b, "RLLabel77", 3, 23, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), 7);
    rotulo(b, "RLLabel78", 471, 23, QStringLiteral("RESERVADO AO FISCO"), 7);
    rlmDadosAdicionais = memo(b, "rlmDadosAdicionais", 8, 34, 417, 119, 9, false, papelMemoAdicionais);
    rlmDadosAdicionais->setFont(QStringLiteral("Courier New"), 9);
    rlmDadosAdicionais->setWordWrap(false);
    rllHomologacao = campo(b, "rllHomologacao", 295, 73, 152, 22, 19, true, TextAlign::Center);
    rllHomologacao->setAutoSize(true);
    rllUsuario = campo(b, "rllUsuario", 0, 158, 212, 7, 7);
    rllUsuario->setAutoSize(true);
    rllSistema = campo(b, "rllSistema", 562, 158, 176, 7, 7, false, TextAlign::Right);
    rllSistema->setAutoSize(true);

    // Collects the lines before they are shared between the footer and the continuation.
    rlmDadosAdicionaisAuxiliar = memo(b, "rlmDadosAdicionaisAuxiliar", 8, 34, 417, 119, 9);
    rlmDadosAdicionaisAuxiliar->setFont(QStringLiteral("Courier New"), 9);
    rlmDadosAdicionaisAuxiliar->setVisible(false);

    report::Band* c = rlbContinuacaoInformacoesComplementares;
    rotulo(c, "RLLabel16", 3, 13, QStringLiteral("CONTINUAÇÃO DAS INFORMAÇÕES COMPLEMENTARES"), 7);
    rlmContinuacaoDadosAdicionais = memo(c, "rlmContinuacaoDadosAdicionais", 8, 24, 673, 14, 9, false,
                                         papelMemoAdicionais);
    rlmContinuacaoDadosAdicionais->setFont(QStringLiteral("Courier New"), 9);
    rlmContinuacaoDadosAdicionais->setWordWrap(false);
    rlmContinuacaoDadosAdicionais->setAutoStretch(true);
    linhaH(c, "rliContinuacaoTopo", 0, 10, 740);
    linhaH(c, "rliContinuacaoBase", 0, 39, 740);
    linhaV(c, "rliContinuacaoEsquerda", 0, 10, 29);
    linhaV(c, "rliContinuacaoDireita", 739, 10, 29);
}

void TfrlDANFeRLRetrato::MontarDadosAdicionais() {}
void TfrlDANFeRLRetrato::PreencherISSQN() { rlbISSQN->setVisible(false); }
void TfrlDANFeRLRetrato::DistribuirDadosAdicionais() {}
void TfrlDANFeRLRetrato::AjustarContinuacao() { rlbContinuacaoInformacoesComplementares->setVisible(false); }
