// The title bands of page 1: recipient, delivery and pick-up places, invoice, instalments,
// tax calculation and carrier, and the common row height of their boxes.

#include <algorithm>
#include <cmath>

#include "danfe/DanfeControles.h"
#include "danfe/FormatacaoDANFE.h"
#include "danfe/NFeDANFeRLRetrato.h"
#include "nfe/ConversaoNFeTextos.h"
#include "nfe/NFe.h"

using namespace danfe_ui;
using report::TextAlign;

namespace {


// The tax box of the current layout: two rows of nine cells over common columns, the
// invoice's totals in the last one. Each cell's caption and the total it shows.
struct CampoImposto {
    const char* legenda;
    // A pointer to member, not an amount: PreencherImposto applies it to the invoice's totals, so
    // a cell's caption and its source stay together in one table entry.
    Currency TICMSTot::*valor;
};
// The totals column is found as the last one, and the reform's cells and dividers are counted from
// this number.
constexpr int ColunasImposto = 9;
// The order fixes the index: row r, column k becomes cell r * 9 + k of qImposto, so V. TOTAL DA
// NOTA, in row 1 and column 8, is cell 17. CriarQuadros and PreencherImposto both walk the table
// this way, and the grey background expects that entry in the last column of the second row.
const CampoImposto camposImposto[2][ColunasImposto] = {
    {{"BASE DE CÁLC. DO ICMS", &TICMSTot::vBC},
     {"VALOR DO ICMS", &TICMSTot::vICMS},
     {"BASE DE CÁLC. ICMS S.T.", &TICMSTot::vBCST},
     {"VALOR DO ICMS SUBST.", &TICMSTot::vST},
     {"V. IMP. IMPORTAÇÃO", &TICMSTot::vII},
     {"V. ICMS UF REMET.", &TICMSTot::vICMSUFRemet},
     {"V. FCP UF DEST.", &TICMSTot::vFCPUFDest},
     {"V. PIS", &TICMSTot::vPIS},
     {"V. TOTAL PRODUTOS", &TICMSTot::vProd}},
    {{"VALOR DO FRETE", &TICMSTot::vFrete},
     {"VALOR DO SEGURO", &TICMSTot::vSeg},
     {"DESCONTO", &TICMSTot::vDesc},
     {"OUTRAS DESPESAS", &TICMSTot::vOutro},
     {"VALOR TOTAL IPI", &TICMSTot::vIPI},
     {"V. ICMS UF DEST.", &TICMSTot::vICMSUFDest},
     {"V. TOT. TRIB.", &TICMSTot::vTotTrib},
     {"V. COFINS", &TICMSTot::vCOFINS},
     {"V. TOTAL DA NOTA", &TICMSTot::vNF}},
};
// Where each column starts: wide enough for its longer caption in Arial at 7 pixels, the rest
// of the 740 shared out for the values.
constexpr double inicioColunaImposto[ColunasImposto + 1] = {0, 91, 167, 260, 349, 428, 501, 565, 648, 740};

// The tax box gains a third row, with the 2026 reform's totals, only for an invoice that
// carries them; any other keeps its two rows exactly.
bool temTotaisReforma(const TNFe& nfe) { return nfe.Total.IBSCBSTot || nfe.Total.ISTot; }
// The first of the tax box's cells and dividers of that row.
constexpr std::size_t PrimeiraCelulaReforma = 2 * ColunasImposto;
// Nine columns are split by eight dividers, indices 0 to 7, so the third row's begin at 8, as its
// cells begin at 18. Both numbers hold only while CriarQuadros adds the reform's items after the
// two ordinary rows.
constexpr std::size_t PrimeiroDivisorReforma = ColunasImposto - 1;

// A cell: caption at (xLegenda, row top) and a value of the given width at xValor.
void celula(report::Band* b, TQuadro& q, int linha, double xLegenda, const QString& texto, double xValor, double w,
            TextAlign alinhamento = TextAlign::Left, const char* nomeValor = "valor")
{
    // Both labels start at y 0 because AjustarAlturaLinhas gives them their vertical place through
    // disporQuadro.
    report::Label* l = legenda(b, "legenda", xLegenda, 0, texto);
    report::Label* v = valor(b, nomeValor, xValor, 0, w, 14, alinhamento);
    valorInteiro(v);
    // The position in this list identifies the cell: the Preencher methods pick values by index,
    // so adding or moving a celula call shifts the indices they use.
    q.celulas.push_back({l, v, linha});
}

// A cell holding an amount: the amount on one line, and a caption kept to the cell's width
// (narrower columns than the captions had before; a caption in another font may be wider).
void celulaNumerica(report::Band* b, TQuadro& q, int linha, double de, double ate, const QString& texto)
{
    // For the column from 91 to 167 the caption starts at 94 and the value at 98 with a width of
    // 66, so right-aligned amounts end at 164, three pixels before the divider.
    celula(b, q, linha, de + 3, texto, de + 7, ate - de - 10, TextAlign::Right);
    report::Label* l = q.celulas.back().legenda;
    l->setAutoSize(false);
    // The caption box of that column runs from 94 to 165, two pixels short of the next divider;
    // auto size is turned off first so that this width holds.
    l->setBounds(de + 3, 0, ate - de - 5, 10);
    numeroInteiro(l);
    numeroInteiro(q.celulas.back().valor);
}

// A value too long for its cell wraps upwards into the room between its caption and itself.
void abrirEspacoAcima(TQuadro& q)
{
    // Captions and values must already have their final tops, so this has to follow disporQuadro
    // and any later move.
    for (const TQuadro::Celula& c : q.celulas) {
        // Rows 30 high with a 14-pixel value and an 8-pixel caption line leave 30 - 14 - 1 - 8 = 7
        // pixels.
        const double espaco = c.valor->top() - (c.legenda->top() + c.legenda->lineHeight());
        // Low rows can make the room zero or negative, so at least 0.5 is passed on. The label's
        // own shrink floor is handed back unchanged.
        c.valor->setShrinkToFit(c.valor->shrinkFloorPx(), std::max(espaco, 0.5));
    }
}

void divisor(report::Band* b, TQuadro& q, double x, int primeiraLinha, int linhas)
{
    // The line is made with no height; disporQuadro stretches it from the start of primeiraLinha
    // over the given rows.
    q.divisores.push_back({linhaV(b, "divisor", x, 0, 0), primeiraLinha, linhas});
}

report::Label* tituloFaixa(report::Band* b, const char* nome, double y, const QString& texto)
{
    return rotulo(b, nome, 0, y, texto, 8, true, papelTituloFaixa);
}

// Rows of height R from the box top; `desloc` shifts the row lines, captions and values of
// the boxes drawn one pixel lower than their rows (the recipient's).
void disporQuadro(TQuadro& q, double topo, int R, int linhas, double alturaCaixa, double desloc)
{
    // Tops and heights are computed from topo and R, not shifted from where they were, so this can
    // run again with another row height. Horizontal positions are left alone.
    q.caixa->setTop(topo);
    q.caixa->setHeight(alturaCaixa);
    // Separator i lies under row i: with topo 10, R 20 and desloc 1 the lines fall at 31 and 51. A
    // two-row tax box still holds a second separator; it lands on the box's bottom edge and
    // PreencherImpostoReforma hides it.
    for (std::size_t i = 0; i < q.separadores.size(); ++i) {
        q.separadores[i]->setTop(topo + (static_cast<int>(i) + 1) * R + desloc);
    }
    // Row 0 starts at the box's own top edge, without desloc, so that its dividers meet the
    // border; later rows start at their separator.
    auto inicioLinha = [&](int r) { return r == 0 ? topo : topo + r * R + desloc; };
    for (const TQuadro::Divisor& d : q.divisores) {
        d.linha->setTop(inicioLinha(d.primeiraLinha));
        // A divider down to the bottom follows alturaCaixa and not the row count, so it also runs
        // along the extra volume lines of the carrier's box.
        if (d.linhas == 0)
            d.linha->setHeight(topo + alturaCaixa - inicioLinha(d.primeiraLinha));
        else
            d.linha->setHeight(d.linhas * R + desloc);
    }
    for (const TQuadro::Celula& c : q.celulas) {
        // A cell whose row the box does not have now is put in the last row: the reform's cells,
        // in row 2, land in row 1 when linhas is 2. They overlap other cells there, so
        // PreencherImpostoReforma must keep them hidden.
        const int r = std::min(c.linha, linhas - 1);
        c.legenda->setTop(topo + r * R + 1 + desloc);
        // The value is placed from the row's bottom, so a taller label reaches up towards the
        // caption: topo 10, R 20, desloc 0 and a height of 14 give row 0 a top of 16.
        c.valor->setTop(topo + (r + 1) * R + desloc - c.valor->height());
    }
}

} // namespace

// Builds the controls with their horizontal positions; most tops and heights are provisional. It
// has to run before AjustarAlturaLinhas and the Preencher methods, which use the members and the
// cell indices set here, and the bands themselves must already exist.
void TfrlDANFeRLRetrato::CriarQuadros()
{
    // Recipient.
    {
        report::Band* b = rlbDestinatario;
        TQuadro& q = qDestinatario;
        q.titulo = tituloFaixa(b, "RLLabel32", 0, QStringLiteral("DESTINATÁRIO / REMETENTE"));
        // Top and height give way to those of AjustarAlturaLinhas, which depend on the title's
        // line height and the configured row height.
        q.caixa = retangulo(b, "rliDestinatario", 0, 11, 740, 92);
        q.separadores = {linhaH(b, "rliDestinatario1", 0, 0, 740), linhaH(b, "rliDestinatario2", 0, 0, 740)};
        // The first divider cuts off the date column over the whole box; the others each split a
        // single row.
        divisor(b, q, 647, 0, 3);
        divisor(b, q, 522, 0, 1);
        divisor(b, q, 410, 1, 1);
        divisor(b, q, 574, 1, 1);
        divisor(b, q, 316, 2, 1);
        divisor(b, q, 473, 2, 1);
        divisor(b, q, 522, 2, 1);
        celula(b, q, 0, 3, QStringLiteral("NOME / RAZÃO SOCIAL"), 7, 510, TextAlign::Left, "rllDestNome");
        celula(b, q, 0, 525, QStringLiteral("CNPJ / CPF"), 523, 125, TextAlign::Center, "rllDestCNPJ");
        celula(b, q, 0, 650, QStringLiteral("DATA DA EMISSÃO"), 654, 83, TextAlign::Left, "rllEmissao");
        celula(b, q, 1, 3, QStringLiteral("ENDEREÇO"), 7, 400, TextAlign::Left, "rllDestEndereco");
        celula(b, q, 1, 413, QStringLiteral("BAIRRO / DISTRITO"), 417, 152, TextAlign::Left, "rllDestBairro");
        celula(b, q, 1, 577, QStringLiteral("CEP"), 575, 73, TextAlign::Center, "rllDestCEP");
        celula(b, q, 1, 650, QStringLiteral("DATA SAÍDA / ENTRADA"), 654, 83, TextAlign::Left, "rllSaida");
        celula(b, q, 2, 3, QStringLiteral("MUNICÍPIO"), 7, 298, TextAlign::Left, "rllDestCidade");
        celula(b, q, 2, 319, QStringLiteral("FONE / FAX"), 323, 146, TextAlign::Left, "rllDestFone");
        celula(b, q, 2, 476, QStringLiteral("UF"), 480, 40, TextAlign::Left, "rllDestUF");
        celula(b, q, 2, 525, QStringLiteral("INSCRIÇÃO ESTADUAL"), 529, 116, TextAlign::Left, "rllDestIE");
        celula(b, q, 2, 650, QStringLiteral("HORA DA SAÍDA"), 654, 83, TextAlign::Left, "rllHoraSaida");
        // PreencherDestinatario leaves cells 2, 6 and 11 alone; they are reached through these
        // members. The indices follow the order of the celula calls above.
        rllEmissao = q.celulas[2].valor;
        rllSaida = q.celulas[6].valor;
        rllHoraSaida = q.celulas[11].valor;
    }

    // Delivery and pick-up places.
    // A long address shrinks, then wraps, and the box grows with it.
    auto local = [](report::Band* b, const QString& titulo, report::Label*& cnpj, report::Label*& endereco) {
        b->setAutoStretch(true);
        tituloFaixa(b, "titulo", 1, titulo);
        // Box and divider are both anchored: if only one of them stretched, the divider would no
        // longer end at the box's bottom once an address wraps.
        retangulo(b, "caixa", 0, 12, 740, 30)->setAnchor(report::Anchor::StretchWithBand);
        faixaCinza(b, "fundo", 2, 13, 737, 10);
        linhaH(b, "linha", 0, 23, 740);
        linhaV(b, "divisor", 125, 12, 30)->setAnchor(report::Anchor::StretchWithBand);
        legenda(b, "legendaCNPJ", 3, 15, QStringLiteral("CNPJ / CPF"));
        legenda(b, "legendaEndereco", 128, 15, QStringLiteral("ENDEREÇO"));
        // The reference parameters store the new labels in the form's members, where
        // PreencherEntrega and PreencherRetirada find them.
        cnpj = valor(b, "cnpj", 7, 26, 115);
        valorInteiro(cnpj);
        endereco = valor(b, "endereco", 131, 26, 605);
        valorInteiro(endereco);
    };
    local(rlbEntrega, QStringLiteral("LOCAL ENTREGA"), rllEntregaCNPJ, rllEntregaEndereco);
    local(rlbRetirada, QStringLiteral("LOCAL RETIRADA"), rllRetiradaCNPJ, rllRetiradaEndereco);

    // Invoice.
    {
        report::Band* b = rlbFaturaReal;
        TQuadro& q = qFatura;
        q.titulo = tituloFaixa(b, "RLLabelFatura", 1, QStringLiteral("FATURA"));
        rliFaturaFundo = faixaCinza(b, "rliFaturaFundo", 1, 13, 738, 8);
        q.caixa = retangulo(b, "rliFaturaReal", 0, 12, 740, 31);
        rliFaturaLinha = linhaH(b, "rliFaturaLinha", 0, 22, 740);
        // Only the payment's x is final. PreencherFatura moves the other four columns when the
        // invoice has a number and empties them when it has none.
        const struct {
            const char* texto;
            double x;
        } colunas[] = {{"PAGAMENTO", 3}, {"NÚMERO", 180}, {"VALOR ORIGINAL", 264}, {"VALOR DESCONTO", 398},
                       {"VALOR LÍQUIDO", 522}};
        for (const auto& c : colunas) {
            report::Label* l = legenda(b, "legenda", c.x, 13, QString::fromUtf8(c.texto));
            // The x of 3 doubles as the mark of the payment column: it indents the value by 4 here
            // and chooses valorInteiro below. Moving that column means changing both tests.
            report::Label* v = campo(b, "valor", c.x + (c.x == 3 ? 4 : 0), 30, 120, 11, 9);
            // The payment's kind is text; the invoice's number and amounts are not broken.
            if (c.x == 3)
                valorInteiro(v, 6);
            else
                numeroInteiro(v, 6);
            // Cell 0 is the payment, cells 1 to 4 are the number and the three amounts;
            // PreencherFatura counts on this order.
            q.celulas.push_back({l, v, 0});
        }
    }

    // Instalments.
    {
        report::Band* b = rlbFatura;
        tituloFaixa(b, "RLLabelDuplicatas", 1, QStringLiteral("DUPLICATAS"));
        // The height of 236 is provisional: PreencherDuplicatas fits the box and its three
        // dividers to the rows in use.
        rliFatura = retangulo(b, "rliFatura", 0, 12, 740, 236);
        faixaCinza(b, "rliFaturaCinza", 1, 13, 737, 10);
        linhaH(b, "rliFaturaTitulos", 0, 23, 740);
        rliFatura1 = linhaV(b, "rliFatura1", 185, 12, 236);
        rliFatura2 = linhaV(b, "rliFatura2", 370, 12, 236);
        rliFatura3 = linhaV(b, "rliFatura3", 555, 12, 236);
        // A value wrapped past the smallest font goes down, and the box grows under it.
        b->setAutoStretch(true);
        for (report::Shape* s : {rliFatura, rliFatura1, rliFatura2, rliFatura3})
            s->setAnchor(report::Anchor::StretchWithBand);
        for (int c = 0; c < 4; ++c) {
            // Each block is 185 wide; in the first one the amount ends at 183, two pixels before
            // the divider at 185. The offsets match those of the value labels below, which keeps
            // the captions over their columns.
            const double x = 3 + 185 * c;
            campo(b, "legendaNum", x, 14, 66, 8, 7, false, TextAlign::Left, papelLegenda, QStringLiteral("Nº DUPLICATA"));
            campo(b, "legendaVenc", x + 67, 14, 53, 8, 7, false, TextAlign::Right, papelLegenda, QStringLiteral("VENC."));
            campo(b, "legendaValor", x + 122, 14, 58, 8, 7, false, TextAlign::Right, papelLegenda, QStringLiteral("VALOR"));
        }
        // Sixty instalments fill 15 rows from left to right. For k = 6 the row and the column are
        // both 1, so x = 3 + 185 = 188 and y = 26 + 13 = 39.
        for (int k = 1; k <= 60; ++k) {
            const int linha = (k - 1) / 4;
            const double x = 3 + 185 * ((k - 1) % 4);
            const double y = 26 + 13 * linha;
            // The three lists grow in step: instalment k is at index k - 1 in each of them.
            rllFatNum.push_back(campo(b, "rllFatNum", x, y, 66, 10, 9, false, TextAlign::Left, papelNenhum,
                                      QStringLiteral("Nº DUPLICATA")));
            rllFatData.push_back(campo(b, "rllFatData", x + 67, y, 53, 10, 9, false, TextAlign::Right));
            rllFatValor.push_back(campo(b, "rllFatValor", x + 122, y, 58, 10, 9, false, TextAlign::Right));
            for (report::Label* v : {rllFatNum.back(), rllFatData.back(), rllFatValor.back()})
                numeroInteiro(v);
        }
    }

    // Tax calculation.
    {
        report::Band* b = rlbImposto;
        TQuadro& q = qImposto;
        q.titulo = tituloFaixa(b, "RLLabelImposto", 1, QStringLiteral("CÁLCULO DO IMPOSTO"));
        const double colunaTotais = inicioColunaImposto[ColunasImposto - 1];
        // Placed in the last column, at x 649 with a width of 89. AjustarAlturaLinhas moves it
        // into the second row, where V. TOTAL DA NOTA stands.
        rliTotalNotaFundo = faixaCinza(b, "rliTotalNotaFundo", colunaTotais + 1, 42, 740 - colunaTotais - 3, 29);
        q.caixa = retangulo(b, "rliImposto", 0, 11, 740, 61);
        q.separadores = {linhaH(b, "rliImposto1", 0, 0, 740)};
        // Starting at 1 skips the left border and gives eight dividers; PrimeiroDivisorReforma
        // depends on that number.
        for (int k = 1; k < ColunasImposto; ++k)
            divisor(b, q, inicioColunaImposto[k], 0, 2);
        for (int linha = 0; linha < 2; ++linha)
            for (int k = 0; k < ColunasImposto; ++k)
                celulaNumerica(b, q, linha, inicioColunaImposto[k], inicioColunaImposto[k + 1],
                               QString::fromUtf8(camposImposto[linha][k].legenda));
        // Row 3: the reform's totals, placed across the row by PreencherImposto.
        q.separadores.push_back(linhaH(b, "rliImposto2", 0, 0, 740));
        // At most four cells share the third row, so three dividers are enough. Their x is set
        // when they are shown.
        for (int k = 0; k < 3; ++k)
            divisor(b, q, 0, 2, 1);
        // These become cells 18 to 21. PreencherImpostoReforma addresses them as offsets 0 to 3,
        // so IBS, CBS, IS and the total must stay in this order.
        celula(b, q, 2, 0, QStringLiteral("V. TOTAL IBS"), 0, 0, TextAlign::Right);
        celula(b, q, 2, 0, QStringLiteral("V. TOTAL CBS"), 0, 0, TextAlign::Right);
        celula(b, q, 2, 0, QStringLiteral("V. TOTAL IS"), 0, 0, TextAlign::Right);
        celula(b, q, 2, 0, QStringLiteral("V. TOTAL NF (COM IBS/CBS/IS)"), 0, 0, TextAlign::Right);
        for (std::size_t i = PrimeiraCelulaReforma; i < q.celulas.size(); ++i)
            numeroInteiro(q.celulas[i].valor);
    }

    // Carrier and volumes.
    {
        report::Band* b = rlbTransp;
        TQuadro& q = qTransporte;
        q.titulo = tituloFaixa(b, "RLLabelTransp", 1, QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"));
        q.caixa = retangulo(b, "rliTransp", 0, 11, 740, 91);
        q.separadores = {linhaH(b, "rliTransp1", 0, 0, 740), linhaH(b, "rliTransp2", 0, 0, 740)};
        for (double x : {316.0, 424.0, 501.0})
            divisor(b, q, x, 0, 1);
        divisor(b, q, 581, 0, 2);
        divisor(b, q, 614, 0, 0);
        divisor(b, q, 380, 1, 1);
        // Like the divider at 614, these are given 0 rows, which is what AjustarAlturaLinhas looks
        // for when it anchors dividers to the growing box.
        for (double x : {91.0, 226.0, 356.0, 487.0})
            divisor(b, q, x, 2, 0);
        celula(b, q, 0, 3, QStringLiteral("RAZÃO SOCIAL"), 7, 306);
        celula(b, q, 0, 319, QStringLiteral("FRETE POR CONTA"), 323, 98);
        celula(b, q, 0, 427, QStringLiteral("CÓDIGO ANTT"), 431, 66);
        celula(b, q, 0, 504, QStringLiteral("PLACA DO VEÍCULO"), 508, 70);
        // The UF values may reach the cell's right line: the narrower left-aligned value box of
        // the header fields would clip two wide letters ("MG").
        celula(b, q, 0, 584, QStringLiteral("UF"), 588, 25 + 10);
        celula(b, q, 0, 618, QStringLiteral("CNPJ / CPF"), 615, 124, TextAlign::Center);
        celula(b, q, 1, 3, QStringLiteral("ENDEREÇO"), 7, 370);
        celula(b, q, 1, 383, QStringLiteral("MUNICÍPIO"), 387, 192);
        celula(b, q, 1, 584, QStringLiteral("UF"), 588, 25 + 10);
        celula(b, q, 1, 618, QStringLiteral("INSCRIÇÃO ESTADUAL"), 621, 116);
        celula(b, q, 2, 3, QStringLiteral("QUANTIDADE"), 7, 79, TextAlign::Right);
        celula(b, q, 2, 94, QStringLiteral("ESPÉCIE"), 98, 124);
        celula(b, q, 2, 229, QStringLiteral("MARCA"), 233, 120);
        celula(b, q, 2, 359, QStringLiteral("NUMERAÇÃO"), 363, 118);
        celula(b, q, 2, 490, QStringLiteral("PESO BRUTO"), 495, 114, TextAlign::Right);
        celula(b, q, 2, 618, QStringLiteral("PESO LÍQUIDO"), 620, 114, TextAlign::Right);
        // Quantity, gross weight and net weight: the first two rows hold cells 0 to 9, so the
        // volumes row starts at 10.
        for (std::size_t i : {10, 14, 15})
            numeroInteiro(q.celulas[i].valor);
    }
}

// Turns the configured row height into positions for the controls. FNFe must be set by then, since
// the reform's totals decide the tax box's rows and the volumes decide the carrier box's height.
// PreencherTransporte has to come later, because it copies positions found here.
void TfrlDANFeRLRetrato::AjustarAlturaLinhas()
{
    const int R = Config.AltLinhaComun;

    // Issuer block: its two-row box under the issuer box.
    {
        // T is the fixed point: the rows run from T to T + R and on to T + 2R. Dividers are one
        // pixel taller than their row so that they reach the line below it.
        const double T = RLDraw6->top();
        RLDraw6->setHeight(2 * R + 1);
        RLDraw8->setTop(T + R);
        RLDraw9->setTop(T);
        RLDraw9->setHeight(R + 1);
        for (report::Shape* d : {RLDraw10, RLDraw11}) {
            d->setTop(T + R);
            d->setHeight(R + 1);
        }
        for (report::Label* l : {RLLabel28, rllDadosVariaveis3_Descricao})
            l->setTop(T + 1);
        for (report::Label* l : {RLLabel29, RLLabel30, RLLabel31})
            l->setTop(T + R + 1);
        for (report::Label* v : {rllNatOperacao, rllDadosVariaveis3})
            v->setTop(T + R - v->height());
        for (report::Label* v : {rllInscricaoEstadual, rllInscrEstSubst, rllCNPJ})
            v->setTop(T + 2 * R - v->height());
        // Uses the height just given to RLDraw6, so it cannot move above that call. Two pixels
        // stay free below the boxes.
        rlbEmitente->setHeight(RLDraw6->height() + rliEmitente->height() + 2);
        // A value too long for its cell wraps upwards, into the room under its caption.
        const double legenda = RLLabel28->lineHeight();
        for (report::Label* v : {rllNatOperacao, rllDadosVariaveis3})
            v->setShrinkToFit(fonteMinima, std::max(v->top() - (T + 1 + legenda), 0.5));
        for (report::Label* v : {rllInscricaoEstadual, rllInscrEstSubst, rllCNPJ})
            v->setShrinkToFit(fonteMinima, std::max(v->top() - (T + R + 1 + legenda), 0.5));
    }

    // Recipient.
    {
        TQuadro& q = qDestinatario;
        q.titulo->setTop(0);
        // The box starts one pixel below the title's line, so a title in a larger font pushes the
        // box down and makes the band taller.
        const double B = q.titulo->lineHeight() + 1;
        // The last argument drops the rows by one pixel; the box is 3R + 2 high, not 3R + 1, to
        // take that in.
        disporQuadro(q, B, R, 3, 3 * R + 2, 1);
        // The rows' own dividers stand one pixel taller than the rows they split.
        for (const TQuadro::Divisor& d : q.divisores)
            if (d.linhas == 1)
                d.linha->setHeight(R + 1);
            else
                d.linha->setHeight(3 * R + 1);
        for (const TQuadro::Celula& c : q.celulas)
            c.legenda->setTop(B + c.linha * R + 2);
        rlbDestinatario->setHeight(B + 3 * R + 2 + 2);
        abrirEspacoAcima(q);
    }

    // Invoice.
    {
        TQuadro& q = qFatura;
        // Here the box keeps the top it got in CriarQuadros; the other TQuadro boxes take theirs
        // from the title's line height.
        const double topo = q.caixa->top();
        q.caixa->setHeight(R + 1);
        // The line under the captions follows the tallest one: with the box at 12 and a caption
        // line of 8 it lies at 12 + 1 + 8 = 21.
        double linha = 0;
        for (const TQuadro::Celula& c : q.celulas) {
            c.legenda->setTop(topo + 1);
            linha = std::max(linha, topo + 1 + c.legenda->lineHeight());
        }
        rliFaturaLinha->setTop(linha);
        rliFaturaFundo->setTop(topo + 1);
        // For a line at 21 the strip is 21 - 2 - 13 = 6 pixels high; a very small caption would
        // make this negative, so it stops at 0.
        rliFaturaFundo->setHeight(std::max(0.0, linha - 2 - (topo + 1)));
        // The value rests on the row's bottom unless the row is too low: with R 20 and a height of
        // 11 it would start at 21, on the line, so it goes to 22.
        for (const TQuadro::Celula& c : q.celulas)
            c.valor->setTop(std::max(topo + R - c.valor->height(), linha + 1));
        rlbFaturaReal->setHeight(topo + q.caixa->height() + 2);
    }

    // Tax calculation.
    {
        TQuadro& q = qImposto;
        const double D = q.titulo->top() + q.titulo->lineHeight() + 1;
        // The same test as in PreencherImpostoReforma, so the box's height and the visible cells
        // agree. Rows of 20 give a box of 41 or 61 pixels.
        const int linhas = temTotaisReforma(*FNFe) ? 3 : 2;
        disporQuadro(q, D, R, linhas, linhas * R + 1, 0);
        // The strip fills the second row and ends before that row's bottom line at D + 2R.
        rliTotalNotaFundo->setTop(D + R);
        rliTotalNotaFundo->setHeight(R - 1);
        rlbImposto->setHeight(D + q.caixa->height() + 2);
        abrirEspacoAcima(q);
    }

    // Carrier: one more label row for each volume beyond the first.
    {
        TQuadro& q = qTransporte;
        const double H = q.titulo->top() + q.titulo->lineHeight() + 1;
        // Without volumes the difference is -1; max turns that into no extra lines.
        const int volumesExtras = std::max(0, FNFe->Transp.Vol.Count() - 1);
        // Three volumes add 2 * 14 = 28 pixels. The 14 is the value height used by celula, and
        // PreencherTransporte stacks further volumes by the label's height, so the two must change
        // together.
        disporQuadro(q, H, R, 3, 3 * R + 1 + 14 * volumesExtras, 0);
        for (const TQuadro::Celula& c : q.celulas)
            if (c.linha == 2)
                c.valor->setTop(H + 3 * R - c.valor->height());
        rlbTransp->setHeight(H + q.caixa->height() + 2);
        // Has to run before the last loop of this block, which replaces the setting of the volumes
        // row with one that names no room above.
        abrirEspacoAcima(q);
        // The volumes row is the box's last: a value wrapped past the smallest font goes down
        // and the box grows under it rather than covering the captions.
        rlbTransp->setAutoStretch(true);
        q.caixa->setAnchor(report::Anchor::StretchWithBand);
        for (const TQuadro::Divisor& d : q.divisores)
            if (d.linhas == 0)
                d.linha->setAnchor(report::Anchor::StretchWithBand);
        for (const TQuadro::Celula& c : q.celulas)
            if (c.linha == 2)
                c.valor->setShrinkToFit(fonteMinima);
    }
}

void TfrlDANFeRLRetrato::PreencherDestinatario()
{
    const TDest& d = FNFe->Dest;
    const TenderDest& e = d.EnderDest;
    auto& c = qDestinatario.celulas;
    c[0].valor->setCaption(d.xNome);
    // A foreign identification takes precedence over the CNPJ or CPF and is printed without a
    // mask.
    c[1].valor->setCaption(!d.idEstrangeiro.isEmpty() ? d.idEstrangeiro : MascararCNPJCPF(d.CNPJCPF));
    QString endereco = e.xLgr;
    // Only a number of exactly 0 is left out. RUA A with number 10 and complement SALA 2 reads
    // "RUA A, 10 SALA 2".
    if (e.nro != QLatin1String("0"))
        endereco += QStringLiteral(", ") + e.nro;
    if (!e.xCpl.isEmpty())
        endereco += QLatin1Char(' ') + e.xCpl;
    c[3].valor->setCaption(endereco);
    c[4].valor->setCaption(e.xBairro);
    c[5].valor->setCaption(MascararCEP(e.CEP));
    c[7].valor->setCaption(e.xMun);
    c[8].valor->setCaption(MascararTelefone(e.fone));
    c[9].valor->setCaption(e.UF);
    c[10].valor->setCaption(d.IE);
}

namespace {

// Serves delivery and pick-up alike. These boxes have a single address field, so district, town
// and state are joined in: "RUA A, 10 - SALA 2 - CENTRO - SANTOS-SP".
QString enderecoDoLocal(const TLocal& l)
{
    QString t = l.xLgr;
    if (l.nro != QLatin1String("0"))
        t += QStringLiteral(", ") + l.nro;
    if (!l.xCpl.isEmpty())
        t += QStringLiteral(" - ") + l.xCpl;
    return t + QStringLiteral(" - ") + l.xBairro + QStringLiteral(" - ") + l.xMun + QLatin1Char('-') + l.UF;
}

} // namespace

void TfrlDANFeRLRetrato::PreencherEntrega()
{
    const TEntrega& l = FNFe->Entrega;
    // The street decides whether there is a place to show: with an empty xLgr the band is hidden
    // and its labels are left untouched, even if other fields are filled.
    rlbEntrega->setVisible(!l.xLgr.isEmpty());
    if (!rlbEntrega->isVisible())
        return;
    rllEntregaCNPJ->setCaption(MascararCNPJCPF(l.CNPJCPF));
    rllEntregaEndereco->setCaption(enderecoDoLocal(l));
}

void TfrlDANFeRLRetrato::PreencherRetirada()
{
    const TRetirada& l = FNFe->Retirada;
    rlbRetirada->setVisible(!l.xLgr.isEmpty());
    if (!rlbRetirada->isVisible())
        return;
    rllRetiradaCNPJ->setCaption(MascararCNPJCPF(l.CNPJCPF));
    rllRetiradaEndereco->setCaption(enderecoDoLocal(l));
}

void TfrlDANFeRLRetrato::PreencherFatura()
{
    const TFat& fat = FNFe->Cobr.Fat;
    auto& c = qFatura.celulas;
    // The setting decides first; the ipOutras case narrows it further, so this has to come before
    // the switch.
    rlbFaturaReal->setVisible(Config.ExibeCampoFatura);
    switch (FNFe->Ide.indPag) {
    case ipVista:
        c[0].valor->setCaption(QStringLiteral("PAGAMENTO À VISTA"));
        break;
    case ipPrazo:
        c[0].valor->setCaption(QStringLiteral("PAGAMENTO À PRAZO"));
        break;
    case ipOutras:
        c[0].valor->setCaption(QStringLiteral("OUTROS"));
        // With neither a definite kind of payment nor an invoice number the box would say nothing
        // but OUTROS, so it is hidden.
        rlbFaturaReal->setVisible(!fat.nFat.isEmpty() && Config.ExibeCampoFatura);
        break;
    }
    if (!fat.nFat.isEmpty()) {
        // Final left edges of the number, original value, discount and net value, replacing those
        // of CriarQuadros.
        const double xs[] = {264, 439, 541, 652};
        const QString valores[] = {fat.nFat, TextoDinheiro(fat.vOrig), TextoDinheiro(fat.vDesc), TextoDinheiro(fat.vLiq)};
        for (int i = 0; i < 4; ++i) {
            report::Label* l = c[i + 1].legenda;
            report::Label* v = c[i + 1].valor;
            l->setLeft(xs[i]);
            // The number sits centred under its caption, the amounts end where their captions end.
            v->setLeft(xs[i]);
            // Value and caption share their left edge and width, which is what makes both
            // alignments work; the caption's text and font must therefore be final before this.
            v->setWidth(l->textWidth());
            v->setAlignment(i == 0 ? TextAlign::Center : TextAlign::Right);
            v->setCaption(valores[i]);
        }
    } else {
        // Without a number the captions go as well, leaving the payment alone in the box.
        for (int i = 1; i <= 4; ++i) {
            c[i].legenda->setCaption(QString());
            c[i].valor->setCaption(QString());
        }
    }
}

void TfrlDANFeRLRetrato::PreencherDuplicatas()
{
    const TDupCollection& dup = FNFe->Cobr.Dup;
    rlbFatura->setVisible(dup.Count() > 0);
    if (dup.Count() == 0)
        return;
    // Bounded by the 60 sets of labels made in CriarQuadros; items from the 61st on are not
    // printed.
    const int n = std::min(dup.Count(), 60);
    // The unused cells stay out of the layout: the band grows only under a wrapped value.
    for (int k = 0; k < 60; ++k) {
        for (report::Label* l : {rllFatNum[k], rllFatData[k], rllFatValor[k]}) {
            l->setCaption(QString());
            l->setVisible(k < n);
        }
    }
    for (int k = 0; k < n; ++k) {
        const TDupCollectionItem& d = dup.Items(k);
        rllFatNum[k]->setCaption(d.nDup);
        rllFatData[k]->setCaption(TextoData(d.dVenc));
        rllFatValor[k]->setCaption(TextoDinheiro(d.vDup));
    }
    // Rows beyond the first, where a full last row must not count as the start of another: n = 4
    // gives 1 - 1 = 0, n = 5 and n = 8 give 1, n = 9 gives 2.
    const int extras = n / 4 - (n % 4 == 0 ? 1 : 0);
    // One row needs 27 pixels and each further one the row spacing of 13, so nine instalments give
    // 2 * 13 + 27 = 53.
    const int h = extras * 13 + 27;
    for (report::Shape* s : {rliFatura, rliFatura1, rliFatura2, rliFatura3})
        s->setHeight(h);
    // The 17 covers the 12 pixels above the box and 5 below it: a band of 70 for nine instalments.
    rlbFatura->setHeight(h + 17);
}

void TfrlDANFeRLRetrato::PreencherImposto()
{
    const TICMSTot& t = FNFe->Total.ICMSTot;
    auto& c = qImposto.celulas;
    // Uses the index formula of the creation order; `t.*` reads the total that the table entry
    // points to.
    for (int linha = 0; linha < 2; ++linha)
        for (int k = 0; k < ColunasImposto; ++k)
            c[linha * ColunasImposto + k].valor->setCaption(TextoDinheiro(t.*camposImposto[linha][k].valor));
    PreencherImpostoReforma();
}

// Shares out the third row's width; its vertical places come from disporQuadro. The row's parts
// are hidden first, then mostrar brings back those the invoice uses.
void TfrlDANFeRLRetrato::PreencherImpostoReforma()
{
    auto& c = qImposto.celulas;
    auto& d = qImposto.divisores;
    const bool reforma = temTotaisReforma(*FNFe);
    // Index 1 is the line between the second and third rows.
    qImposto.separadores[1]->setVisible(reforma);
    for (std::size_t i = PrimeiroDivisorReforma; i < d.size(); ++i)
        d[i].linha->setVisible(false);
    for (std::size_t i = PrimeiraCelulaReforma; i < c.size(); ++i) {
        c[i].legenda->setVisible(false);
        c[i].valor->setVisible(false);
    }
    if (!reforma)
        return;

    const TTotal& t = FNFe->Total;
    const auto& ibscbs = t.IBSCBSTot;
    struct Valor {
        // An offset from PrimeiraCelulaReforma, not an index into celulas.
        std::size_t celula;
        Currency valor;
    };
    // IBS, CBS and IS share the row up to the invoice total's column, which the total with the
    // taxes takes; without that total they share the whole row.
    std::vector<Valor> esquerda = {{0, ibscbs && ibscbs->gIBS ? ibscbs->gIBS->vIBS : Currency()},
                                   {1, ibscbs && ibscbs->gCBS ? ibscbs->gCBS->vCBS : Currency()}};
    // IBS and CBS are shown even as zero when their groups are absent, but IS takes a share only
    // when the invoice has its totals.
    if (t.ISTot)
        esquerda.push_back({2, t.ISTot->vIS});
    // 573 is also where the total's own share starts in the last call below; the two must stay
    // equal.
    const double fimEsquerda = t.vNFTot ? 573 : 740;
    // Moves on through the three dividers as shares need them, so no divider belongs to a certain
    // tax.
    std::size_t divisorLivre = PrimeiroDivisorReforma;
    auto mostrar = [&](const Valor& v, double de, double ate) {
        const TQuadro::Celula& k = c[PrimeiraCelulaReforma + v.celula];
        k.legenda->setVisible(true);
        k.valor->setVisible(true);
        k.legenda->setLeft(de + 3);
        k.valor->setLeft(de + 7);
        k.valor->setWidth(ate - de - 10);
        k.valor->setCaption(TextoDinheiro(v.valor));
        // The first share starts at the box's left border and needs no divider.
        if (de > 0) {
            d[divisorLivre].linha->setLeft(de);
            d[divisorLivre++].linha->setVisible(true);
        }
    };
    // With IS and the total, 573 / 3 = 191 puts the borders at 0, 191, 382 and 573. Without IS the
    // width is 286.5, and floor gives 0, 286 and 573.
    const double largura = fimEsquerda / static_cast<double>(esquerda.size());
    // A share's end is computed just like the next one's start, so rounding leaves neither gap nor
    // overlap.
    for (std::size_t i = 0; i < esquerda.size(); ++i)
        mostrar(esquerda[i], std::floor(i * largura), std::floor((i + 1) * largura));
    if (t.vNFTot)
        mostrar({3, *t.vNFTot}, 573, 740);
}

void TfrlDANFeRLRetrato::PreencherTransporte()
{
    const TTransp& tr = FNFe->Transp;
    auto& c = qTransporte.celulas;
    c[0].valor->setCaption(tr.Transporta.xNome);
    c[1].valor->setCaption(TextoMembro(tr.modFrete));
    c[2].valor->setCaption(tr.veicTransp.RNTC);
    c[3].valor->setCaption(tr.veicTransp.placa);
    c[4].valor->setCaption(tr.veicTransp.UF);
    c[5].valor->setCaption(MascararCNPJCPF(tr.Transporta.CNPJCPF));
    c[6].valor->setCaption(tr.Transporta.xEnder);
    c[7].valor->setCaption(tr.Transporta.xMun);
    c[8].valor->setCaption(tr.Transporta.UF);
    c[9].valor->setCaption(tr.Transporta.IE);

    // campos holds the six labels of one volume in column order, from quantity to net weight, for
    // the first volume's cells and for the added labels alike.
    auto preencherVolume = [](report::Label* const* campos, const TVolCollectionItem& v) {
        // Three decimals with grouping: the mask is ",0.000", and 1234.5 prints as 1.234,500.
        const QString peso3 = MontarMascaraDecimais(3, true);
        // A quantity of zero prints as blank, and so do the weights below.
        campos[0]->setCaption(v.qVol > 0 ? QString::number(v.qVol) : QString());
        campos[1]->setCaption(v.esp);
        campos[2]->setCaption(v.marca);
        campos[3]->setCaption(v.nVol);
        campos[4]->setCaption(v.pesoB > Currency() ? FormatarNumeroBR(peso3, v.pesoB.toDouble()) : QString());
        campos[5]->setCaption(v.pesoL > Currency() ? FormatarNumeroBR(peso3, v.pesoL.toDouble()) : QString());
    };
    report::Label* primeiros[6];
    // Cleared before the count is tested, so that an invoice without volumes shows an empty row.
    for (int i = 0; i < 6; ++i) {
        primeiros[i] = c[10 + i].valor;
        primeiros[i]->setCaption(QString());
    }
    if (tr.Vol.Count() == 0)
        return;
    preencherVolume(primeiros, tr.Vol.Items(0));
    // Further volumes get new labels patterned on the first one's. They are not entered in
    // qTransporte.celulas, so a later AjustarAlturaLinhas would not move them.
    for (int i = 1; i < tr.Vol.Count(); ++i) {
        report::Label* novos[6];
        for (int k = 0; k < 6; ++k) {
            const report::Label* p = primeiros[k];
            auto* l = rlbTransp->add<report::Label>(p->name() + QString::number(i));
            l->setAlignment(p->alignment());
            l->setAutoSize(p->autoSize());
            l->setFont(p->font());
            l->setTag(p->tag());
            l->setShrinkToFit(p->shrinkFloorPx(), p->roomAbove());
            l->setCondenseTo(p->condenseTo(), p->fitMargin());
            l->setElide(p->elide());
            // Volume i sits i label heights below the first: at 14 pixels the third volume, i = 2,
            // is 28 lower, which is the room AjustarAlturaLinhas added to the box.
            l->setBounds(p->left(), p->top() + i * p->height(), p->width(), p->height());
            novos[k] = l;
        }
        preencherVolume(novos, tr.Vol.Items(i));
    }
}
