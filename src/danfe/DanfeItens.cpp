// The item area: column titles and one row per item, with the item's own additional
// information and the specific details of vehicles, medicines, weapons and fuels.

#include "danfe/DanfeControles.h"
#include "danfe/FormatacaoDANFE.h"
#include "danfe/NFeDANFeRLClass.h"
#include "danfe/NFeDANFeRLRetrato.h"
#include "nfe/ConversaoNFeTextos.h"
#include "nfe/NFe.h"
#include "util/DateFormat.h"

using namespace danfe_ui;
using report::Anchor;
using report::TextAlign;

namespace {

// A hard line break, used whatever QuebraLinha() returns: it replaces each semicolon in the item's
// additional information and closes the last field of the product details.
const QString fimDeLinha = QStringLiteral("\r\n");
// The item columns' dividers after the description, left to right.
const double divisorias[] = {243, 282, 307, 330, 359, 404, 455, 508, 554, 609, 650, 690};

// Formats v with n decimal places: the callers pass 3 for lot quantities and pump readings, 4 for
// fuel quantities and CIDE rates, and 2 for money.
QString decimais(Currency v, int n) { return FormatarNumeroBR(MontarMascaraDecimais(n, true), v.toDouble()); }

report::Label* legendaItens(report::Band* b, const char* nome, double x, double y, double w, const QString& texto)
{
    return campo(b, nome, x, y, w, 8, 7, false, TextAlign::Center, papelNenhum, texto);
}

report::Label* celula(report::Band* b, const char* nome, double x, double w, TextAlign alinhamento)
{
    return campo(b, nome, x, 1, w, 10, 8, false, alinhamento, papelItem);
}

// A cell whose text may wrap to more lines. It stretches itself, the row band stretches with it,
// and the vertical lines made by linhaDaLinha follow the band, so the grid stays closed around a
// tall row.
report::Memo* celulaQueCresce(report::Band* b, const char* nome, double x, double w, TextAlign alinhamento)
{
    report::Memo* m = memo(b, nome, x, 1, w, 10, 8, false, papelItem);
    m->setAlignment(alinhamento);
    m->setAutoStretch(true);
    return m;
}

report::Shape* linhaDaLinha(report::Band* b, const char* nome, double x, double altura)
{
    report::Shape* s = linhaV(b, nome, x, 0, altura);
    s->setAnchor(Anchor::StretchWithBand);
    return s;
}

// Simples Nacional issuers, MEI included, code the item's ICMS by CSOSN.
bool usaCSOSN(const TNFe& nfe)
{
    return nfe.Emit.CRT == crtSimplesNacional || nfe.Emit.CRT == crtSimplesNacionalMEI;
}

} // namespace

// Builds the title band, the item row and the additional information band, then hooks up the
// callbacks that fill them. It prints no item data itself. AjustarColunaCodigo and
// AjustarCabecalhoItens change controls created here, so they can run only after it.
void TfrlDANFeRLRetrato::CriarItens()
{
    report::Band* c = rlbCabecalhoItens;
    rllTituloItens = rotulo(c, "rllTituloItens", 0, 0, QStringLiteral("DADOS DO PRODUTO / SERVIÇOS"), 8, true,
                            papelTituloFaixa);
    retangulo(c, "rliCabecalhoItens", 0, 12, 740, 19);
    faixaCinza(c, "rliCabecalhoItensFundo", 1, 13, 737, 17);
    // Kept in a field because AjustarColunaCodigo moves it. The other dividers are fixed, and the
    // first of them, at 243, is the right edge against which that method works out the
    // description's width.
    rliDivisorCodigoTitulo = linhaV(c, "rliDivisorCodigoTitulo", 56, 12, 19);
    for (double x : divisorias)
        linhaV(c, "rliDivisorTitulo", x, 12, 19);
    rlmCodigoTitulo = memo(c, "rlmCodigoTitulo", 3, 14, 54, 14, 7);
    rlmCodigoTitulo->setAlignment(TextAlign::Center);
    rlmCodigoTitulo->setAutoStretch(true);
    rlmDescricaoTitulo = memo(c, "rlmDescricaoTitulo", 58, 18, 184, 7, 7);
    rlmDescricaoTitulo->setAlignment(TextAlign::Center);
    rlmDescricaoTitulo->setAutoStretch(true);
    legendaItens(c, "RLLabelNCM", 244, 18, 38, QStringLiteral("NCM / SH"));
    // Kept in a field because AjustarCabecalhoItens changes the caption to CSOSN for some issuers.
    rllCST = legendaItens(c, "rllCST", 284, 18, 22, QStringLiteral("CST"));
    legendaItens(c, "RLLabelCFOP", 308, 18, 22, QStringLiteral("CFOP"));
    legendaItens(c, "RLLabelUnid", 331, 18, 27, QStringLiteral("UNID."));
    legendaItens(c, "RLLabelQuant", 359, 18, 45, QStringLiteral("QUANT."));
    legendaItens(c, "RLLabelValor1", 405, 14, 50, QStringLiteral("VALOR"));
    legendaItens(c, "RLLabelUnitario", 405, 21, 50, QStringLiteral("UNITÁRIO"));
    legendaItens(c, "RLLabelValor2", 459, 14, 44, QStringLiteral("VALOR"));
    // The titles at 14 and 21 are stacked and read as one, here VALOR over TOTAL. The labels kept
    // in fields are those AjustarCabecalhoItens rewrites when the columns carry a percentage or a
    // net value.
    rllTituloTotal = legendaItens(c, "rllTituloTotal", 457, 21, 50, QStringLiteral("TOTAL"));
    rllTituloValorDesconto = legendaItens(c, "rllTituloValorDesconto", 509, 14, 44, QStringLiteral("VALOR"));
    rllTituloDesconto = legendaItens(c, "rllTituloDesconto", 509, 21, 44, QStringLiteral("DESCONTO"));
    legendaItens(c, "RLLabelBase", 556, 14, 52, QStringLiteral("BASE"));
    legendaItens(c, "RLLabelCalcICMS", 556, 21, 52, QStringLiteral("CÁLC. ICMS"));
    legendaItens(c, "RLLabelValor4", 611, 14, 38, QStringLiteral("VALOR"));
    legendaItens(c, "RLLabelICMS", 611, 21, 38, QStringLiteral("I.C.M.S."));
    legendaItens(c, "RLLabelValor5", 652, 14, 38, QStringLiteral("VALOR"));
    legendaItens(c, "RLLabelIPI", 652, 21, 38, QStringLiteral("I.P.I."));
    legendaItens(c, "RLLabelAliquotas", 692, 13, 46, QStringLiteral("ALÍQUOTAS"));
    // The rates column starts at 690 and is split at 714 only below this line, so ALÍQUOTAS spans
    // both halves while ICMS and IPI each get one.
    linhaH(c, "rliAliquotas", 690, 21, 50);
    linhaV(c, "rliAliquotas2", 714, 21, 10);
    legendaItens(c, "RLLabelAliqICMS", 692, 22, 22, QStringLiteral("ICMS"));
    legendaItens(c, "RLLabelAliqIPI", 716, 22, 22, QStringLiteral("IPI"));

    report::Band* r = rlbItens;
    r->setAutoStretch(true);
    // Row background for the alternating colour. It starts hidden, so the first row prints plain;
    // rlbItensAfterPrint sets its colour and toggles it for the next row.
    rllFundoItem = campo(r, "rllFundoItem", 0, 0, 740, 12, 8);
    rllFundoItem->setTransparent(false);
    rllFundoItem->setAnchor(Anchor::StretchWithBand);
    rllFundoItem->setVisible(false);
    linhaDaLinha(r, "LinhaProdEsquerda", 0, 12);
    rliDivisorCodigoItem = linhaDaLinha(r, "rliDivisorCodigoItem", 56, 12);
    for (double x : divisorias)
        linhaDaLinha(r, "LinhaProd", x, 12);
    // Not part of divisorias because the titles draw this divider from 21 down instead of the full
    // height; in the rows it runs from top to bottom.
    linhaDaLinha(r, "LinhaProdAliq", 714, 12);
    linhaDaLinha(r, "LinhaProdDireita", 739, 12);
    // The bottom line moves with the band's lower edge instead of stretching, so it still closes
    // the row when a cell makes it taller.
    report::Shape* base = linhaH(r, "LinhaProdBase", 0, 11, 740);
    base->setAnchor(Anchor::MoveWithBand);
    txtCodigo = celulaQueCresce(r, "txtCodigo", 1, 54, TextAlign::Left);
    rlmDescricao = celulaQueCresce(r, "rlmDescricao", 58, 163, TextAlign::Left);
    txtNCM = celula(r, "txtNCM", 244, 38, TextAlign::Center);
    txtCST = celula(r, "txtCST", 284, 22, TextAlign::Center);
    txtCFOP = celula(r, "txtCFOP", 308, 21, TextAlign::Left);
    txtUnidade = celulaQueCresce(r, "txtUnidade", 331, 27, TextAlign::Left);
    txtQuantidade = celulaQueCresce(r, "txtQuantidade", 359, 45, TextAlign::Right);
    txtValorUnitario = celulaQueCresce(r, "txtValorUnitario", 404, 50, TextAlign::Right);
    txtValorTotal = celula(r, "txtValorTotal", 455, 52, TextAlign::Right);
    txtValorDesconto = celula(r, "txtValorDesconto", 509, 44, TextAlign::Right);
    txtBaseICMS = celula(r, "txtBaseICMS", 556, 52, TextAlign::Right);
    txtValorICMS = celula(r, "txtValorICMS", 611, 38, TextAlign::Right);
    txtValorIPI = celula(r, "txtValorIPI", 652, 37, TextAlign::Right);
    txtAliqICMS = celula(r, "txtAliqICMS", 692, 22, TextAlign::Right);
    txtAliqIPI = celula(r, "txtAliqIPI", 716, 22, TextAlign::Right);
    // Codes and numbers of the row are never cut between their characters: one too wide for its
    // column prints smaller (a product code and a unit still wrap between their words; so does
    // the description), and a number past the smallest size prints narrower.
    for (report::TextControl* t : {static_cast<report::TextControl*>(txtCodigo), static_cast<report::TextControl*>(txtUnidade)})
        valorInteiro(t);
    for (report::TextControl* t : std::initializer_list<report::TextControl*>{
             txtNCM, txtCST, txtCFOP, txtQuantidade, txtValorUnitario, txtValorTotal, txtValorDesconto, txtBaseICMS,
             txtValorICMS, txtValorIPI, txtAliqICMS, txtAliqIPI})
        numeroInteiro(t);

    // This band shows the current item's additional information at full width. It stays hidden
    // until rlbItensBeforePrint finds text for the item and the configuration asks for the band.
    report::Band* a = RLBandInfAd;
    a->setAutoStretch(true);
    RLMemoInfAd = memo(a, "RLMemoInfAd", 4, 1, 736, 10, 8);
    RLMemoInfAd->setAutoStretch(true);
    linhaDaLinha(a, "LinhaInfAdEsquerda", 0, 14);
    linhaDaLinha(a, "LinhaInfAdDireita", 739, 14);
    report::Shape* baseInfAd = linhaH(a, "LinhaInfAdBase", 0, 13, 740);
    baseInfAd->setAnchor(Anchor::MoveWithBand);
    RLBandInfAd->setVisible(false);

    // Records count from 1 and FNumItem from 0. With 3 items, records 1 to 3 give indexes 0 to 2,
    // and record 4 ends the loop. With no items the first call already ends it. On the ending call
    // FNumItem is no longer a valid index into Det.
    subItens->setDataRecord([this](int registro, bool& fim) {
        FNumItem = registro - 1;
        fim = registro > FNFe->Det.Count();
    });
    rlbItens->setBeforePrint([this](report::BandEvent&) { rlbItensBeforePrint(); });
    rlbItens->setAfterPrint([this](report::BandEvent&) { rlbItensAfterPrint(); });
    // When the last item has an information band, the items are finished only once that band has
    // printed. rlbItensAfterPrint covers the case where the band is hidden.
    RLBandInfAd->setAfterPrint([this](report::BandEvent&) { itensConcluidos = FNumItem + 1 >= FNFe->Det.Count(); });
}

// Gives the code column the configured width and lets the description absorb the difference, since
// everything from 243 rightwards stays put. A width of 54 reproduces the positions set in
// CriarItens: divider at 56, description at 58, title width 184 and text width 163. The
// description's width comes to 217 minus the configured width, so the setting must stay below 217.
// Titles and rows have to move together or their dividers no longer line up.
void TfrlDANFeRLRetrato::AjustarColunaCodigo()
{
    const int w = Config.LarguraCodProd;
    const double divisor = w + 2;
    txtCodigo->setWidth(w);
    rlmCodigoTitulo->setWidth(w);
    rliDivisorCodigoTitulo->setLeft(divisor);
    rliDivisorCodigoItem->setLeft(divisor);
    rlmDescricaoTitulo->setLeft(divisor + 2);
    rlmDescricaoTitulo->setWidth(243 - divisor - 3);
    rlmDescricao->setLeft(rliDivisorCodigoItem->left() + 2);
    rlmDescricao->setWidth(243 - rliDivisorCodigoItem->left() - 24);

    // A narrow code title takes two lines starting at 14; from 91 up it takes one line at 18,
    // level with the other one-line titles. The wording changes separately at 114: a width of 100
    // gives one line with the short text, and 120 gives one line with the full text.
    if (rlmCodigoTitulo->width() < 91) {
        rlmCodigoTitulo->setTop(14);
        rlmCodigoTitulo->setHeight(14);
    } else {
        rlmCodigoTitulo->setTop(18);
        rlmCodigoTitulo->setHeight(7);
    }
    rlmCodigoTitulo->setText(rlmCodigoTitulo->width() < 114 ? QStringLiteral("CÓDIGO DO PROD. / SERV.")
                                                             : QStringLiteral("CÓDIGO DO PRODUTO / SERVIÇO"));
    // The title's width is 238 minus the code width, so a code width of 109 leaves 129 and one
    // line, while 110 leaves 128 and two lines. The short wording appears only below 73, that is,
    // from a code width of 166.
    if (rlmDescricaoTitulo->width() < 129) {
        rlmDescricaoTitulo->setTop(14);
        rlmDescricaoTitulo->setHeight(14);
    } else {
        rlmDescricaoTitulo->setTop(18);
        rlmDescricaoTitulo->setHeight(7);
    }
    rlmDescricaoTitulo->setText(rlmDescricaoTitulo->width() < 73 ? QStringLiteral("DESCR. PROD. / SERV.")
                                                                 : QStringLiteral("DESCRIÇÃO DO PRODUTO / SERVIÇO"));
}

// Matches the titles to the issuer's tax regime and the discount options. It must run before any
// row prints, because it may also change the option by which rlbItensBeforePrint chooses the
// values.
void TfrlDANFeRLRetrato::AjustarCabecalhoItens()
{
    rllCST->setCaption(usaCSOSN(*FNFe) ? QStringLiteral("CSOSN") : QStringLiteral("CST"));
    if (Config.ImprimirDescPorc) {
        rllTituloValorDesconto->setCaption(QStringLiteral("PERC.(%)"));
        // Percentage and net total both use the discount column, so only one can apply, and the
        // percentage wins. Clearing the option here keeps the titles below and the rows printed
        // later in the same mode.
        Config.ImprimirTotalLiquido = false;
    } else {
        rllTituloValorDesconto->setCaption(QStringLiteral("VALOR"));
    }
    // In this mode the total column becomes VALOR DESCONTO and the discount column becomes VALOR
    // LÍQUIDO. rlbItensBeforePrint places its values in the same order.
    if (Config.ImprimirTotalLiquido) {
        rllTituloTotal->setCaption(QStringLiteral("DESCONTO"));
        rllTituloDesconto->setCaption(QStringLiteral("LÍQUIDO"));
    }
}

namespace {

// Each semicolon starts a new line, so "A;B" prints on two lines. Trimming comes first, so text
// made only of spaces ends up empty and callers can use isEmpty() to skip it.
QString textoInfAdProd(const QString& infAdProd)
{
    return infAdProd.trimmed().replace(QLatin1Char(';'), fimDeLinha);
}

} // namespace

// Fills the row for the item at FNumItem, which the data record callback has just set. It also
// decides whether the information band follows, and rlbItensAfterPrint relies on that decision.
void TfrlDANFeRLRetrato::rlbItensBeforePrint()
{
    const TConfiguracaoDANFE& r = Config;
    const TDetCollectionItem& det = FNFe->Det.Items(FNumItem);
    const TProd& prod = det.Prod;
    const TICMS& icms = det.Imposto.ICMS;
    const TIPI& ipi = det.Imposto.IPI;

    definirTexto(txtCodigo, r.ManterCodigo(prod.cEAN, prod.cProd));
    definirTexto(rlmDescricao, MontarDescricaoItem(prod.xProd, FNumItem));
    const QString infAd = textoInfAdProd(det.infAdProd);
    definirTexto(RLMemoInfAd, infAd);
    // The additional information goes either here or into the description, where
    // MontarDescricaoItem adds it when ExibirBandInforAdicProduto is off. Both places test the
    // same option, so the text isn't printed twice.
    RLBandInfAd->setVisible(!infAd.isEmpty() && r.ExibirBandInforAdicProduto);

    txtNCM->setCaption(prod.NCM);
    txtCFOP->setCaption(prod.CFOP);
    // The goods' origin code comes first, followed by the tax code without a separator: origin 0
    // with CST 20 reads 020, and origin 0 with CSOSN 102 reads 0102.
    txtCST->setCaption(MembroParaCodigo(icms.orig)
                       + (usaCSOSN(*FNFe) ? MembroParaCodigo(icms.CSOSN) : MembroParaCodigo(icms.CST)));

    // Shared by two cases below: commercial values alone, and both kinds when their units are
    // equal.
    auto comercial = [&] {
        definirTexto(txtUnidade, prod.uCom);
        definirTexto(txtQuantidade, r.FormatQuantidade(prod.qCom.toDouble(), true));
        definirTexto(txtValorUnitario, r.FormatValorUnitario(prod.vUnCom));
    };
    switch (r.ImprimirUnQtVlComercial) {
    case iuComercial:
        comercial();
        break;
    case iuTributavel:
        definirTexto(txtUnidade, prod.uTrib);
        definirTexto(txtQuantidade, r.FormatQuantidade(prod.qTrib.toDouble(), true));
        definirTexto(txtValorUnitario, r.FormatValorUnitario(prod.vUnTrib));
        break;
    case iuComercialETributavel:
        // Both sets of values are printed only if the units differ; otherwise the commercial ones
        // stand for both. The comparison is exact, so "UN" and "un" count as different units.
        if (prod.uCom != prod.uTrib) {
            definirTexto(txtUnidade, r.ManterUnidades(prod.uCom, prod.uTrib));
            definirTexto(txtQuantidade, r.ManterQuantidades(prod.qCom.toDouble(), prod.qTrib.toDouble()));
            definirTexto(txtValorUnitario, r.ManterValoresUnitarios(prod.vUnCom, prod.vUnTrib));
        } else {
            comercial();
        }
        break;
    }

    const double d = ManterDesPro(prod.vDesc.toDouble(), prod.vProd.toDouble());
    // With the net option on, d goes in the total column and vProd less d in the discount column,
    // under the swapped titles. For vProd 100 and d 10 the cells show 10 and 90, and the gross
    // value is not printed.
    if (Config.ImprimirTotalLiquido) {
        txtValorTotal->setCaption(FormatarNumeroBR(QString(), d));
        txtValorDesconto->setCaption(FormatarNumeroBR(QString(), prod.vProd.toDouble() - d));
    } else {
        txtValorTotal->setCaption(TextoDinheiro(prod.vProd));
        txtValorDesconto->setCaption(FormatarNumeroBR(QString(), d));
    }
    txtBaseICMS->setCaption(TextoDinheiro(icms.vBC));
    txtValorICMS->setCaption(TextoDinheiro(icms.vICMS));
    txtValorIPI->setCaption(TextoDinheiro(ipi.vIPI));
    txtAliqICMS->setCaption(TextoDinheiro(icms.pICMS));
    txtAliqIPI->setCaption(TextoDinheiro(ipi.pIPI));
}

// Prepares the state for what prints next. With alternating colours on, the background is toggled
// after each row, so the second, fourth and later even rows are highlighted. The colour can be set
// this late because the first row's background is hidden.
void TfrlDANFeRLRetrato::rlbItensAfterPrint()
{
    // True only after the last item, and only if no information band is still to come: with 3
    // items, index 2 gives 3 >= 3. Otherwise that band's own callback sets the flag.
    itensConcluidos = FNumItem + 1 >= FNFe->Det.Count() && !RLBandInfAd->isVisible();
    rllFundoItem->setBackgroundColor(Config.CorDestaqueProdutos);
    if (Config.AlternaCoresProdutos)
        rllFundoItem->setVisible(!rllFundoItem->isVisible());
}

// Joins the product name, the additional information when it has no band of its own, and the
// specific details. Each added part brings its own leading separator or is empty, so the pieces
// can be joined directly and an ordinary product keeps just its name.
QString TfrlDANFeRLRetrato::MontarDescricaoItem(const QString& xProd, int item)
{
    // Must be set before the Detalhe methods are called: they are const and read the separator
    // from this field.
    sQuebraLinha = QuebraLinha();
    const TDetCollectionItem& det = FNFe->Det.Items(item);
    QString texto = xProd;
    if (!Config.ExibirBandInforAdicProduto) {
        const QString infAd = textoInfAdProd(det.infAdProd);
        if (!infAd.isEmpty())
            texto += sQuebraLinha + infAd;
    }
    if (Config.ImprimirDetalhamentoEspecifico)
        texto += DetalheVeiculo(det.Prod) + DetalheMedicamento(det.Prod) + DetalheArmamento(det.Prod)
            + DetalheCombustivel(det.Prod);
    return texto;
}

// The chassis number decides whether the item is a vehicle. Without it nothing is printed, even if
// other vehicle fields are filled.
QString TfrlDANFeRLRetrato::DetalheVeiculo(const TProd& prod) const
{
    const TveicProd& v = prod.veicProd;
    if (v.chassi.isEmpty())
        return QString();
    const QString& sep = sQuebraLinha;
    const TDetVeiculos& s = Config.DetVeiculos;
    QString t;
    // Adds a field only if it is selected in DetVeiculos. A selected field keeps its label even
    // when its value is empty. The value is an argument, so it is worked out whether or not the
    // field is selected.
    auto add = [&](TDetVeiculo membro, const char* rotulo, const QString& valor, const QString& fim) {
        if (s.Contem(membro))
            t += QString::fromUtf8(rotulo) + valor + fim;
    };
    add(dv_tpOp, "TIPO DA OPERAÇÃO: ", TextoMembro(v.tpOP), sep);
    add(dv_chassi, "CHASSI: ", v.chassi, sep);
    add(dv_cCor, "CÓDIGO DA COR: ", v.cCor, sep);
    add(dv_xCor, "NOME DA COR: ", v.xCor, sep);
    add(dv_pot, "POTÊNCIA DO MOTOR: ", v.pot, sep);
    add(dv_cilin, "CILINDRADAS: ", v.Cilin, sep);
    add(dv_pesoL, "PESO LÍQUIDO: ", v.pesoL, sep);
    add(dv_pesoB, "PESO BRUTO: ", v.pesoB, sep);
    add(dv_nSerie, "NÚMERO DE SÉRIE: ", v.nSerie, sep);
    add(dv_tpComb, "COMBUSTÍVEL: ", DescricaoCombustivel(v.tpComb), sep);
    add(dv_nMotor, "NÚMERO DO MOTOR: ", v.nMotor, sep);
    add(dv_CMT, "CAP. MÁX. TRAÇÃO: ", v.CMT, sep);
    add(dv_dist, "DISTÂNCIA ENTRE EIXOS: ", v.dist, sep);
    add(dv_anoMod, "ANO DO MODELO: ", QString::number(v.anoMod), sep);
    add(dv_anoFab, "ANO DE FABRICAÇÃO: ", QString::number(v.anoFab), sep);
    add(dv_tpPint, "TIPO DE PINTURA: ", v.tpPint, sep);
    add(dv_tpVeic, "TIPO DE VEÍCULO: ", DescricaoTipoVeiculo(v.tpVeic), sep);
    add(dv_espVeic, "ESPÉCIE DO VEÍCULO: ", DescricaoEspecieVeiculo(v.espVeic), sep);
    add(dv_VIN, "VIN (CHASSI): ", DescricaoVIN(v.VIN), sep);
    add(dv_condVeic, "CONDIÇÃO DO VEÍCULO: ", TextoMembro(v.condVeic), sep);
    add(dv_cMod, "CÓDIGO MARCA MODELO: ", v.cMod, sep);
    add(dv_cCorDENATRAN, "CÓDIGO COR DENATRAN: ", DescricaoCorDenatran(v.cCorDENATRAN), sep);
    add(dv_lota, "CAPACIDADE MÁXIMA DE LOTAÇÃO: ", QString::number(v.lota), sep);
    // Ends with a hard break instead of the separator, so whatever follows starts on a new line
    // when this field is selected.
    add(dv_tpRest, "RESTRIÇÃO: ", DescricaoRestricaoVeiculo(v.tpRest), fimDeLinha);
    // The leading separator sets the block apart from the description. It is left out when no
    // field was selected, so no stray break is added.
    return t.isEmpty() ? t : sep + t;
}

// Writes one run of fields for each medicine lot, in list order, using the fields chosen in
// DetMedicamentos. An empty lot list means the product is not a medicine.
QString TfrlDANFeRLRetrato::DetalheMedicamento(const TProd& prod) const
{
    if (prod.med.Count() == 0)
        return QString();
    const QString& sep = sQuebraLinha;
    const TDetMedicamentos& s = Config.DetMedicamentos;
    QString t;
    for (int i = 0; i < prod.med.Count(); ++i) {
        const TmedCollectionItem& m = prod.med.Items(i);
        if (s.Contem(dm_nLote))
            t += QStringLiteral("LOTE: ") + m.nLote + sep;
        if (s.Contem(dm_qLote))
            t += QStringLiteral("QTD: ") + decimais(m.qLote, 3) + sep;
        if (s.Contem(dm_dFab))
            t += QStringLiteral("FAB: ") + util::DateToStr(m.dFab) + sep;
        if (s.Contem(dm_dVal))
            t += QStringLiteral("VAL: ") + util::DateToStr(m.dVal) + sep;
        // The break is outside the price test: a lot with a price of zero loses the PMC text but
        // still ends its line, which keeps the next lot from running on after it.
        if (s.Contem(dm_vPMC))
            t += (m.vPMC > Currency() ? QStringLiteral("PMC: R$") + decimais(m.vPMC, 2) : QString()) + fimDeLinha;
    }
    return t.isEmpty() ? t : sep + t;
}

// Works like DetalheMedicamento, with one run of fields per weapon. The description comes last and
// carries the hard break between weapons, so without it they are divided only by the usual
// separator.
QString TfrlDANFeRLRetrato::DetalheArmamento(const TProd& prod) const
{
    if (prod.arma.Count() == 0)
        return QString();
    const QString& sep = sQuebraLinha;
    const TDetArmamentos& s = Config.DetArmamentos;
    QString t;
    for (int i = 0; i < prod.arma.Count(); ++i) {
        const TarmaCollectionItem& a = prod.arma.Items(i);
        if (s.Contem(da_tpArma))
            t += QStringLiteral("TIPO DE ARMA: ") + TextoMembro(a.tpArma) + sep;
        if (s.Contem(da_nSerie))
            t += QStringLiteral("No. SÉRIE ARMA: ") + a.nSerie + sep;
        if (s.Contem(da_nCano))
            t += QStringLiteral("No. SÉRIE CANO: ") + a.nCano + sep;
        if (s.Contem(da_descr))
            t += QStringLiteral("DESCRIÇÃO ARMA: ") + a.descr + fimDeLinha;
    }
    return t.isEmpty() ? t : sep + t;
}

// A positive ANP product code marks the item as fuel. CODIF and the temperature quantity are
// dropped when empty or zero, while the state of consumption prints whenever it is selected.
QString TfrlDANFeRLRetrato::DetalheCombustivel(const TProd& prod) const
{
    const TComb& c = prod.comb;
    if (c.cProdANP <= 0)
        return QString();
    const QString& sep = sQuebraLinha;
    const TDetCombustiveis& s = Config.DetCombustiveis;
    QString t;
    if (s.Contem(dc_cProdANP))
        t += QStringLiteral("CÓD. PRODUTO ANP: ") + QString::number(c.cProdANP) + sep;
    if (s.Contem(dc_CODIF) && !c.CODIF.isEmpty())
        t += QStringLiteral("AUTORIZAÇÃO/CODIF: ") + c.CODIF + sep;
    if (s.Contem(dc_qTemp) && c.qTemp > Currency())
        t += QStringLiteral("QTD. FATURADA TEMP. AMBIENTE: ") + decimais(c.qTemp, 4) + sep;
    if (s.Contem(dc_UFCons))
        t += QStringLiteral("UF DE CONSUMO: ") + c.UFcons + sep;
    // The CIDE fields depend on a positive base as well as on their own options, so fuel without
    // this charge prints none of them.
    if (c.CIDE.qBCProd > Currency()) {
        if (s.Contem(dc_qBCProd))
            t += QStringLiteral("BASE DE CÁLCULO CIDE: ") + decimais(c.CIDE.qBCProd, 4) + sep;
        if (s.Contem(dc_vAliqProd))
            t += QStringLiteral("ALÍQUOTA CIDE: ") + decimais(c.CIDE.vAliqProd, 4) + sep;
        if (s.Contem(dc_vCIDE))
            t += QStringLiteral("VALOR CIDE: ") + decimais(c.CIDE.vCIDE, 2) + sep;
    }
    const Tencerrante& e = c.encerrante;
    // A nozzle number above zero means there are pump readings to print. This part depends on that
    // number, not on the DetCombustiveis options. Either branch ends with a hard break.
    if (e.nBico <= 0) {
        t += fimDeLinha;
    } else {
        t += QStringLiteral("ENCERRANTE") + sep + QStringLiteral("BICO: ") + QString::number(e.nBico) + sep;
        // The pump number is left out when it is zero; the tank and the opening and closing
        // readings are printed for every nozzle.
        if (e.nBomba > 0)
            t += QStringLiteral("BOMBA: ") + QString::number(e.nBomba) + sep;
        t += QStringLiteral("TANQUE: ") + QString::number(e.nTanque) + sep + QStringLiteral("NO INÍCIO: ")
            + decimais(e.vEncIni, 3) + sep + QStringLiteral("NO FINAL: ") + decimais(e.vEncFin, 3) + fimDeLinha;
    }
    return t.isEmpty() ? t : sep + t;
}
