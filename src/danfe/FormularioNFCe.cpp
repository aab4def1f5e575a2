/*
 * Builds the printed NFC-e, either on a paper roll or on A4, from the document in FNFe. When the
 * report is about to print, montar() first fixes the page, the scale and the usable width, which
 * the band helpers rely on, and then adds the issuer and notices, the items, the totals and the
 * consultation part in that order. Title bands hold what comes before the items and summary bands
 * what follows them. Item rows are filled during printing: the data callback chooses the current
 * item and the row's band reads it.
 */
#include "danfe/FormularioNFCe.h"

#include "danfe/DanfeControles.h"
#include "danfe/FormatacaoDANFE.h"
#include "danfe/NFeDANFeRLClass.h"
#include "nfe/NFe.h"
#include "nfe/SituacaoNFe.h"
#include "report/CodigoQR.h"

using namespace danfe_ui;
using report::BandKind;
using report::TextAlign;

namespace {

// Design sizes on the receipt; A4 prints them larger by escala_.
constexpr double FonteTexto = 9;
constexpr double FonteTitulo = 10;
constexpr double MargemBobinaMm = 3;
// Side of the QR code with its quiet zone: 35 mm on the receipt (modules of half a millimetre
// or more for the usual texts), more on A4.
constexpr double LadoQRBobinaMm = 35;
constexpr double LadoQRA4Mm = 45;

QString moeda(Currency valor) { return TextoDinheiro(valor); }

} // namespace

// Only the hook is set here. montar() reads FNFe and Config when the report is prepared, so both
// must be in place by then.
FormularioNFCe::FormularioNFCe(TNFeDANFeRL* AOwner)
    : TfrlDANFeRL(AOwner)
{
    RLNFe.setBeforePrint([this](report::Report&) { montar(); });
}

FormularioNFCe::~FormularioNFCe() = default;

// The counter gives each band its own name ("faixa1", "faixa2" and so on) and doubles as the mark
// montar() uses to see that the page is already built.
report::Band* FormularioNFCe::faixa(BandKind tipo, double altura)
{
    return RLNFe.addBand(tipo, QStringLiteral("faixa%1").arg(++faixas_), altura);
}

// Adds one paragraph that grows with its text. The font size is a design size and is multiplied by
// escala_ here, so callers must not scale it themselves; the space above is used as given, on A4
// too.
report::Memo* FormularioNFCe::paragrafo(BandKind tipo, const QString& texto, double px, bool negrito,
                                        TextAlign alinhamento, double espacoAcima)
{
    report::Band* b = faixa(tipo, 0);
    b->setAutoStretch(true);
    auto* m = memo(b, "texto", 0, espacoAcima, largura_, 0, px * escala_, negrito);
    // The starting height is one line, which can be asked for only after the memo has its font.
    // The band gets the same line plus the space above it.
    m->setHeight(m->lineHeight());
    m->setAutoStretch(true);
    m->setAlignment(alinhamento);
    definirTexto(m, texto);
    b->setHeight(espacoAcima + m->lineHeight());
    return m;
}

// Adds a caption and its amount side by side, at 64% and 36% of the width: 192 and 108 for a width
// of 300. The amount stays level with the caption's first line when the caption wraps.
void FormularioNFCe::linhaValor(BandKind tipo, const QString& legenda, const QString& valor, bool negrito)
{
    const double px = FonteTexto * escala_;
    report::Band* b = faixa(tipo, 0);
    b->setAutoStretch(true);
    // A long caption (a payment form's name) wraps beside its value instead of running under it.
    auto* esquerda = memo(b, "legenda", 0, 0, largura_ * 0.64, 0, px, negrito);
    const double lh = esquerda->lineHeight();
    esquerda->setHeight(lh);
    esquerda->setAutoStretch(true);
    definirTexto(esquerda, legenda);
    auto* direita = campo(b, "valor", largura_ * 0.64, 0, largura_ * 0.36, lh, px, negrito, TextAlign::Right, papelNenhum, valor);
    numeroInteiro(direita);
    b->setHeight(lh);
}

// The dotted line sits 3 down in a band of 7, which leaves space on both sides of it; on A4 these
// become 3.9 and 9.1.
void FormularioNFCe::separador(BandKind tipo)
{
    report::Band* b = faixa(tipo, 7 * escala_);
    report::Shape* s = linhaH(b, "linha", 0, 3 * escala_, largura_);
    s->setPenStyle(report::PenStyle::Dot);
}

// Because the page is built once, changes made to Config or to the document's header and totals
// after the first preparation do not reach the bands already built.
void FormularioNFCe::montar()
{
    // The bands are built once: a second preparation reuses them.
    if (faixas_ > 0)
        return;
    const TNFe& nfe = *FNFe;
    const bool a4 = Config.NFCeEmA4;
    if (a4) {
        RLNFe.setPageSize({report::kA4WidthPx, report::kA4HeightPx});
        RLNFe.setMarginsMm(Config.MargemSuperior * 10, Config.MargemInferior * 10, Config.MargemEsquerda * 10,
                           Config.MargemDireita * 10);
        RLNFe.setAlturaPeloConteudo(false);
        // Text of 9 prints at 11.7 on A4, and headings of 10 at 13.
        escala_ = 1.3;
    } else {
        RLNFe.setPageSize({report::mmToPx(LarguraBobinaMm), report::mmToPx(ComprimentoMaximoMm)});
        RLNFe.setMarginsMm(MargemBobinaMm, MargemBobinaMm, MargemBobinaMm, MargemBobinaMm);
        // A receipt is cut where its content ends.
        RLNFe.setAlturaPeloConteudo(true);
        escala_ = 1;
    }
    // Read only after the page size and margins are set; every helper called from here on takes
    // its width from this value.
    largura_ = RLNFe.printableArea().width();

    // Issuer.
    const TEmit& emitente = nfe.Emit;
    paragrafo(BandKind::Title, Config.ManterNomeImpresso(emitente.xNome, emitente.xFant), FonteTitulo, true, TextAlign::Center);
    QString documentos = QStringLiteral("CNPJ: ") + MascararCNPJCPF(emitente.CNPJCPF);
    if (!emitente.IE.trimmed().isEmpty())
        documentos += QStringLiteral("  IE: ") + emitente.IE.trimmed();
    paragrafo(BandKind::Title, documentos, FonteTexto, false, TextAlign::Center);
    const TEndereco& end = emitente.EnderEmit;
    // Each optional part brings its own separator, so a missing one leaves no stray comma or dash:
    // without a complement the text reads like "Rua A, 10 - Centro - Recife - PE". Town and state
    // are added without a test, and a CEP of 0 counts as absent.
    QString endereco = end.xLgr.trimmed();
    if (!end.nro.trimmed().isEmpty())
        endereco += QStringLiteral(", ") + end.nro.trimmed();
    if (!end.xCpl.trimmed().isEmpty())
        endereco += QLatin1Char(' ') + end.xCpl.trimmed();
    if (!end.xBairro.trimmed().isEmpty())
        endereco += QStringLiteral(" - ") + end.xBairro.trimmed();
    endereco += QStringLiteral(" - ") + end.xMun.trimmed() + QStringLiteral(" - ") + end.UF.trimmed();
    if (end.CEP > 0)
        endereco += QStringLiteral(" - CEP: ") + MascararCEP(end.CEP);
    if (!end.fone.trimmed().isEmpty())
        endereco += QStringLiteral(" - Fone: ") + MascararTelefone(end.fone);
    paragrafo(BandKind::Title, endereco, FonteTexto, false, TextAlign::Center);
    separador(BandKind::Title);

    // Title and the notices that change what the paper is worth.
    paragrafo(BandKind::Title, QStringLiteral("DANFE NFC-e - Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"),
              FonteTitulo, true, TextAlign::Center);
    // The three notices are tested separately, so a cancelled document issued offline in the test
    // environment shows them all.
    if (Cancelada())
        paragrafo(BandKind::Title, QStringLiteral("NFC-e CANCELADA"), FonteTitulo + 2, true, TextAlign::Center, 3);
    if (nfe.Ide.tpEmis == teOffLine)
        paragrafo(BandKind::Title, QStringLiteral("EMITIDA EM CONTINGÊNCIA"), FonteTitulo + 2, true, TextAlign::Center, 3);
    if (nfe.Ide.tpAmb == taHomologacao)
        paragrafo(BandKind::Title, QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), FonteTitulo, true,
                  TextAlign::Center, 3);
    separador(BandKind::Title);

    // These calls come last because they need the width and scale set above, and their order is
    // the order of the blocks on paper.
    montarItens();
    montarTotais();
    montarConsulta();
}

// Adds the column headings and a detail whose rows take two lines: code and description above,
// amounts below. The headings and the rows share the same column positions, so a column must be
// moved through the constants below.
void FormularioNFCe::montarItens()
{
    const double px = FonteTexto * escala_;
    // Columns of the second line of an item: quantity, unit, unit value, total.
    const double w = largura_;
    // For a width of 300 the columns run from 90 to 150, 156 to 186, 186 to 240 and 243 to 300.
    // Unit and unit value touch, and the last column ends at the right edge.
    const double xQtd = w * 0.30, wQtd = w * 0.20;
    const double xUn = w * 0.52, wUn = w * 0.10;
    const double xUnit = w * 0.62, wUnit = w * 0.18;
    const double xTotal = w * 0.81, wTotal = w * 0.19;

    report::Band* titulos = faixa(BandKind::Title, 0);
    // Created with height 0 just to learn the line height of this font, which then places the
    // second line and sizes the row band.
    auto* t1 = campo(titulos, "tCodigo", 0, 0, w, 0, px, true, TextAlign::Left, papelNenhum,
                     QStringLiteral("CÓDIGO  DESCRIÇÃO"));
    const double lh = t1->lineHeight();
    t1->setHeight(lh);
    campo(titulos, "tQtd", xQtd, lh, wQtd, lh, px, true, TextAlign::Right, papelNenhum, QStringLiteral("QTDE."));
    campo(titulos, "tUn", xUn, lh, wUn, lh, px, true, TextAlign::Left, papelNenhum, QStringLiteral(" UN"));
    campo(titulos, "tUnit", xUnit, lh, wUnit, lh, px, true, TextAlign::Right, papelNenhum, QStringLiteral("VL. UNIT."));
    campo(titulos, "tTotal", xTotal, lh, wTotal, lh, px, true, TextAlign::Right, papelNenhum, QStringLiteral("VL. TOTAL"));
    titulos->setHeight(2 * lh + 2);

    report::SubDetail* itens = RLNFe.addSubDetail(QStringLiteral("itens"));
    const int quantos = FNFe->Det.Count();
    // Records count from 1 and the list from 0. With three items, records 1 to 3 select 0 to 2 and
    // record 4 ends the detail; with no items the first record ends it. The count is taken when
    // the page is built.
    itens->setDataRecord([this, quantos](int registro, bool& fim) {
        fim = registro > quantos;
        if (!fim)
            itemAtual_ = registro - 1;
    });
    report::Band* linha = itens->addBand(QStringLiteral("item"), 2 * lh + 1);
    linha->setAutoStretch(true);
    auto* descricao = memo(linha, "descricao", 0, 0, w, lh, px);
    descricao->setAutoStretch(true);
    auto* qtd = campo(linha, "qtd", xQtd, lh, wQtd, lh, px, false, TextAlign::Right);
    auto* un = campo(linha, "un", xUn, lh, wUn, lh, px, false, TextAlign::Left);
    auto* unit = campo(linha, "unit", xUnit, lh, wUnit, lh, px, false, TextAlign::Right);
    auto* total = campo(linha, "total", xTotal, lh, wTotal, lh, px, false, TextAlign::Right);
    // The amounts start on the second line, so they have to move down when a long description
    // makes the row taller; otherwise the description would run over them.
    for (report::Label* l : {qtd, unit, total}) {
        numeroInteiro(l);
        l->setAnchor(report::Anchor::MoveWithBand);
    }
    valorInteiro(un);
    un->setAnchor(report::Anchor::MoveWithBand);
    // Runs for each row, after the data callback has set itemAtual_. The control pointers are
    // captured by value because these local variables are gone by the time the rows print; a
    // capture by reference would dangle.
    linha->setBeforePrint([=, this](report::BandEvent&) {
        const TProd& p = FNFe->Det.Items(itemAtual_).Prod;
        definirTexto(descricao, Config.ManterCodigo(p.cEAN, p.cProd) + QStringLiteral("  ") + p.xProd);
        qtd->setCaption(Config.FormatQuantidade(p.qCom.toDouble()));
        // The leading space, matched in the heading, keeps the unit apart from the right-aligned
        // quantity before it.
        un->setCaption(QLatin1Char(' ') + p.uCom.trimmed());
        unit->setCaption(Config.FormatValorUnitario(p.vUnCom));
        total->setCaption(moeda(p.vProd));
    });
}

// Adds the totals and payments after the items. Discount, surcharge and change lines appear only
// when above zero, while the item count, goods total and amount payable are printed even when
// zero.
void FormularioNFCe::montarTotais()
{
    const TNFe& nfe = *FNFe;
    const TICMSTot& t = nfe.Total.ICMSTot;
    separador(BandKind::Summary);
    // Counts the lines of the document, not the units sold: one item with a quantity of 12 adds 1.
    linhaValor(BandKind::Summary, QStringLiteral("QTD. TOTAL DE ITENS"), QString::number(nfe.Det.Count()));
    linhaValor(BandKind::Summary, QStringLiteral("VALOR TOTAL R$"), moeda(t.vProd));
    if (t.vDesc > Currency())
        linhaValor(BandKind::Summary, QStringLiteral("DESCONTOS R$"), moeda(t.vDesc));
    // Freight, insurance and other charges are shown as one sum: 5,00, 2,00 and 0,50 print as a
    // single "7,50".
    const Currency acrescimos = t.vFrete + t.vSeg + t.vOutro;
    if (acrescimos > Currency())
        linhaValor(BandKind::Summary, QStringLiteral("ACRÉSCIMOS R$"), moeda(acrescimos));
    // Taken from the document's own total, not worked out from the lines printed above.
    linhaValor(BandKind::Summary, QStringLiteral("VALOR A PAGAR R$"), moeda(t.vNF), true);

    if (nfe.pag.Count() > 0) {
        linhaValor(BandKind::Summary, QStringLiteral("FORMA DE PAGAMENTO"), QStringLiteral("VALOR PAGO R$"), true);
        // One line for each payment entry, with no merging: two payments of the same form print as
        // two lines.
        for (int i = 0; i < nfe.pag.Count(); ++i) {
            const TpagCollectionItem& p = nfe.pag.Items(i);
            linhaValor(BandKind::Summary, TextoMembro(p.tPag), moeda(p.vPag));
        }
        if (nfe.pag.vTroco > Currency())
            linhaValor(BandKind::Summary, QStringLiteral("TROCO R$"), moeda(nfe.pag.vTroco));
    }
    separador(BandKind::Summary);
}

// Adds the closing part: how to look the document up, the consumer, the authorization, the QR code
// and the issuer's notes. Wherever the consumer, protocol or QR code is lacking, a sentence says
// so instead of leaving a blank.
void FormularioNFCe::montarConsulta()
{
    const TNFe& nfe = *FNFe;
    paragrafo(BandKind::Summary, QStringLiteral("Consulte pela Chave de Acesso em"), FonteTexto, true, TextAlign::Center);
    if (!nfe.infNFeSupl.urlChave.trimmed().isEmpty())
        paragrafo(BandKind::Summary, nfe.infNFeSupl.urlChave.trimmed(), FonteTexto, false, TextAlign::Center);
    paragrafo(BandKind::Summary, AgruparChave(ChaveDoDocumento(nfe)), FonteTexto, true, TextAlign::Center, 2);
    separador(BandKind::Summary);

    // Consumer.
    const TDest& dest = nfe.Dest;
    QString consumidor;
    if (!dest.CNPJCPF.trimmed().isEmpty()) {
        const QString digitos = dest.CNPJCPF.trimmed();
        // Length alone picks the caption, since a CNPJ may hold letters: 11 characters read as a
        // CPF, 14 as a CNPJ.
        consumidor = (digitos.size() > 11 ? QStringLiteral("CONSUMIDOR - CNPJ: ") : QStringLiteral("CONSUMIDOR - CPF: "))
            + MascararCNPJCPF(digitos);
    } else if (!dest.idEstrangeiro.trimmed().isEmpty()) {
        consumidor = QStringLiteral("CONSUMIDOR - Id. Estrangeiro: ") + dest.idEstrangeiro.trimmed();
    }
    // The name is printed only beside an identification; a consumer with a name but no document
    // still counts as not identified.
    if (consumidor.isEmpty()) {
        paragrafo(BandKind::Summary, QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO"), FonteTexto, true, TextAlign::Center);
    } else {
        paragrafo(BandKind::Summary, consumidor, FonteTexto, true, TextAlign::Center);
        if (!dest.xNome.trimmed().isEmpty())
            paragrafo(BandKind::Summary, dest.xNome.trimmed(), FonteTexto, false, TextAlign::Center);
    }
    separador(BandKind::Summary);

    // Number, series, issue; the protocol, or why there is none.
    paragrafo(BandKind::Summary,
              QStringLiteral("NFC-e Nº %1  Série %2  %3")
                  .arg(PreencherEsquerda(QString::number(nfe.Ide.nNF), 9, QLatin1Char('0')),
                       PreencherEsquerda(QString::number(nfe.Ide.serie), 3, QLatin1Char('0')), TextoDataHora(nfe.Ide.dEmi)),
              FonteTexto, true, TextAlign::Center);
    const TProcNFe& proc = nfe.procNFe;
    // The protocol is tested before the emission type, so a document issued offline and authorized
    // later shows its protocol and not the pending notice. The contingency notice under the title
    // stays in both cases.
    if (!proc.nProt.trimmed().isEmpty()) {
        paragrafo(BandKind::Summary, QStringLiteral("Protocolo de autorização: ") + proc.nProt.trimmed(), FonteTexto, false,
                  TextAlign::Center);
        if (proc.dhRecbto != 0)
            paragrafo(BandKind::Summary, QStringLiteral("Data de autorização: ") + TextoDataHora(proc.dhRecbto), FonteTexto,
                      false, TextAlign::Center);
    } else if (nfe.Ide.tpEmis == teOffLine) {
        // The contingency notice stands under the title.
        paragrafo(BandKind::Summary, QStringLiteral("Pendente de autorização"), FonteTexto, true, TextAlign::Center);
    } else {
        paragrafo(BandKind::Summary, QStringLiteral("Sem protocolo de autorização"), FonteTexto, false, TextAlign::Center);
    }

    // The QR code, or why there is none.
    const QString textoQR = nfe.infNFeSupl.qrCode.trimmed();
    // The band is added before it is known whether the code can be drawn, because the control
    // itself judges the text. If it cannot, band and control are hidden and a paragraph gives the
    // reason in their place.
    report::Band* b = faixa(BandKind::Summary, 0);
    qr_ = b->add<report::CodigoQR>(QStringLiteral("qrCode"));
    qr_->definirTexto(textoQR);
    if (qr_->valido()) {
        const double lado = report::mmToPx(Config.NFCeEmA4 ? LadoQRA4Mm : LadoQRBobinaMm);
        // Centred, with 2 free above and 2 below: a side of 130 in a width of 280 starts at 75, in
        // a band of 134.
        qr_->setBounds((largura_ - lado) / 2, 2, lado, lado);
        b->setHeight(lado + 4);
    } else {
        qr_->setVisible(false);
        b->setVisible(false);
        paragrafo(BandKind::Summary,
                  textoQR.isEmpty() ? QStringLiteral("QR Code não informado no arquivo da NFC-e")
                                    : QStringLiteral("QR Code longo demais para ser impresso"),
                  FonteTexto, false, TextAlign::Center, 3);
    }

    // Approximate taxes, and what the issuer wrote for the consumer.
    if (nfe.Total.ICMSTot.vTotTrib > Currency())
        paragrafo(BandKind::Summary,
                  QStringLiteral("Tributos totais incidentes (Lei Federal 12.741/2012): R$ ") + moeda(nfe.Total.ICMSTot.vTotTrib),
                  FonteTexto, false, TextAlign::Center, 3);
    const QString infCpl = ManterInfCompl().trimmed();
    if (!infCpl.isEmpty()) {
        // The separator belongs to the notes, so a receipt without them does not end in a loose
        // dotted line.
        separador(BandKind::Summary);
        QString texto = infCpl;
        // Semicolons serve as line breaks in the issuer's text: "A;B" prints on two lines. The
        // notes are one size smaller than the rest and left-aligned.
        texto.replace(QLatin1Char(';'), QLatin1Char('\n'));
        paragrafo(BandKind::Summary, texto, FonteTexto - 1, false, TextAlign::Left);
    }
}
