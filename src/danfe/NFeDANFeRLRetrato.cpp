/*
 * Lays out the portrait DANFE. The constructor creates the bands and controls and hooks the
 * callbacks; the document is not read until the report starts, when RLNFeBeforePrint resets the
 * working values and PrepararRelatorio applies the settings and fills in the texts. From then on
 * the band callbacks adapt each page: the stub's contents show on the first, and later pages carry
 * the items still to print under a continuation title. FNFe must therefore be assigned before the
 * report is prepared, and itensConcluidos tells the page callbacks whether items remain.
 */
#include "danfe/NFeDANFeRLRetrato.h"

#include <QDateTime>
#include <QFileInfo>

#include "danfe/DanfeControles.h"
#include "danfe/FormatacaoDANFE.h"
#include "danfe/NFeDANFeRLClass.h"
#include "nfe/NFe.h"
#include "nfe/SituacaoNFe.h"
#include "report/TextMeasurer.h"
#include "util/DateFormat.h"
#include "util/Win1252.h"

using namespace danfe_ui;
using report::BandKind;

namespace {

// Days since 30 December 1899 with the time of day as a fraction, the scale util::DateTimeToStr is
// given here. 1 January 1900 at 18:00 is 2 + 64800000 / 86400000 = 2.75.
TDateTime agora()
{
    const QDateTime d = QDateTime::currentDateTime();
    return QDate(1899, 12, 30).daysTo(d.date()) + d.time().msecsSinceStartOfDay() / 86400000.0;
}

} // namespace

TfrlDANFeRLRetrato::TfrlDANFeRLRetrato(TNFeDANFeRL* AOwner)
    : TfrlDANFeRL(AOwner)
{
    iLimiteLinhas = 10;
    iLimiteCaracteresLinha = 81;
    iLimiteCaracteresContinuacao = 129;

    // The bands in the order they print within each kind.
    rlbReciboHeader = RLNFe.addBand(BandKind::Header, QStringLiteral("rlbReciboHeader"), 57);
    rlbDivisaoRecibo = RLNFe.addBand(BandKind::Header, QStringLiteral("rlbDivisaoRecibo"), 16);
    rlbEmitente = RLNFe.addBand(BandKind::Header, QStringLiteral("rlbEmitente"), 182);
    rlbDestinatario = RLNFe.addBand(BandKind::Title, QStringLiteral("rlbDestinatario"), 108);
    rlbEntrega = RLNFe.addBand(BandKind::Title, QStringLiteral("rlbEntrega"), 46);
    rlbRetirada = RLNFe.addBand(BandKind::Title, QStringLiteral("rlbRetirada"), 46);
    rlbFaturaReal = RLNFe.addBand(BandKind::Title, QStringLiteral("rlbFaturaReal"), 46);
    rlbFatura = RLNFe.addBand(BandKind::Title, QStringLiteral("rlbFatura"), 252);
    rlbImposto = RLNFe.addBand(BandKind::Title, QStringLiteral("rlbImposto"), 79);
    rlbTransp = RLNFe.addBand(BandKind::Title, QStringLiteral("rlbTransp"), 110);
    rlbCancelada = RLNFe.addBand(BandKind::ColumnHeader, QStringLiteral("rlbCancelada"), 30);
    rlbAvisoContingencia = RLNFe.addBand(BandKind::ColumnHeader, QStringLiteral("rlbAvisoContingencia"), 36);
    rlbCabecalhoItens = RLNFe.addBand(BandKind::ColumnHeader, QStringLiteral("rlbCabecalhoItens"), 31);
    subItens = RLNFe.addSubDetail(QStringLiteral("subItens"));
    rlbItens = subItens->addBand(QStringLiteral("rlbItens"), 12);
    RLBandInfAd = subItens->addBand(QStringLiteral("RLBandInfAd"), 14);
    rlbContinuacaoInformacoesComplementares =
        RLNFe.addBand(BandKind::Summary, QStringLiteral("rlbContinuacaoInformacoesComplementares"), 41);
    rlbISSQN = RLNFe.addBand(BandKind::Footer, QStringLiteral("rlbISSQN"), 52);
    rlbDadosAdicionais = RLNFe.addBand(BandKind::Footer, QStringLiteral("rlbDadosAdicionais"), 169);

    rlbReciboHeader->setAutoStretch(true);
    rlbCabecalhoItens->setAutoStretch(true);
    // The item titles never close a page on their own: an item that does not fit takes them along.
    rlbCabecalhoItens->setKeepWithNext(true);
    rlbCabecalhoItens->setBreakBefore(true);
    rlbContinuacaoInformacoesComplementares->setAutoStretch(true);
    rlbDadosAdicionais->setAlignToBottom(true);

    // Belongs to the page and not to a band, so the band callbacks have to move it themselves as
    // the space for the items changes.
    rliMarcaDagua1 = RLNFe.addPageControl<report::Image>(QStringLiteral("rliMarcaDagua1"));
    rliMarcaDagua1->setBounds(241, 670, 327, 234);
    rliMarcaDagua1->setFit(report::ImageFit::Scale);

    CriarCanhoto();
    CriarEmitente();
    CriarAvisos();
    CriarQuadros();
    CriarItens();
    CriarDadosAdicionais();

    // The callbacks capture this form. The report is a member of the same object, so it cannot
    // outlive what they point to.
    RLNFe.setBeforePrint([this](report::Report&) { RLNFeBeforePrint(); });
    // The report has a single data record: record 1 is accepted and record 2 ends it. The items
    // repeat in the subItens detail instead.
    RLNFe.setDataRecord([](int registro, bool& fim) { fim = registro > 1; });
    rlbReciboHeader->setBeforePrint([this](report::BandEvent& e) { rlbReciboHeaderBeforePrint(e.pageNumber); });
    rlbDivisaoRecibo->setBeforePrint([this](report::BandEvent& e) { rlbDivisaoReciboBeforePrint(e.pageNumber); });
    rlbEmitente->setBeforePrint([this](report::BandEvent& e) { rlbEmitenteBeforePrint(e.pageNumber); });
    rlbDadosAdicionais->setBeforePrint([this](report::BandEvent&) { rlbDadosAdicionaisBeforePrint(); });
}

TfrlDANFeRLRetrato::~TfrlDANFeRLRetrato() = default;

bool TfrlDANFeRLRetrato::temItens() const { return FNFe->Det.Count() > 0; }

void TfrlDANFeRLRetrato::RLNFeBeforePrint()
{
    // Starts every preparation from the same values, whatever an earlier one on this form left
    // behind. itensConcluidos in particular must be false again, or the second page would lose its
    // item titles.
    q = 0;
    iLimiteLinhas = 10;
    iLimiteCaracteresLinha = 81;
    iLimiteCaracteresContinuacao = 129;
    iLinhasUtilizadas = 0;
    itensConcluidos = false;

    // The settings are in centimetres and the report takes millimetres: the renderer's default of
    // 0.7 becomes 7.
    RLNFe.setMarginsMm(Config.MargemSuperior * 10, Config.MargemInferior * 10, Config.MargemEsquerda * 10, Config.MargemDireita * 10);
    PrepararRelatorio();
    // Skips the three leading characters and takes up to 44, the length of an NF-e access key.
    TituloRelatorio = ChaveDoDocumento(*FNFe).mid(3, 44);
    // Copies (NumCopias, at least 1) belong to a printer; a PDF has one of each page.

    if (Config.LogoemCima) {
        // Placed after PrepararRelatorio, so these bounds replace the ones set there for the logo
        // and the issuer's texts.
        rliLogo->setBounds(8, 16, 258, 42);
        alturaRazaoSocial = 28;
        rlmEmitente->setBounds(8, 58, 255, alturaRazaoSocial);
        rlmEndereco->setBounds(8, 85, 255, 25);
    }
}

void TfrlDANFeRLRetrato::CarregarLogo()
{
    // Without a logo the address takes the left edge and the width of the issuer's name, using the
    // room the picture would have had.
    if (Config.Logo.isEmpty()) {
        rlmEndereco->setLeft(rlmEmitente->left());
        rlmEndereco->setWidth(rlmEmitente->width());
    } else if (QFileInfo(Config.Logo).isFile()) {
        rliLogo->loadFromFile(Config.Logo);
    } else {
        // The setting may hold the picture itself rather than a file name.
        rliLogo->loadFromData(util::toWin1252(Config.Logo));
    }
    // Unlike the logo, the watermark has to be an existing file; any other value loads nothing.
    if (!Config.MarcadAgua.isEmpty() && QFileInfo(Config.MarcadAgua).isFile())
        rliMarcaDagua1->loadFromFile(Config.MarcadAgua);
}

// The order matters, since later steps build on earlier ones: visibility and positions come first,
// then the fonts, and only then the row heights and the texts that are laid out with those fonts.
void TfrlDANFeRLRetrato::PrepararRelatorio()
{
    CarregarLogo();

    // Summary line of the stub.
    if (Config.ExibirResumoCanhoto) {
        // A text given in the settings replaces the automatic summary of issue date, recipient and
        // total.
        QString resumo = Config.ExibirResumoCanhoto_Texto;
        if (resumo.isEmpty())
            resumo = QStringLiteral("EMISSÃO: ") + util::FormatDateTime(QStringLiteral("DD/MM/YYYY"), FNFe->Ide.dEmi)
                + QStringLiteral("  -  DEST. / REM.: ") + FNFe->Dest.xNome + QStringLiteral("  -  VALOR TOTAL: R$ ")
                + FormatarNumeroBR(QString(), FNFe->Total.ICMSTot.vNF.toDouble());
        rllResumo->setCaption(resumo);
        rllResumo->setVisible(true);
        // The summary line needs room above, so the stub's inner lines start 10 pixels lower than
        // without it.
        rliCanhoto1->setTop(25);
    } else {
        rllResumo->setVisible(false);
        rliCanhoto1->setTop(15);
    }
    rliCanhoto2->setTop(rliCanhoto1->top());
    // Keeps the lower end on the bottom edge of the stub's frame however far the top moved: a
    // frame ending at 52 with the line starting at 25 gives a height of 27.
    rliCanhoto2->setHeight(rliCanhoto->top() + rliCanhoto->height() - rliCanhoto1->top());
    rllDataRecebimento->setTop(rliCanhoto1->top() + 3);
    rllIdentificacao->setTop(rliCanhoto1->top() + 3);

    // Print stamps and the homologation stamp.
    rllSistema->setCaption(Config.Sistema);
    rllSistema->setVisible(!Config.Sistema.isEmpty());
    rllUsuario->setCaption(QStringLiteral("DATA / HORA DA IMPRESSÃO: ") + util::DateTimeToStr(agora())
                           + QStringLiteral(" - ") + Config.Usuario);
    rllUsuario->setVisible(!Config.Usuario.isEmpty());
    rllHomologacao->setCaption(QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"));
    rllHomologacao->setVisible(FNFe->Ide.tpAmb == taHomologacao);

    DefinirStatus();
    AjustarColunaCodigo();
    PosicionarCanhoto();
    // Has to follow the summary block above, which may just have made rllResumo visible.
    if (Config.FormularioContinuo)
        EsconderPrePreenchidos();

    // The picture takes over the whole issuer area, so the name and address are hidden and the
    // logo is stretched to the new bounds without keeping its proportions.
    if (Config.ExpandirLogoMarca) {
        rlmEmitente->setVisible(false);
        rlmEndereco->setVisible(false);
        rliLogo->setBounds(2, 14, 268, 101);
        rliLogo->setFit(report::ImageFit::Stretch);
    }

    // Only the size changes; the weight is read first so that it can be handed back with the
    // family.
    const bool negritoRazao = rlmEmitente->font().bold();
    rlmEmitente->setFont(rlmEmitente->font().family(), report::ptToPx(Config.Fonte.TamanhoFonte_RazaoSocial), negritoRazao);

    AplicarFontes();

    // Courier New is a fixed-pitch face and runs wide, so the invoice number and the key are
    // reduced further. This comes after AplicarFontes because the reductions start from the sizes
    // it left.
    if (Config.Fonte.Nome == nfCourierNew) {
        rllNumNF1->setFont(rllNumNF1->font().family(),
                           report::TextMeasurer::sizePx(rllNumNF1->font()) - report::ptToPx(2), rllNumNF1->font().bold());
        rllNumNF1->setTop(rllNumNF1->top() + 1);
        rllChave->setFont(rllChave->font().family(),
                          report::TextMeasurer::sizePx(rllChave->font()) - report::ptToPx(1), rllChave->font().bold());
    }
    // Zero or less means no size of its own, and the address keeps the one it has.
    if (Config.TamanhoFonteEndereco > 0)
        rlmEndereco->setFont(rlmEndereco->font().family(), report::ptToPx(Config.TamanhoFonteEndereco),
                             rlmEndereco->font().bold());

    AjustarAlturaLinhas();
    MontarDadosAdicionais();
    PreencherIdentificacao();
    PreencherEmitente();
    PreencherDestinatario();
    PreencherImposto();
    PreencherISSQN();
    PreencherTransporte();
    PreencherEntrega();
    PreencherRetirada();
    PreencherFatura();
    PreencherDuplicatas();
    AjustarCabecalhoItens();
    DistribuirDadosAdicionais();

    AjustarContinuacao();
    iQuantItens = FNFe->Det.Count();
}

void TfrlDANFeRLRetrato::DefinirStatus()
{
    // Shown again first, because the branches below only hide what does not apply and an earlier
    // preparation may have hidden them.
    rllDadosVariaveis3_Descricao->setVisible(true);
    rllDadosVariaveis3->setVisible(true);
    rllXmotivo->setVisible(true);
    const bool cancelada = Cancelada();
    rlbCancelada->setVisible(cancelada);
    // Cancellation takes precedence over the protocol's status, which is not even read in this
    // case.
    if (cancelada) {
        rllXmotivo->setCaption(QStringLiteral("NF-e CANCELADA"));
        RLLCancelada->setCaption(QStringLiteral("NF-e CANCELADA"));
        return;
    }
    const int cStat = FNFe->procNFe.cStat;
    const TpcnTipoEmissao tpEmis = FNFe->Ide.tpEmis;
    // No protocol status yet. Under normal or SCAN emission the form says the invoice was not sent
    // and hides the protocol field; under the other emission types the captions stay as they are.
    if (cStat < 1) {
        if (tpEmis == teNormal || tpEmis == teSCAN) {
            rllXmotivo->setCaption(QStringLiteral("NF-E NÃO ENVIADA PARA SEFAZ"));
            rllDadosVariaveis3_Descricao->setVisible(false);
            rllDadosVariaveis3->setVisible(false);
        }
    } else if (cStat == 100) {
        // 100 is the authorised status: there is no reason to print, and the protocol field stays
        // visible.
        rllXmotivo->setVisible(false);
    } else if (cStat == 101 || cStat == 135 || cStat == 151 || cStat == 155) {
        // Reached only when Cancelada() was false, so the rlbCancelada band stays hidden and this
        // line alone reports the cancellation.
        rllXmotivo->setCaption(QStringLiteral("NF-e CANCELADA"));
    } else if (cStat == 110 || cStat == 205 || cStat == 301 || cStat == 302) {
        rllXmotivo->setCaption(QStringLiteral("NF-e DENEGADA"));
    } else {
        // For any other status the reason text from the protocol is printed as received, and the
        // protocol field is hidden.
        rllXmotivo->setCaption(FNFe->procNFe.xMotivo);
        rllDadosVariaveis3_Descricao->setVisible(false);
        rllDadosVariaveis3->setVisible(false);
    }
}

void TfrlDANFeRLRetrato::PosicionarCanhoto()
{
    if (Config.PosCanhoto == prRodape) {
        // At the foot of the page: the cut line right under the additional information, the
        // stub under the cut line.
        rlbDivisaoRecibo->setKind(BandKind::Footer);
        rlbReciboHeader->setKind(BandKind::Footer);
        // The two moves depend on each other: the cut line is anchored first, then the stub is
        // anchored to the cut line.
        RLNFe.moveBandAfter(rlbDivisaoRecibo, rlbDadosAdicionais);
        RLNFe.moveBandAfter(rlbReciboHeader, rlbDivisaoRecibo);
    } else {
        // Sets the kinds explicitly even though the constructor chose the same ones, so a form
        // prepared earlier with the stub at the foot goes back to the top.
        rlbReciboHeader->setKind(BandKind::Header);
        rlbDivisaoRecibo->setKind(BandKind::Header);
        RLNFe.moveBandAfter(rlbReciboHeader, nullptr);
        RLNFe.moveBandAfter(rlbDivisaoRecibo, rlbReciboHeader);
    }
}

void TfrlDANFeRLRetrato::EsconderPrePreenchidos()
{
    // Continuous stationery brings these parts printed.
    for (report::Control* c : std::initializer_list<report::Control*>{
             rllResumo, rliTipoEntrada, rllDANFE, rllDocumento1, rllDocumento2, rllTipoEntrada, rllTipoSaida,
             rllEmitente, rliLogo, rlmEmitente, rlmEndereco, rliEmitente, rllChaveAcesso, rliChave, rliChave2,
             rliChave3, rllRecebemosDe, rllDataRecebimento, rllIdentificacao, rllNFe, rliCanhoto, rliCanhoto1,
             rliCanhoto2, rliCanhoto3, rliDivisao})
        c->setVisible(false);
}

// Walks the text controls of every band and lets each one's tag decide what the settings may
// change. Controls without text are passed over.
void TfrlDANFeRLRetrato::AplicarFontes()
{
    const double tamanhoCampos = report::ptToPx(Config.TamanhoFonte_DemaisCampos);
    const double umPonto = report::ptToPx(1);
    for (report::Band* banda : RLNFe.bands()) {
        for (const auto& controle : banda->controls()) {
            auto* t = dynamic_cast<report::TextControl*>(controle.get());
            if (!t)
                continue;
            const int tag = t->tag();
            double tamanho = report::TextMeasurer::sizePx(t->font());
            bool negrito = t->font().bold();
            QString familia = t->font().family();
            // Data fields take weight and size from the settings; the others keep those they were
            // created with, apart from the Courier New reduction below.
            if (tag == papelCampo) {
                negrito = Config.Fonte.Negrito;
                tamanho = tamanhoCampos;
            }
            switch (Config.Fonte.Nome) {
            case nfTimesNewRoman:
                // The additional information memo keeps its own family under Times New Roman and
                // Arial; Courier New below applies to it as well.
                if (tag != papelMemoAdicionais)
                    familia = QStringLiteral("Times New Roman");
                break;
            case nfArial:
                if (tag != papelMemoAdicionais)
                    familia = QStringLiteral("Arial");
                break;
            case nfCourierNew:
                familia = QStringLiteral("Courier New");
                // One point less makes up for the wider face. Item texts also gain a pixel of
                // height.
                if (tag == papelNenhum || (tag >= papelCampo && tag <= papelItem))
                    tamanho -= umPonto;
                if (tag == papelItem)
                    t->setHeight(t->height() + 1);
                break;
            }
            t->setFont(familia, tamanho, negrito);
            if (tag == papelCampo) {
                // The height follows the font just set, so this must come after setFont.
                t->setHeight(t->lineHeight());
                // Only left-aligned fields can lose width without moving their text; centred or
                // right-aligned text would shift. On export a field 100 wide becomes 90.
                if (t->alignment() == report::TextAlign::Left)
                    t->setWidth(t->width() - vAuxDiferencaPDF);
            }
        }
    }
}

void TfrlDANFeRLRetrato::rlbReciboHeaderBeforePrint(int pagina)
{
    // Assigned both ways rather than only hidden, so page 1 of a new preparation shows the stub
    // again.
    const bool primeira = pagina == 1;
    for (report::Control* c : std::initializer_list<report::Control*>{
             rliCanhoto, rliCanhoto1, rliCanhoto2, rliCanhoto3, rllRecebemosDe, rllDataRecebimento,
             rllIdentificacao, rllNFe, rllNumNF0, rllSERIE0})
        c->setVisible(primeira);
}

void TfrlDANFeRLRetrato::rlbDivisaoReciboBeforePrint(int pagina) { rliDivisao->setVisible(pagina == 1); }

void TfrlDANFeRLRetrato::rlbEmitenteBeforePrint(int pagina)
{
    rlbEmitente->bringToFront(rlbCodigoBarras);
    if (pagina <= 1)
        return;
    // From the second page on, these two footer bands leave their room to the continuation. The
    // issuer band is a page header, so the change is made before the items of the page are placed.
    rlbISSQN->setVisible(false);
    rlbDadosAdicionais->setVisible(false);
    // While items remain, their titles are repeated under a continuation caption. After the last
    // one, a page that only carries leftover text goes without them.
    if (temItens() && !itensConcluidos) {
        rlbCabecalhoItens->setVisible(true);
        rllTituloItens->setCaption(QStringLiteral("CONTINUAÇÃO DOS DADOS DO PRODUTO / SERVIÇOS"));
        // A fixed place for the later pages, replacing the one rlbDadosAdicionaisBeforePrint
        // worked out from the bands.
        rliMarcaDagua1->setTop(300);
    } else {
        rlbCabecalhoItens->setVisible(false);
    }
}

void TfrlDANFeRLRetrato::rlbDadosAdicionaisBeforePrint()
{
    // Page 1: the watermark sits half way between the item titles and this band.
    const double titulos = rlbCabecalhoItens->pageTop();
    // Both tops are read when this band is about to print, since its position depends on how the
    // page was filled. If either is negative the watermark is left where it is.
    const double adicionais = rlbDadosAdicionais->pageTop();
    if (titulos < 0 || adicionais < 0)
        return;
    // Centres the picture on the midpoint: titles at 500, this band at 900 and a height of 234
    // give 500 + 200 - 117 = 583. The cast drops any fraction.
    rliMarcaDagua1->setTop(static_cast<int>(titulos + (adicionais - titulos) / 2 - rliMarcaDagua1->height() / 2));
}
