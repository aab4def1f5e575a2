/*
 * Lays out a carta de correção as a stack of title bands, and turns the correction carried by an
 * invoice into the event printed there. Building the object adds no bands: montar() runs when the
 * report is about to print, sets the margins, measures the width and then adds the bands from top
 * to bottom, so the order of the calls is the order on paper. The small boxes have a fixed height,
 * while the two long texts sit in boxes that grow.
 */
#include "danfe/FormularioCartaCorrecao.h"

#include "danfe/DanfeControles.h"
#include "danfe/FormatacaoDANFE.h"
#include "danfe/NFeDANFeRLClass.h"
#include "nfe/NFe.h"

using namespace danfe_ui;
using report::BandKind;
using report::TextAlign;

namespace {

// Rows of boxes use bands of AlturaCaixa + 4, so the 4 left over is the gap before the next row.
constexpr double AlturaCaixa = 30;
constexpr double FonteValor = 11;

// A box of the page: its caption in small letters at the top, its value under it.
report::Label* caixa(report::Band* b, double x, double y, double w, const QString& titulo, const QString& texto,
                     TextAlign alinhamento = TextAlign::Left)
{
    retangulo(b, "caixa", x, y, w, AlturaCaixa);
    legenda(b, "legenda", x + 3, y + 2, titulo);
    auto* v = campo(b, "valor", x + 3, y + 12, w - 6, 15, FonteValor, true, alinhamento, papelNenhum, texto);
    valorInteiro(v);
    return v;
}

// A box whose text runs over as many lines as it has, the box growing with it.
void caixaDeTexto(report::Report& r, const char* nome, double largura, const QString& titulo, const QString& texto,
                  double px)
{
    // The band starts at height 0 because the line height is known only once the memo exists with
    // its font; the real height is set at the end.
    report::Band* b = r.addBand(BandKind::Title, QString::fromLatin1(nome), 0);
    b->setAutoStretch(true);
    auto* borda = retangulo(b, "caixa", 0, 0, largura, 0);
    // Without this anchor the frame would keep its one-line height while the text ran on below it.
    borda->setAnchor(report::Anchor::StretchWithBand);
    legenda(b, "legenda", 3, 2, titulo);
    auto* m = memo(b, "texto", 4, 13, largura - 8, 0, px);
    m->setHeight(m->lineHeight());
    m->setAutoStretch(true);
    definirTexto(m, texto);
    // Smallest box: 13 above the text for the caption, one line, 5 below. With a line of 15 that
    // gives 33, and an empty text still gets a box of this size.
    const double altura = 13 + m->lineHeight() + 5;
    b->setHeight(altura);
    borda->setHeight(altura);
}

} // namespace

TEventoNFe CartaCorrecaoDoDocumento(const TNFe& nfe)
{
    TEventoNFe e;
    const TCartaCorrecao& c = nfe.CartaCorrecao;
    // The sequence number alone decides whether there is a correction; the other fields are not
    // looked at.
    if (c.nSeqEvento <= 0)
        return e;
    // The first three characters are cut without a test, so this relies on ChaveDoDocumento
    // returning the key with its "NFe" prefix. An empty key stays empty, and montar() then prints
    // no barcode.
    e.chNFe = ChaveDoDocumento(nfe).mid(3);
    e.tpEvento = QStringLiteral("110110");
    e.nSeqEvento = c.nSeqEvento;
    e.cStat = c.cStat;
    e.nProt = c.nProt;
    e.dhEvento = c.dhEvento;
    e.dhRegEvento = c.dhRegEvento;
    e.xCorrecao = c.xCorrecao;
    e.xCondUso = c.xCondUso;
    e.CNPJCPF = c.CNPJCPF.isEmpty() ? nfe.Emit.CNPJCPF : c.CNPJCPF;
    return e;
}

// The event is copied but the invoice is only pointed to, so a given invoice must stay alive until
// the report has been prepared. A null pointer just leaves out its three rows.
FormularioCartaCorrecao::FormularioCartaCorrecao(TNFeDANFeRL* AOwner, const TEventoNFe& evento, const TNFe* nota)
    : TfrlDANFeRL(AOwner)
    , evento_(evento)
    , nota_(nota)
{
    RLNFe.setBeforePrint([this](report::Report&) { montar(); });
}

FormularioCartaCorrecao::~FormularioCartaCorrecao() = default;

// Reads only the event, so it does not depend on montar() having run. The key goes in ungrouped,
// as one unbroken word.
void FormularioCartaCorrecao::PreencherInformacoesDocumento()
{
    report::DocumentInfo& info = RLNFe.documentInfo();
    info.title = QStringLiteral("Carta de correção eletrônica - NF-e ") + evento_.chNFe;
    info.keywords = QStringLiteral("Chave de acesso: ") + evento_.chNFe + QStringLiteral("; Sequência: ")
        + QString::number(evento_.nSeqEvento) + QStringLiteral("; Protocolo: ") + evento_.nProt;
    info.author = QStringLiteral("Leitor de EAN - motor de relatórios em faixas 1.0");
    info.creator = QStringLiteral("Leitor de EAN - componente NF-e");
}

void FormularioCartaCorrecao::montar()
{
    // The bands are built once: a second preparation reuses them.
    if (RLNFe.band(QStringLiteral("titulo")))
        return;
    // The configured margins are multiplied by ten to get millimetres: 0.8 becomes 8 mm. They must
    // be set before the width is read, because every box below is sized from it.
    RLNFe.setMarginsMm(Config.MargemSuperior * 10, Config.MargemInferior * 10, Config.MargemEsquerda * 10,
                       Config.MargemDireita * 10);
    const double w = RLNFe.printableArea().width();

    // The name of this band is also the mark that the page is already built; renaming it here
    // alone would make a second preparation add every band again.
    report::Band* titulo = RLNFe.addBand(BandKind::Title, QStringLiteral("titulo"), 44);
    retangulo(titulo, "borda", 0, 0, w, 40);
    campo(titulo, "titulo", 0, 4, w, 20, 18, true, TextAlign::Center, papelNenhum,
          QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"));
    campo(titulo, "subtitulo", 0, 25, w, 12, 9, false, TextAlign::Center, papelNenhum,
          QStringLiteral("Evento 110110 da Nota Fiscal Eletrônica registrado pela SEFAZ"));

    // The invoice's key, grouped and as the DANFE bar-codes it.
    report::Band* chave = RLNFe.addBand(BandKind::Title, QStringLiteral("chave"), 78);
    retangulo(chave, "borda", 0, 0, w, 74);
    legenda(chave, "legenda", 3, 2, QStringLiteral("CHAVE DE ACESSO DA NF-e"));
    auto* texto = campo(chave, "chave", 3, 13, w - 6, 15, 12, true, TextAlign::Center, papelNenhum, AgruparChave(evento_.chNFe));
    numeroInteiro(texto);
    // The bars are drawn only for a key that is not empty and holds nothing but printable ASCII
    // (32 to 126). One character outside that range drops the barcode, while the grouped text
    // above is still printed.
    bool legivel = !evento_.chNFe.isEmpty();
    for (const QChar c : evento_.chNFe)
        legivel = legivel && c.unicode() >= 32 && c.unicode() <= 126;
    if (legivel) {
        auto* barras = chave->add<report::Barcode128>(QStringLiteral("barras"));
        barras->setData(evento_.chNFe);
        barras->setAlignment(TextAlign::Center);
        barras->setMaxWidth(w - 20);
        barras->setBounds(10, 32, w - 20, 36);
    }

    // The event.
    report::Band* evento = RLNFe.addBand(BandKind::Title, QStringLiteral("evento"), AlturaCaixa + 4);
    // The four boxes take 1, 0.6, 1.1 and 1.3 quarters of the width. With w = 720 they start at 0,
    // 180, 288 and 486, and the last takes the remaining 234, so the row ends exactly at the right
    // edge.
    const double q = w / 4;
    caixa(evento, 0, 0, q, QStringLiteral("CNPJ/CPF DO AUTOR DO EVENTO"), MascararCNPJCPF(evento_.CNPJCPF));
    caixa(evento, q, 0, q * 0.6, QStringLiteral("SEQUÊNCIA DO EVENTO"), QString::number(evento_.nSeqEvento), TextAlign::Center);
    caixa(evento, q * 1.6, 0, q * 1.1, QStringLiteral("DATA E HORA DO EVENTO"),
          evento_.dhEvento != 0 ? TextoDataHora(evento_.dhEvento) : QString(), TextAlign::Center);
    // The protocol and its registration time share one box; a time of zero counts as absent and
    // adds nothing.
    QString protocolo = evento_.nProt;
    if (evento_.dhRegEvento != 0)
        protocolo += QStringLiteral("  ") + TextoDataHora(evento_.dhRegEvento);
    caixa(evento, q * 2.7, 0, w - q * 2.7, QStringLiteral("PROTOCOLO DE REGISTRO DO EVENTO"), protocolo, TextAlign::Center);
    // A status of 0 means none is known: the band is not added at all, so no empty row is left.
    if (evento_.cStat != 0) {
        report::Band* situacao = RLNFe.addBand(BandKind::Title, QStringLiteral("situacao"), AlturaCaixa + 4);
        QString motivo = evento_.xMotivo;
        // The invoice keeps its carta's status without the authority's words for it.
        if (motivo.isEmpty() && evento_.cStat == 135)
            motivo = QStringLiteral("Evento registrado e vinculado a NF-e");
        else if (motivo.isEmpty() && evento_.cStat == 136)
            motivo = QStringLiteral("Evento registrado, mas não vinculado a NF-e");
        // Status 135 without words prints as "135 - Evento registrado e vinculado a NF-e"; a code
        // with no words of its own prints as the bare number.
        QString s = QString::number(evento_.cStat);
        if (!motivo.isEmpty())
            s += QStringLiteral(" - ") + motivo;
        caixa(situacao, 0, 0, w, QStringLiteral("SITUAÇÃO DO EVENTO"), s);
    }

    // The invoice's parties, when the invoice was read with the event.
    if (nota_) {
        const TNFe& n = *nota_;
        report::Band* emitente = RLNFe.addBand(BandKind::Title, QStringLiteral("emitente"), AlturaCaixa + 4);
        caixa(emitente, 0, 0, w * 0.72, QStringLiteral("EMITENTE"), n.Emit.xNome);
        caixa(emitente, w * 0.72, 0, w * 0.28, QStringLiteral("CNPJ/CPF"), MascararCNPJCPF(n.Emit.CNPJCPF), TextAlign::Center);
        report::Band* destinatario = RLNFe.addBand(BandKind::Title, QStringLiteral("destinatario"), AlturaCaixa + 4);
        caixa(destinatario, 0, 0, w * 0.72, QStringLiteral("DESTINATÁRIO"), n.Dest.xNome);
        // A foreign recipient's identification is printed as it stands, since the CPF mask would
        // keep only its digits.
        const QString docDest = !n.Dest.CNPJCPF.isEmpty() ? MascararCNPJCPF(n.Dest.CNPJCPF) : n.Dest.idEstrangeiro;
        caixa(destinatario, w * 0.72, 0, w * 0.28, QStringLiteral("CNPJ/CPF"), docDest, TextAlign::Center);
        report::Band* documento = RLNFe.addBand(BandKind::Title, QStringLiteral("documento"), AlturaCaixa + 4);
        // The commas of the mask are grouping marks and come out as points: 1234 prints as
        // "000.001.234".
        caixa(documento, 0, 0, w / 3, QStringLiteral("NÚMERO"), FormatarNumeroBR(QStringLiteral("000,000,000"), n.Ide.nNF),
              TextAlign::Center);
        caixa(documento, w / 3, 0, w / 3, QStringLiteral("SÉRIE"), QString::number(n.Ide.serie), TextAlign::Center);
        caixa(documento, 2 * w / 3, 0, w - 2 * w / 3, QStringLiteral("DATA DE EMISSÃO"), TextoData(n.Ide.dEmi),
              TextAlign::Center);
    }

    caixaDeTexto(RLNFe, "correcao", w, QStringLiteral("CORREÇÃO"), evento_.xCorrecao, 12);
    // The frame of a growing box fills its whole band, so the gap between the two texts needs a
    // band of its own.
    report::Band* espaco = RLNFe.addBand(BandKind::Title, QStringLiteral("espaco"), 4);
    (void)espaco;
    caixaDeTexto(RLNFe, "condicoes", w, QStringLiteral("CONDIÇÕES DE USO"), evento_.xCondUso, 9);
}
