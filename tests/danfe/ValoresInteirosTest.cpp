// Every printed value whole and inside its box: read back from the PDF with pdftotext -bbox.

#include <gtest/gtest.h>

#include <QRectF>
#include <QTemporaryDir>

#include "DanfeTeste.h"
#include "danfe/ConfiguracaoJanelaPrincipal.h"
#include "danfe/NFeDANFeRLClass.h"
#include "support/Fixtures.h"
#include "util/Win1252.h"

using namespace danfeteste;

namespace {

const double margem = 7 * 96 / 25.4;
// Top of the issuer block on page 1: stub (57) and cut line (16) above it.
const double topoEmitente = margem + 57 + 16;

// A box of the page given by its edges in band pixels (x) and page pixels (y).
QRectF caixa(double x0, double x1, double y0 = 0, double y1 = 1123)
{
    return QRectF(QPointF(margem + x0, y0), QPointF(margem + x1, y1));
}

// The words of the PDF that spell `texto` (spaces and line ends between them ignored), when
// they all lie inside `dentro` on the page; empty when the text is not there whole.
std::vector<Palavra> textoNaCaixa(const std::vector<Palavra>& palavras, const QString& texto, const QRectF& dentro,
                                  int pagina = 1)
{
    QString alvo = texto;
    alvo.remove(QLatin1Char(' '));
    for (std::size_t i = 0; i < palavras.size(); ++i) {
        QString junto;
        std::vector<Palavra> usadas;
        for (std::size_t j = i; j < palavras.size() && junto.size() < alvo.size(); ++j) {
            const Palavra& p = palavras[j];
            if (p.pagina != pagina || !dentro.adjusted(-0.5, -0.5, 0.5, 0.5).contains(QRectF(QPointF(p.x0, p.y0), QPointF(p.x1, p.y1))))
                break;
            junto += p.texto;
            usadas.push_back(p);
            if (!alvo.startsWith(junto))
                break;
        }
        if (junto == alvo)
            return usadas;
    }
    return {};
}

class ValoresInteiros : public testing::Test {
protected:
    void SetUp() override
    {
        if (!temPrograma(QStringLiteral("pdftotext")))
            GTEST_SKIP() << "pdftotext not installed";
        ASSERT_TRUE(pasta.isValid());
        danfe = CriarDANFEJanelaPrincipal();
        danfe->SetPathPDF(pasta.path());
        preencherNota(nfe);
    }
    QString gerar()
    {
        danfe->ImprimirDANFEPDF(&nfe);
        const QString pdf = pasta.path() + QStringLiteral("/") + chaveExemplo + QStringLiteral("-nfe.pdf");
        EXPECT_EQ(problemasQpdf(pdf), QString());
        return pdf;
    }
    TDetCollectionItem& item(const QString& codigo, double quantidade, double unitario, double total)
    {
        TDetCollectionItem& det = nfe.Det.Add();
        det.Prod.cProd = codigo;
        det.Prod.xProd = QStringLiteral("PRODUTO ") + codigo;
        det.Prod.uCom = det.Prod.uTrib = QStringLiteral("UN");
        det.Prod.qCom = det.Prod.qTrib = Currency::fromDouble(quantidade);
        det.Prod.vUnCom = det.Prod.vUnTrib = unitario;
        det.Prod.vProd = Currency::fromDouble(total);
        return det;
    }
    bool naCaixa(const QString& texto, const QRectF& dentro, int pagina = 1)
    {
        return !textoNaCaixa(palavras, texto, dentro, pagina).empty();
    }

    QTemporaryDir pasta;
    std::unique_ptr<TNFeDANFeRL> danfe;
    TNFe nfe;
    std::vector<Palavra> palavras;
};

// A harvester and a bulk load: every amount of the row whole inside its column.
TEST_F(ValoresInteiros, NumerosDosItens)
{
    TDetCollectionItem& colheitadeira = item(QStringLiteral("COLH"), 1, 2500000, 2500000);
    colheitadeira.Imposto.ICMS.vBC = Currency::fromDouble(2500000);
    colheitadeira.Imposto.ICMS.vICMS = Currency::fromDouble(300000);
    colheitadeira.Imposto.ICMS.pICMS = Currency::fromDouble(12);
    colheitadeira.Imposto.IPI.vIPI = Currency::fromDouble(125000);
    colheitadeira.Imposto.IPI.pIPI = Currency::fromDouble(5);
    colheitadeira.Prod.vDesc = Currency::fromDouble(1234567.89);
    TDetCollectionItem& graos = item(QStringLiteral("SOJA"), 1250000, 1.1, 1375000);
    graos.Prod.uCom = graos.Prod.uTrib = QStringLiteral("KG");
    // A row whose values fit prints them at the usual size.
    item(QStringLiteral("PARAF"), 2, 1.5, 3);
    palavras = palavrasPDF(gerar());

    // With the window's settings the fifth and sixth columns are the discount and the net value.
    const struct {
        const char* texto;
        double x0, x1;
    } casos[] = {
        {"2.500.000,0000", 404, 455}, {"1.234.567,89", 455, 508}, {"1.265.432,11", 508, 554},
        {"2.500.000,00", 554, 609},   {"300.000,00", 609, 650},   {"125.000,00", 650, 690},
        {"12,00", 690, 714},          {"5,00", 714, 739},         {"1.250.000,0000", 359, 404},
        {"1.375.000,00", 508, 554},
    };
    for (const auto& c : casos)
        EXPECT_TRUE(naCaixa(QString::fromUtf8(c.texto), caixa(c.x0, c.x1))) << c.texto;

    // The small values keep the row's 8-pixel font: their words are as tall as before.
    const auto pequeno = textoNaCaixa(palavras, QStringLiteral("1,5000"), caixa(404, 455));
    const auto grande = textoNaCaixa(palavras, QStringLiteral("2.500.000,0000"), caixa(404, 455));
    ASSERT_EQ(pequeno.size(), 1u);
    ASSERT_FALSE(grande.empty());
    EXPECT_LT(grande.front().y1 - grande.front().y0, pequeno.front().y1 - pequeno.front().y0);
}

// Values past ten million and quantities past a million: each number one word, whole, in its
// own column (a number wrapped there read as two numbers).
TEST_F(ValoresInteiros, NumerosGrandesNuncaSeParteem)
{
    TDetCollectionItem& grande = item(QStringLiteral("TURBINA"), 1234567.8901, 12345678.9, 1234567890.12);
    grande.Imposto.ICMS.vBC = Currency::fromDouble(987654321.98);
    grande.Imposto.ICMS.vICMS = Currency::fromDouble(118518518.64);
    grande.Imposto.IPI.vIPI = Currency::fromDouble(49382716.10);
    grande.Prod.vDesc = Currency::fromDouble(23456789.01);
    item(QStringLiteral("PARAF"), 2, 1.5, 3);
    const QString pdf = gerar();
    palavras = palavrasPDF(pdf);

    // With the window's settings the fifth and sixth columns are the discount and the net value.
    const struct {
        const char* texto;
        double x0, x1;
    } casos[] = {
        {"1.234.567,8901", 359, 404}, {"12.345.678,9000", 404, 455}, {"23.456.789,01", 455, 508},
        {"1.211.111.101,11", 508, 554}, {"987.654.321,98", 554, 609}, {"118.518.518,64", 609, 650},
        {"49.382.716,10", 650, 690},
    };
    for (const auto& c : casos) {
        const Palavra* p = acharPalavra(palavras, QString::fromUtf8(c.texto));
        ASSERT_NE(p, nullptr) << c.texto << " is not one word";
        EXPECT_TRUE(caixa(c.x0, c.x1).adjusted(-0.5, 0, 0.5, 0).contains(QRectF(QPointF(p->x0, p->y0), QPointF(p->x1, p->y1))))
            << c.texto;
    }
    // The plain text reads each number whole too.
    const QString texto = textoPDF(pdf);
    for (const auto& c : casos)
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c.texto))) << c.texto;
}

// The tax box of today's layout: each total under its own caption, in its row, whole.
TEST_F(ValoresInteiros, QuadroDeImpostos)
{
    TICMSTot& t = nfe.Total.ICMSTot;
    const struct {
        const char* legenda;
        Currency TICMSTot::*campo;
        const char* valor;
    } linhas[2][9] = {
        {{"BASE DE CÁLC. DO ICMS", &TICMSTot::vBC, "98.392,67"},
         {"VALOR DO ICMS", &TICMSTot::vICMS, "16.726,76"},
         {"BASE DE CÁLC. ICMS S.T.", &TICMSTot::vBCST, "1.001,01"},
         {"VALOR DO ICMS SUBST.", &TICMSTot::vST, "2.002,02"},
         {"V. IMP. IMPORTAÇÃO", &TICMSTot::vII, "13.921,27"},
         {"V. ICMS UF REMET.", &TICMSTot::vICMSUFRemet, "3.003,03"},
         {"V. FCP UF DEST.", &TICMSTot::vFCPUFDest, "4.004,04"},
         {"V. PIS", &TICMSTot::vPIS, "1.773,90"},
         {"V. TOTAL PRODUTOS", &TICMSTot::vProd, "84.471,40"}},
        {{"VALOR DO FRETE", &TICMSTot::vFrete, "5.005,05"},
         {"VALOR DO SEGURO", &TICMSTot::vSeg, "6.006,06"},
         {"DESCONTO", &TICMSTot::vDesc, "7.007,07"},
         {"OUTRAS DESPESAS", &TICMSTot::vOutro, "192,79"},
         {"VALOR TOTAL IPI", &TICMSTot::vIPI, "11.036,49"},
         {"V. ICMS UF DEST.", &TICMSTot::vICMSUFDest, "8.008,08"},
         {"V. TOT. TRIB.", &TICMSTot::vTotTrib, "9.009,09"},
         {"V. COFINS", &TICMSTot::vCOFINS, "8.151,49"},
         {"V. TOTAL DA NOTA", &TICMSTot::vNF, "12.345.678,90"}},
    };
    for (const auto& linha : linhas)
        for (const auto& c : linha)
            t.*c.campo = Currency::fromDouble(QString::fromUtf8(c.valor).remove('.').replace(',', '.').toDouble());
    palavras = palavrasPDF(gerar());
    const Palavra* titulo = acharPalavra(palavras, QStringLiteral("CÁLCULO"));
    const Palavra* transporte = acharPalavra(palavras, QStringLiteral("TRANSPORTADOR"));
    ASSERT_TRUE(titulo && transporte);
    const QRectF quadro = caixa(0, 740, titulo->y1, transporte->y0);
    double topoLinha = titulo->y1;
    for (const auto& linha : linhas) {
        double baseLinha = 0;
        for (int k = 0; k < 9; ++k) {
            SCOPED_TRACE(linha[k].legenda);
            // The caption in the box, the value one word under it, before the next caption.
            const auto legenda = textoNaCaixa(palavras, QString::fromUtf8(linha[k].legenda),
                                              QRectF(quadro.left(), topoLinha, quadro.width(), quadro.bottom() - topoLinha));
            ASSERT_FALSE(legenda.empty());
            const double fim = k < 8 ? textoNaCaixa(palavras, QString::fromUtf8(linha[k + 1].legenda), quadro).front().x0
                                     : quadro.right();
            const Palavra* v = acharPalavra(palavras, QString::fromUtf8(linha[k].valor));
            ASSERT_NE(v, nullptr) << linha[k].valor << " is not one word";
            EXPECT_GT(v->y0, legenda.front().y1 - 0.5);
            EXPECT_GE(v->x0, legenda.front().x0 - 3);
            EXPECT_LE(v->x1, fim);
            baseLinha = std::max(baseLinha, v->y1);
        }
        topoLinha = baseLinha;
    }
}

// The import sample shows its import tax, PIS and COFINS on its page.
TEST(QuadroDeImpostos, AmostraDeImportacao)
{
    LEITOR_REQUIRE_SAMPLES();
    if (!temPrograma(QStringLiteral("pdftotext")))
        GTEST_SKIP() << "pdftotext not installed";
    QTemporaryDir pasta;
    auto danfe = CriarDANFEJanelaPrincipal();
    danfe->SetPathPDF(pasta.path());
    TNFe nfe;
    const QByteArray xml = testsupport::readBytes(testsupport::samplePath(QStringLiteral("v400-proc-importacao-di-ii-ipitrib-3itens.xml")));
    nfe.SetXMLString(util::toWin1252(QString::fromUtf8(xml)));
    danfe->ImprimirDANFEPDF(&nfe);
    const std::vector<Palavra> palavras = palavrasPDF(danfe->NomeArquivoPDF(nfe));
    for (const char* valor : {"13.921,27", "1.773,90", "8.151,49"})
        EXPECT_NE(acharPalavra(palavras, QString::fromUtf8(valor)), nullptr) << valor;
}

// Any UF whole in the carrier's and the vehicle's cells (between the lines at 581 and 614).
TEST_F(ValoresInteiros, UFsDoTransporte)
{
    for (const char* uf : {"MG", "AM", "MA", "MT", "SP", "RJ"}) {
        nfe.Transp.Transporta.UF = QString::fromLatin1(uf);
        nfe.Transp.veicTransp.UF = QString::fromLatin1(uf);
        nfe.Transp.Transporta.xNome = QStringLiteral("TRANSPORTES");
        palavras = palavrasPDF(gerar());
        int vistas = 0;
        for (const Palavra& p : palavras)
            if (p.texto == QLatin1String(uf) && p.x0 >= margem + 581 && p.x1 <= margem + 614)
                ++vistas;
        EXPECT_EQ(vistas, 2) << uf;
    }
}

// Names and addresses far longer than their boxes: shrunk, wrapped, and inside the box.
TEST_F(ValoresInteiros, NomesEEnderecosLongos)
{
    const QString nome = QStringLiteral("COOPERATIVA AGROINDUSTRIAL DOS PRODUTORES RURAIS DO VALE DO RIO GRANDE LTDA");
    const QString rua = QStringLiteral("RODOVIA BR-116 KM 345 PISTA LATERAL SENTIDO NORTE ACESSO PELA MARGINAL");
    const QString complemento = QStringLiteral("GALPAO 12 DOCA 7 FUNDOS CONDOMINIO LOGISTICO PARQUE INDUSTRIAL NORTE");
    nfe.Dest.xNome = nome;
    nfe.Dest.EnderDest.xLgr = rua;
    nfe.Dest.EnderDest.nro = QStringLiteral("S/N");
    nfe.Dest.EnderDest.xCpl = complemento;
    nfe.Transp.Transporta.xNome = nome;
    nfe.Transp.Transporta.xEnder = rua + QLatin1Char(' ') + complemento;
    nfe.Entrega.CNPJCPF = QStringLiteral("12345678000195");
    nfe.Entrega.xLgr = rua;
    nfe.Entrega.nro = QStringLiteral("12345");
    nfe.Entrega.xCpl = complemento;
    nfe.Entrega.xBairro = QStringLiteral("DISTRITO INDUSTRIAL DE SAO JOSE DOS CAMPOS");
    nfe.Entrega.xMun = QStringLiteral("SAO JOSE DOS CAMPOS");
    nfe.Entrega.UF = QStringLiteral("SP");
    const QString especie = QStringLiteral("CAIXAS DE PAPELAO ONDULADO REFORCADO COM ALCAS E TAMPA ENCAIXADA");
    nfe.Transp.Vol.Add().esp = especie;
    palavras = palavrasPDF(gerar());

    auto topo = [&](const char* palavra, int ordem = 1) {
        int n = 0;
        for (const Palavra& p : palavras)
            if (p.texto == QString::fromUtf8(palavra) && ++n == ordem)
                return p.y0;
        return -1.0;
    };
    // Recipient: the name under its caption and above the address row; the address above the
    // municipality row, left of the district's line at 410.
    const double enderecoDest = topo("ENDEREÇO");
    const double municipioDest = topo("MUNICÍPIO");
    ASSERT_GT(enderecoDest, 0);
    EXPECT_TRUE(naCaixa(nome, caixa(0, 522, topo("NOME"), enderecoDest)));
    EXPECT_TRUE(naCaixa(rua + QStringLiteral(", S/N ") + complemento, caixa(0, 410, enderecoDest, municipioDest)));

    // Delivery place: the whole line inside its box, above the tax band's title.
    const QString local = rua + QStringLiteral(", 12345 - ") + complemento
        + QStringLiteral(" - DISTRITO INDUSTRIAL DE SAO JOSE DOS CAMPOS - SAO JOSE DOS CAMPOS-SP");
    EXPECT_TRUE(naCaixa(local, caixa(125, 740, topo("ENTREGA"), topo("CÁLCULO"))));

    // Carrier: name left of the freight cell (316), address left of the municipality (380).
    const double transp = topo("TRANSPORTADOR");
    const double enderecoTransp = topo("ENDEREÇO", 3); // after the recipient's and the delivery place's
    EXPECT_TRUE(naCaixa(nome, caixa(0, 316, transp, enderecoTransp)));
    EXPECT_TRUE(naCaixa(rua + QLatin1Char(' ') + complemento, caixa(0, 380, enderecoTransp, topo("QUANTIDADE"))));
    // A volume's kind wraps under its caption, between the cell's lines, and the box grows.
    const Palavra* legendaEspecie = acharPalavra(palavras, QStringLiteral("ESPÉCIE"));
    ASSERT_NE(legendaEspecie, nullptr);
    EXPECT_TRUE(naCaixa(especie, caixa(91, 226, legendaEspecie->y1, topo("DADOS"))));
}

// Each status text whole inside the key box, above the key's caption, and the bars still read.
TEST_F(ValoresInteiros, TextosDeSituacaoEOCodigoDeBarras)
{
    const bool temLeitor = temPrograma(QStringLiteral("zbarimg")) && temPrograma(QStringLiteral("pdftoppm"));
    const struct {
        const char* texto;
        int cStat;
        bool cancelada;
    } casos[] = {
        {"NF-E NÃO ENVIADA PARA SEFAZ", 0, false},
        {"NF-e CANCELADA", 100, true},
        {"NF-e DENEGADA", 302, false},
        {"Rejeição: Duplicidade de NF-e com diferença na Chave de Acesso", 539, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        nfe.procNFe.cStat = c.cStat;
        nfe.procNFe.xMotivo = QString::fromUtf8(c.texto);
        danfe->NFeCancelada = c.cancelada;
        const QString pdf = gerar();
        palavras = palavrasPDF(pdf);
        EXPECT_TRUE(naCaixa(QString::fromUtf8(c.texto), QRectF(QPointF(margem + 429, topoEmitente),
                                                              QPointF(margem + 740, topoEmitente + 49))));
        if (!temLeitor)
            continue;
        const QString lido = barrasDaPagina(pdf, pasta.path());
        EXPECT_TRUE(lido.contains(QStringLiteral("CODE-128:") + chaveExemplo)) << qPrintable(lido);
    }
}

// A cancelled document: the protocol box says so and the notice band prints its text whole.
TEST_F(ValoresInteiros, NotaCancelada)
{
    danfe->NFeCancelada = true;
    palavras = palavrasPDF(gerar());
    EXPECT_TRUE(naCaixa(QStringLiteral("NF-e CANCELADA - PROTOCOLO DE AUTORIZAÇÃO DE USO"),
                        caixa(429, 740, topoEmitente + 116, topoEmitente + 146)));
    EXPECT_TRUE(naCaixa(QStringLiteral("135170000000001"), caixa(429, 740, topoEmitente + 116, topoEmitente + 146)));
    int avisos = 0;
    for (const Palavra& p : palavras)
        if (p.texto == QLatin1String("CANCELADA") && p.y0 > topoEmitente + 180)
            ++avisos;
    EXPECT_EQ(avisos, 1);
}

// Contingency notices whole across the page, however long; the prior registration is named
// as the invoice's layout has it (DPEC up to 2.00, the EPEC event after).
TEST_F(ValoresInteiros, AvisosDeContingencia)
{
    const struct {
        double versao;
        const char* aviso;
    } casos[] = {
        {2.00, "DANFE impresso em contingência - DPEC regularmente recebida pela Receita Federal do Brasil"},
        {4.00, "DANFE impresso em contingência - EPEC regularmente recebido pela SEFAZ autorizadora"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.versao);
        nfe.infNFe.SetVersao(c.versao);
        nfe.Ide.tpEmis = teDPEC;
        nfe.procNFe = TProcNFe();
        nfe.Ide.dhCont = util::EncodeDate(2017, 5, 7);
        nfe.Ide.xJust = QStringLiteral("FALHA PROLONGADA NA COMUNICACAO COM A SECRETARIA DA FAZENDA ESTADUAL, ").repeated(3);
        palavras = palavrasPDF(gerar());
        EXPECT_TRUE(naCaixa(QString::fromUtf8(c.aviso), caixa(0, 742)));
        EXPECT_TRUE(naCaixa(QStringLiteral("Motivo contingência: ") + nfe.Ide.xJust.trimmed(), caixa(0, 740)));
    }
}

// Complementary information without fiscal part starts on the memo's first line, and the
// homologation stamp leaves the text readable.
TEST_F(ValoresInteiros, InformacoesComplementares)
{
    nfe.Ide.tpAmb = taHomologacao;
    nfe.InfAdic.infCpl = QStringLiteral("PEDIDO 4711 ENTREGAR NO PORTAO 3;") + QStringLiteral("LINHA DE TEXTO ").repeated(30);
    palavras = palavrasPDF(gerar());
    const Palavra* legenda = nullptr;
    for (const Palavra& p : palavras)
        if (p.texto == QLatin1String("COMPLEMENTARES"))
            legenda = &p;
    ASSERT_NE(legenda, nullptr);
    const auto primeira = textoNaCaixa(palavras, QStringLiteral("PEDIDO 4711 ENTREGAR NO PORTAO 3"),
                                       caixa(0, 468, legenda->y1, legenda->y1 + 16));
    EXPECT_FALSE(primeira.empty());
    EXPECT_TRUE(naCaixa(QStringLiteral("AMBIENTE DE HOMOLOGAÇÃO - NF-E SEM VALOR FISCAL"), caixa(0, 740)));
}

// An issuer's name and address far longer than the layout allows stay in the issuer's box,
// cut with an ellipsis, and the box keeps its caption.
TEST_F(ValoresInteiros, EmitenteLongoFicaNaCaixa)
{
    nfe.Emit.xNome = QStringLiteral("ALFA BETA GAMA DELTA ").repeated(20).trimmed();
    nfe.Emit.EnderEmit.xLgr = QStringLiteral("RUA ZETA ETA TETA IOTA ").repeated(12).trimmed();
    palavras = palavrasPDF(gerar());
    EXPECT_TRUE(naCaixa(QStringLiteral("IDENTIFICAÇÃO DO EMITENTE"), caixa(0, 273, topoEmitente, topoEmitente + 117)));
    const QStringList vocabulario = QStringLiteral("ALFA BETA GAMA DELTA RUA ZETA ETA TETA IOTA").split(' ');
    const QRectF emitente = caixa(0, 273, topoEmitente, topoEmitente + 117);
    int vistas = 0;
    int reticencias = 0;
    for (const Palavra& p : palavras) {
        if (p.pagina != 1 || p.y0 < topoEmitente)
            continue;
        const bool dentro = emitente.contains(QRectF(QPointF(p.x0, p.y0), QPointF(p.x1, p.y1)));
        reticencias += dentro && p.texto.contains(QChar(0x2026)) ? 1 : 0;
        QString texto = p.texto;
        texto.remove(QChar(0x2026)).remove(',');
        if (!vocabulario.contains(texto))
            continue;
        ++vistas;
        EXPECT_TRUE(dentro) << p.texto.toStdString();
    }
    EXPECT_GT(vistas, 10);
    EXPECT_EQ(reticencias, 2);
}

// A page that only continues the additional information has no item titles.
TEST_F(ValoresInteiros, ContinuacaoSemItensNaoTemTitulosDeItens)
{
    item(QStringLiteral("UNICO"), 1, 1, 1);
    nfe.InfAdic.infCpl = QStringLiteral("LINHA DE TEXTO ").repeated(400);
    palavras = palavrasPDF(gerar());
    ASSERT_NE(acharPalavra(palavras, QStringLiteral("COMPLEMENTARES"), 2), nullptr) << "the continuation is on page 2";
    EXPECT_NE(acharPalavra(palavras, QStringLiteral("NCM"), 1), nullptr);
    EXPECT_EQ(acharPalavra(palavras, QStringLiteral("NCM"), 2), nullptr);
    EXPECT_EQ(acharPalavra(palavras, QStringLiteral("PRODUTO"), 2), nullptr);
}

// Column titles never close page 1 alone: an item too tall for the room left takes them along.
TEST_F(ValoresInteiros, TitulosAcompanhamOItem)
{
    for (int i = 1; i <= 60; ++i)
        nfe.Cobr.Dup.Add().nDup = QStringLiteral("D%1").arg(i, 3, 10, QLatin1Char('0'));
    TDetCollectionItem& alto = item(QStringLiteral("ALTO"), 1, 1, 1);
    QStringList partes;
    for (int i = 1; i <= 45; ++i)
        partes << QStringLiteral("DETALHE %1").arg(i);
    alto.infAdProd = partes.join(QLatin1Char(';'));
    palavras = palavrasPDF(gerar());
    int titulosNaPrimeira = 0;
    int titulosNaSegunda = 0;
    for (const Palavra& p : palavras)
        if (p.texto == QLatin1String("NCM")) {
            titulosNaPrimeira += p.pagina == 1;
            titulosNaSegunda += p.pagina == 2;
        }
    const Palavra* produto = acharPalavra(palavras, QStringLiteral("ALTO"), 2);
    ASSERT_NE(produto, nullptr) << "the item moved to page 2";
    EXPECT_EQ(titulosNaPrimeira, 0);
    EXPECT_EQ(titulosNaSegunda, 1);
}

} // namespace
