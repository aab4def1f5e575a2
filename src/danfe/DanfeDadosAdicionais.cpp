// The foot of page 1: complementary information with the print stamps, the ISSQN totals, and
// the continuation of the information after the last item.

#include <algorithm>
#include <cmath>

#include "danfe/DanfeControles.h"
#include "danfe/FormatacaoDANFE.h"
#include "danfe/NFeDANFeRLRetrato.h"
#include "nfe/NFe.h"
#include "report/TextMeasurer.h"
#include "util/DateFormat.h"

using namespace danfe_ui;
using report::TextAlign;

namespace {

// Lines of the continuation that one page can show: a band is never split across pages, and
// lines past a page's height would only be painted where nobody sees them.
qsizetype linhasQueUmaPaginaMostra(const report::Memo& continuacao, double alturaDaPagina)
{
    return static_cast<qsizetype>(std::ceil(alturaDaPagina / std::max(continuacao.lineHeight(), 1.0))) + 1;
}

} // namespace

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
    // A light watermark under the text rather than a black stamp over it.
    rllHomologacao->setFontColor(QColor(0xC8, 0xC8, 0xC8));
    b->sendToBack(rllHomologacao);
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
    rliContinuacaoBase = linhaH(c, "rliContinuacaoBase", 0, 39, 740);
    rliContinuacaoEsquerda = linhaV(c, "rliContinuacaoEsquerda", 0, 10, 29);
    rliContinuacaoDireita = linhaV(c, "rliContinuacaoDireita", 739, 10, 29);

    report::Band* i = rlbISSQN;
    rotulo(i, "RLLabelISSQN", 0, 8, QStringLiteral("CÁLCULO DO ISSQN"), 8, true, papelTituloFaixa);
    retangulo(i, "rliISSQN", 0, 20, 740, 31);
    for (double x : {185.0, 370.0, 555.0})
        linhaV(i, "rliISSQNDivisor", x, 20, 31);
    legenda(i, "RLLabelIM", 3, 23, QStringLiteral("INSCRIÇÃO MUNICIPAL"));
    legenda(i, "RLLabelVServ", 188, 23, QStringLiteral("VALOR TOTAL DOS SERVIÇOS"));
    legenda(i, "RLLabelBCISSQN", 373, 23, QStringLiteral("BASE DE CÁLCULO DO ISSQN"));
    legenda(i, "RLLabelVISS", 558, 23, QStringLiteral("VALOR DO ISSQN"));
    rllISSQNInscricao = valor(i, "rllISSQNInscricao", 7, 33, 170);
    rllISSQNValorServicos = valor(i, "rllISSQNValorServicos", 196, 33, 170, 14, TextAlign::Right);
    rllISSQNBaseCalculo = valor(i, "rllISSQNBaseCalculo", 380, 33, 170, 14, TextAlign::Right);
    rllISSQNValor = valor(i, "rllISSQNValor", 564, 33, 170, 14, TextAlign::Right);
    valorInteiro(rllISSQNInscricao, 1);
    for (report::Label* v : {rllISSQNValorServicos, rllISSQNBaseCalculo, rllISSQNValor})
        numeroInteiro(v, 1);
}

void TfrlDANFeRLRetrato::MontarDadosAdicionais()
{
    const TNFe& nfe = *FNFe;
    report::Memo* aux = rlmDadosAdicionaisAuxiliar;
    aux->setLines({});
    const int limite = iLimiteCaracteresLinha;
    if ((nfe.Ide.tpEmis == teContingencia || nfe.Ide.tpEmis == teFSDA) && nfe.procNFe.cStat == 100)
        InsereLinhas(QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO: ") + nfe.procNFe.nProt + QLatin1Char(' ')
                         + util::DateTimeToStr(nfe.procNFe.dhRecbto),
                     limite, aux);
    if (!nfe.Dest.ISUF.isEmpty())
        InsereLinhas(QStringLiteral("INSCRIÇÃO SUFRAMA: ") + nfe.Dest.ISUF, limite, aux);
    // Only the start of the text can be shown: the footer's lines and one page of continuation.
    // The continuation is cut again from the footer's lines past its own, and those may hold a
    // single character each (a ";" ends a line), so the start kept gives as many footer lines as
    // the continuation has characters. The rest is never cut into lines: a text of megabytes
    // costs what a page of it does.
    const qsizetype caracteresDaContinuacao =
        (linhasQueUmaPaginaMostra(*rlmContinuacaoDadosAdicionais, RLNFe.pageSize().height()) + 1)
        * iLimiteCaracteresContinuacao;
    const qsizetype mostrados = static_cast<qsizetype>(limite) * (caracteresDaContinuacao + iLimiteLinhas);
    InsereLinhas((ManterDocreferenciados() + ManterInfAdFisco() + ManterObsFisco() + ManterProcreferenciado()
                  + ManterInfContr() + ManterInfCompl())
                     .left(mostrados),
                 limite, aux);
}

void TfrlDANFeRLRetrato::DistribuirDadosAdicionais()
{
    const QStringList linhas = rlmDadosAdicionaisAuxiliar->lines();
    const int L = iLimiteLinhas;
    rlmDadosAdicionais->setLines({});
    QStringList rodape;
    if (linhas.size() > L) {
        rlmContinuacaoDadosAdicionais->setLines({});
        InsereLinhas(linhas.mid(L).join(QString()), iLimiteCaracteresContinuacao, rlmContinuacaoDadosAdicionais);
        QStringList continuacao = rlmContinuacaoDadosAdicionais->lines();
        const qsizetype cabem = linhasQueUmaPaginaMostra(*rlmContinuacaoDadosAdicionais, RLNFe.pageSize().height());
        if (continuacao.size() > cabem)
            continuacao.resize(cabem);
        for (QString& l : continuacao)
            l.remove(QLatin1Char(';'));
        rlmContinuacaoDadosAdicionais->setLines(continuacao);
        rodape = linhas.mid(0, L);
    } else {
        rodape = linhas;
    }
    for (QString& l : rodape)
        l.remove(QLatin1Char(';'));
    rlmDadosAdicionais->setLines(rodape);
    // The footer shows whole lines only: it must hold all of its lines in this platform's font,
    // or the last one would be printed nowhere.
    rlmDadosAdicionais->setHeight(std::max(rlmDadosAdicionais->height(), L * rlmDadosAdicionais->lineHeight()));
    // Nor may a full line be cut at the right: the memos take the width of their longest line
    // in this platform's font, within their boxes.
    const auto larguraDe = [](report::Memo* m, int caracteres) {
        return report::TextMeasurer::width(m->font(), QString(caracteres, QLatin1Char('M'))) + 1;
    };
    rlmDadosAdicionais->setWidth(std::clamp(larguraDe(rlmDadosAdicionais, iLimiteCaracteresLinha),
                                            rlmDadosAdicionais->width(), 468.0 - 2 - rlmDadosAdicionais->left()));
    rlmContinuacaoDadosAdicionais->setWidth(
        std::clamp(larguraDe(rlmContinuacaoDadosAdicionais, iLimiteCaracteresContinuacao),
                   rlmContinuacaoDadosAdicionais->width(), 738.0 - rlmContinuacaoDadosAdicionais->left()));
}

void TfrlDANFeRLRetrato::AjustarContinuacao()
{
    const bool visivel = rlmDadosAdicionaisAuxiliar->lines().size() > iLimiteLinhas;
    rlbContinuacaoInformacoesComplementares->setVisible(visivel);
    if (!visivel)
        return;
    report::Memo* m = rlmContinuacaoDadosAdicionais;
    const double base = m->top() + m->contentHeight() + 2;
    rliContinuacaoBase->setTop(base);
    rliContinuacaoEsquerda->setHeight(base - rliContinuacaoEsquerda->top());
    rliContinuacaoDireita->setHeight(base - rliContinuacaoDireita->top());
    rlbContinuacaoInformacoesComplementares->setHeight(base + 2);
}

void TfrlDANFeRLRetrato::PreencherISSQN()
{
    const TISSQNtot& t = FNFe->Total.ISSQNtot;
    const Currency zero;
    const bool comServico = (t.vServ > zero || t.vBC > zero || t.vISS > zero) && !FNFe->Emit.IM.isEmpty();
    rlbISSQN->setVisible(comServico || Config.MostraDadosISSQN);
    if (!rlbISSQN->isVisible())
        return;
    rllISSQNInscricao->setCaption(FNFe->Emit.IM);
    rllISSQNValorServicos->setCaption(FormatarNumeroBR(QString(), t.vServ.toDouble()));
    rllISSQNBaseCalculo->setCaption(FormatarNumeroBR(QString(), t.vBC.toDouble()));
    rllISSQNValor->setCaption(FormatarNumeroBR(QString(), t.vISS.toDouble()));
}
