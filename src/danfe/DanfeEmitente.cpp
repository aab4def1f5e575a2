// The issuer and identification block: issuer, DANFE box, access key with its barcode,
// authorization status and the two rows of issuer data.

#include <algorithm>
#include <cmath>

#include "danfe/DanfeControles.h"
#include "danfe/FormatacaoDANFE.h"
#include "danfe/NFeDANFeRLClass.h"
#include "danfe/NFeDANFeRLRetrato.h"
#include "nfe/Leitor.h"
#include "nfe/NFe.h"
#include "nfe/SituacaoNFe.h"
#include "report/TextMeasurer.h"
#include "util/CNPJChaveAcesso.h"
#include "util/DateFormat.h"

using namespace danfe_ui;
using report::TextAlign;

namespace {

// Address of the national portal where anyone can check a document by its key.
const QString portalNacional = QStringLiteral("www.nfe.fazenda.gov.br/portal");

} // namespace

void TfrlDANFeRLRetrato::CriarEmitente()
{
    report::Band* b = rlbEmitente;
    rliEmitente = retangulo(b, "rliEmitente", 0, 0, 273, 117);
    rllEmitente = legenda(b, "rllEmitente", 3, 3, QStringLiteral("IDENTIFICAÇÃO DO EMITENTE"));
    rlmEmitente = memo(b, "rlmEmitente", 8, 18, 258, alturaRazaoSocial, 11, true, papelRazaoSocial);
    rlmEmitente->setAlignment(TextAlign::Center);
    rliLogo = b->add<report::Image>(QStringLiteral("rliLogo"));
    rliLogo->setBounds(8, 48, 67, 63);
    rliLogo->setFit(report::ImageFit::Scale);
    rlmEndereco = memo(b, "rlmEndereco", 80, 48, 185, 33, 9, true, papelCampo);
    // Name and address keep to the issuer's box, whatever their length: shrunk, then cut with
    // an ellipsis, never over the blocks under it.
    for (report::Memo* m : {rlmEmitente, rlmEndereco})
        valorInteiro(m);

    RLDraw4 = linhaH(b, "RLDraw4", 272, 0, 158);
    rllDANFE = campo(b, "rllDANFE", 276, 6, 150, 20, 19, true, TextAlign::Center, papelNenhum, QStringLiteral("DANFE"));
    rllDocumento1 = campo(b, "rllDocumento1", 276, 28, 150, 12, 9, true, TextAlign::Center, papelNenhum,
                          QStringLiteral("DOCUMENTO AUXILIAR DA"));
    rllDocumento2 = campo(b, "rllDocumento2", 276, 40, 150, 12, 9, true, TextAlign::Center, papelNenhum,
                          QStringLiteral("NOTA FISCAL ELETRÔNICA"));
    rllTipoEntrada = rotulo(b, "rllTipoEntrada", 292, 55, QStringLiteral("0 - ENTRADA"), 11);
    rllTipoSaida = rotulo(b, "rllTipoSaida", 292, 67, QStringLiteral("1 - SAÍDA"), 11);
    rliTipoEntrada = retangulo(b, "rliTipoEntrada", 378, 54, 25, 25);
    rllEntradaSaida = campo(b, "rllEntradaSaida", 381, 57, 20, 20, 16, true, TextAlign::Center);
    rllNumNF1 = rotulo(b, "rllNumNF1", 277, 82, QString(), 13, true);
    rllPageNumber = b->add<report::PageNumberField>(QStringLiteral("rllPageNumber"),
                                                   report::PageNumberKind::CurrentPage, QStringLiteral("FL. "));
    rllPageNumber->setFont(QStringLiteral("Arial"), 15);
    rllPageNumber->setBounds(365, 82, 37, 16);
    rllPageNumber->setAlignment(TextAlign::Right);
    rllLastPage = b->add<report::PageNumberField>(QStringLiteral("rllLastPage"), report::PageNumberKind::PageCount,
                                                 QStringLiteral("/"));
    rllLastPage->setFont(QStringLiteral("Arial"), 15);
    rllLastPage->setBounds(402, 82, 24, 16);
    rllSERIE1 = campo(b, "rllSERIE1", 318, 98, 68, 16, 13, false, TextAlign::Center);

    rliChave = retangulo(b, "rliChave", 429, 0, 311, 117);
    const double larguraBarrasNaChave = 311 - 8;
    // A status text prints under a shorter barcode, in the key box's width, never over the bars
    // (see PreencherIdentificacao).
    rllXmotivo = campo(b, "rllXmotivo", 433, 30, 303, 17, 13, true, TextAlign::Center);
    valorInteiro(rllXmotivo);
    rlbCodigoBarras = b->add<report::Barcode128>(QStringLiteral("rlbCodigoBarras"));
    rlbCodigoBarras->setBounds(520, 5, 132, 40);
    rlbCodigoBarras->setAlignment(TextAlign::Center);
    // A key with letters needs more symbols than an all-digit one: its modules narrow so the
    // bars stay inside the key box; an all-digit key fits at its natural width and is unchanged.
    rlbCodigoBarras->setMaxWidth(larguraBarrasNaChave);
    // Readers want about ten modules of white on each side; an all-digit key has them already.
    rlbCodigoBarras->setMinQuietModules(10);
    rliChave2 = linhaH(b, "rliChave2", 429, 48, 311);
    rllChaveAcesso = legenda(b, "rllChaveAcesso", 432, 51, QStringLiteral("CHAVE DE ACESSO"));
    rllChave = campo(b, "rllChave", 436, 61, 300, 14, 11, true, TextAlign::Center, papelCampo);
    rliChave3 = linhaH(b, "rliChave3", 429, 78, 311);
    rllDadosVariaveis1a = campo(b, "rllDadosVariaveis1a", 436, 80, 300, 13, 9, false, TextAlign::Center, papelConsulta,
                                QStringLiteral("Consulta de autenticidade no portal nacional da NF-e"));
    rllDadosVariaveis1b = campo(b, "rllDadosVariaveis1b", 436, 91, 300, 13, 9, false, TextAlign::Center, papelConsulta,
                                portalNacional);
    rllDadosVariaveis1c = campo(b, "rllDadosVariaveis1c", 436, 103, 300, 13, 9, false, TextAlign::Center,
                                papelConsulta, QStringLiteral("ou no site da Sefaz Autorizadora"));
    rlbCodigoBarrasFS = b->add<report::Barcode128>(QStringLiteral("rlbCodigoBarrasFS"));
    rlbCodigoBarrasFS->setBounds(512, 81, 144, 33);
    rlbCodigoBarrasFS->setAlignment(TextAlign::Center);
    rlbCodigoBarrasFS->setMaxWidth(larguraBarrasNaChave);
    rlbCodigoBarrasFS->setMinQuietModules(10);
    rlbCodigoBarrasFS->setVisible(false);

    RLDraw6 = retangulo(b, "RLDraw6", 0, 116, 740, 61);
    RLDraw8 = linhaH(b, "RLDraw8", 0, 146, 740);
    RLDraw9 = linhaV(b, "RLDraw9", 429, 116, 31);
    RLDraw10 = linhaV(b, "RLDraw10", 247, 146, 31);
    RLDraw11 = linhaV(b, "RLDraw11", 493, 146, 31);
    RLLabel28 = legenda(b, "RLLabel28", 3, 119, QStringLiteral("NATUREZA DE OPERAÇÃO"));
    rllNatOperacao = valor(b, "rllNatOperacao", 7, 129, 410);
    rllDadosVariaveis3_Descricao = legenda(b, "rllDadosVariaveis3_Descricao", 432, 119, QString());
    rllDadosVariaveis3 = valor(b, "rllDadosVariaveis3", 436, 129, 300);
    RLLabel29 = legenda(b, "RLLabel29", 3, 149, QStringLiteral("INSCRIÇÃO ESTADUAL"));
    rllInscricaoEstadual = valor(b, "rllInscricaoEstadual", 7, 159, 234);
    RLLabel30 = legenda(b, "RLLabel30", 250, 149, QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBST. TRIB."));
    rllInscrEstSubst = valor(b, "rllInscrEstSubst", 254, 159, 233);
    RLLabel31 = legenda(b, "RLLabel31", 496, 149, QStringLiteral("CNPJ"));
    rllCNPJ = valor(b, "rllCNPJ", 499, 159, 223);
    for (report::Label* v : {rllNatOperacao, rllDadosVariaveis3, rllInscricaoEstadual, rllInscrEstSubst, rllCNPJ})
        valorInteiro(v);
}

namespace {

QString protocoloComData(const TProcNFe& proc)
{
    QString texto = proc.nProt + QLatin1Char(' ');
    if (proc.dhRecbto != 0)
        texto += util::DateTimeToStr(proc.dhRecbto);
    return texto;
}

} // namespace

void TfrlDANFeRLRetrato::PreencherIdentificacao()
{
    const TNFe& nfe = *FNFe;

    // The grouped key shrinks until it ends at least 10 pixels before the key box's edge.
    rllChave->setCaption(AgruparChave(ChaveDoDocumento(nfe)));
    rllChave->setAutoSize(true);
    rllChave->setWidth(rllChave->textWidth());
    while (rliChave->width() < rllChave->left() + rllChave->textWidth() - rliChave->left() + 10) {
        const double tamanho = report::TextMeasurer::sizePx(rllChave->font()) - report::ptToPx(1);
        if (tamanho < 1)
            break;
        rllChave->setFont(rllChave->font().family(), tamanho, rllChave->font().bold());
        rllChave->setWidth(rllChave->textWidth());
    }

    rlbCodigoBarras->setVisible(true);
    rlbCodigoBarras->setData(CaracteresChave(ChaveDoDocumento(nfe)));
    // With a status text the bars keep the top of the box and the text takes the rest of it.
    const bool comStatus = rllXmotivo->isVisible() && !rllXmotivo->caption().isEmpty();
    rlbCodigoBarras->setBounds(520, comStatus ? 3 : 5, 132, comStatus ? 26 : 40);

    const QString numero = QStringLiteral("Nº ") + PreencherEsquerda(QString::number(nfe.Ide.nNF), 9, QLatin1Char('0'));
    const QString serie = QStringLiteral("SÉRIE ") + PreencherEsquerda(QString::number(nfe.Ide.serie), 3, QLatin1Char('0'));
    rllNumNF0->setCaption(numero);
    rllNumNF1->setCaption(numero);
    rllSERIE0->setCaption(serie);
    rllSERIE1->setCaption(serie);

    rllNatOperacao->setCaption(nfe.Ide.natOp);
    rllEntradaSaida->setCaption(MembroParaCodigo(nfe.Ide.tpNF));

    rllEmissao->setCaption(TextoData(nfe.Ide.dEmi));
    rllSaida->setCaption(nfe.Ide.dSaiEnt != 0 ? TextoData(nfe.Ide.dSaiEnt) : QString());
    if (nfe.infNFe.Versao() != 2.00) {
        const double hora = nfe.Ide.dSaiEnt - std::trunc(nfe.Ide.dSaiEnt);
        rllHoraSaida->setCaption(hora != 0 ? util::TimeToStr(nfe.Ide.dSaiEnt) : QString());
    } else {
        rllHoraSaida->setCaption(nfe.Ide.hSaiEnt != 0 ? util::TimeToStr(nfe.Ide.hSaiEnt) : QString());
    }

    // A cancelled document's protocol box says so beside the authorisation it still shows.
    rllDadosVariaveis3_Descricao->setCaption(Cancelada()
                                                 ? QStringLiteral("NF-e CANCELADA - PROTOCOLO DE AUTORIZAÇÃO DE USO")
                                                 : QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"));

    const TpcnTipoEmissao tpEmis = nfe.Ide.tpEmis;
    rlbCodigoBarrasFS->setVisible(tpEmis == teContingencia || tpEmis == teFSDA);
    rlbAvisoContingencia->setVisible(tpEmis != teNormal);
    rllAvisoContingencia->setCaption(
        QStringLiteral("DANFE em Contingência - Impresso em decorrência de problemas técnicos"));

    rllDadosVariaveis1a->setVisible(false);
    rllDadosVariaveis1b->setVisible(false);
    rllDadosVariaveis1c->setVisible(false);
    switch (tpEmis) {
    case teContingencia:
    case teFSDA: {
        rllDadosVariaveis3_Descricao->setCaption(QStringLiteral("DADOS DA NF-E"));
        const QString chave = GerarChaveContingencia(nfe);
        // A recipient document that is neither digits nor a CNPJ (a placeholder) makes a key
        // that no reader could trust: it is then printed as text only.
        if (TemFormaChaveContingencia(chave))
            rlbCodigoBarrasFS->setData(chave);
        else
            rlbCodigoBarrasFS->setVisible(false);
        rllDadosVariaveis3->setCaption(AgruparChave(chave));
        break;
    }
    case teDPEC: {
        rllDadosVariaveis1a->setVisible(true);
        rllDadosVariaveis1b->setVisible(true);
        const bool semProtocolo = nfe.procNFe.nProt.isEmpty();
        rlbAvisoContingencia->setVisible(semProtocolo);
        if (semProtocolo) {
            // The national prior registration (DPEC) of layout 2.00 became the EPEC event in 3.10.
            rllAvisoContingencia->setCaption(
                nfe.infNFe.Versao() >= 3.10
                    ? QStringLiteral("DANFE impresso em contingência - EPEC regularmente recebido pela SEFAZ autorizadora")
                    : QStringLiteral(
                          "DANFE impresso em contingência - DPEC regularmente recebida pela Receita Federal do Brasil"));
            rllDadosVariaveis3_Descricao->setCaption(QStringLiteral("NÚMERO DE REGISTRO DO EPEC"));
            if (!Config.ProtocoloNFe.isEmpty())
                rllDadosVariaveis3->setCaption(Config.ProtocoloNFe);
        } else {
            rllDadosVariaveis3->setCaption(protocoloComData(nfe.procNFe));
        }
        break;
    }
    case teNormal:
    case teSCAN:
    case teSVCAN:
    case teSVCRS:
    case teSVCSP: {
        const bool consulta = nfe.procNFe.cStat > 0;
        rllDadosVariaveis1a->setVisible(consulta);
        rllDadosVariaveis1b->setVisible(consulta);
        rllDadosVariaveis1c->setVisible(consulta);
        rllDadosVariaveis3->setCaption(!Config.ProtocoloNFe.isEmpty() ? Config.ProtocoloNFe : protocoloComData(nfe.procNFe));
        break;
    }
    case teOffLine:
        break;
    }

    if (nfe.Ide.dhCont > 0 && !nfe.Ide.xJust.isEmpty())
        rllContingencia->setCaption(QStringLiteral("Data / Hora da entrada em contingência: ")
                                    + util::FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), nfe.Ide.dhCont)
                                    + QStringLiteral(" Motivo contingência: ") + nfe.Ide.xJust);

    // The key label is not tied to the barcode: the barcode keeps its centre when it takes its
    // width, and the key is centred on the same line, so they already line up.
}

void TfrlDANFeRLRetrato::PreencherEmitente()
{
    const TNFe& nfe = *FNFe;
    const TEmit& emitente = nfe.Emit;

    if (FRecebemoDe.isEmpty())
        FRecebemoDe = rllRecebemosDe->caption();
    // The stub's sentence keeps to the stub, left of the number's box: a name too long for it
    // is cut with an ellipsis, and the sentence still ends as it should.
    const double larguraCanhoto = rliCanhoto3->left() - 2 * rllRecebemosDe->left();
    const QString frase = QString(FRecebemoDe).replace(QLatin1String("%s"), QString());
    const QString nomeNoCanhoto = report::TextMeasurer::elided(
        rllRecebemosDe->font(), emitente.xNome,
        larguraCanhoto - report::TextMeasurer::width(rllRecebemosDe->font(), frase));
    rllRecebemosDe->setCaption(QString(FRecebemoDe).replace(QLatin1String("%s"), nomeNoCanhoto));

    rllInscricaoEstadual->setCaption(emitente.IE);
    rllInscrEstSubst->setCaption(emitente.IEST);
    rllCNPJ->setCaption(MascararCNPJCPF(emitente.CNPJCPF));

    // The name takes the lines it needs within its room; the address starts under them.
    definirTexto(rlmEmitente, Config.ManterNomeImpresso(emitente.xNome, emitente.xFant));
    rlmEmitente->setHeight(alturaRazaoSocial);
    // A shrunk name keeps the first baseline of the design font, so it ends that much lower.
    const report::FittedText nome = rlmEmitente->fitted();
    const double alturaDoNome = nome.changed
        ? report::TextMeasurer::ascent(rlmEmitente->font()) - report::TextMeasurer::ascent(nome.font)
            + nome.lines.size() * report::TextMeasurer::lineHeight(nome.font)
        : rlmEmitente->brokenLines().size() * rlmEmitente->lineHeight();
    // (A name fitted to its room keeps that room as its height: it was fitted to it.)
    if (!nome.changed)
        rlmEmitente->setHeight(alturaDoNome);
    rlmEndereco->setTop(rlmEmitente->top() + alturaDoNome);

    const TenderEmit& end = emitente.EnderEmit;
    QString linha = end.xLgr.trimmed();
    if (end.nro != QLatin1String("0"))
        linha += QStringLiteral(", ") + end.nro;
    linha += QLatin1Char(' ') + end.xCpl.trimmed();
    linha += QStringLiteral(" - ") + end.xBairro.trimmed() + QStringLiteral(" - CEP:") + MascararCEP(end.CEP)
        + QStringLiteral(" - ") + end.xMun + QStringLiteral(" - ") + end.UF;
    QStringList linhas{linha};
    QString fone = QStringLiteral("TEL: ") + MascararTelefone(end.fone);
    if (!Config.Fax.isEmpty())
        fone += QStringLiteral(" - FAX: ") + MascararTelefone(Config.Fax);
    linhas << fone;
    if (!Config.Site.isEmpty())
        linhas << Config.Site;
    if (!Config.Email.isEmpty())
        linhas << Config.Email;
    rlmEndereco->setLines(linhas);
    rlmEndereco->setHeight(rliEmitente->height() - rlmEndereco->top() - 15);
}
