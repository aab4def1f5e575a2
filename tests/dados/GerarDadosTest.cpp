/*
 * Builds invoices in memory and checks what the program derives from them: item rows, header texts
 * and the two summaries. The helper item() adds a minimal product line that each test then
 * adjusts, and Grade passes the document through gerarItens and the item table so that cells are
 * read by column title, as displayed. The last tests run the whole chain, where preencherDados
 * fills the caller's object step by step and dadosDaNota returns a finished one.
 */
#include <gtest/gtest.h>

#include "dados/DadosDaNota.h"
#include "dados/TabelasJanela.h"
#include "nfe/NFe.h"
#include "util/DateTime.h"
#include "util/Errors.h"

namespace {

Currency c(const char* texto)
{
    return Currency::fromDouble(QString::fromLatin1(texto).toDouble());
}

// The returned reference is the item inside the invoice, so changes made through it reach the
// document. Quantity and unit value start at 1 to give the substitution percentage a base that is
// not zero.
TDetCollectionItem& item(TNFe& nfe, const QString& ncm = QStringLiteral("01012100"))
{
    auto& d = nfe.Det.Add();
    d.Prod.cProd = QStringLiteral("A1");
    d.Prod.NCM = ncm;
    d.Prod.CFOP = QStringLiteral("5102");
    d.Prod.qCom = c("1");
    d.Prod.vUnTrib = 1;
    return d;
}

// The item table filled from the document, as the grid shows it.
struct Grade {
    TabelaItens tabela{colunasProd()};
    explicit Grade(const TNFe& nfe)
    {
        std::vector<ItemGrade> itens;
        gerarItens(nfe, itens);
        tabela.definir(std::move(itens));
    }
    // Looking up by title keeps the tests valid when columns move. An unknown title is recorded
    // with ADD_FAILURE, since FAIL() can only be used in a function that returns void, and the
    // empty text lets the test go on.
    QString operator()(int linha, const char* titulo) const
    {
        for (int c = 0; c < tabela.colunas(); ++c)
            if (tabela.coluna(c).titulo == QLatin1String(titulo))
                return tabela.texto(linha, c);
        ADD_FAILURE() << "sem coluna " << titulo;
        return {};
    }
};

} // namespace

TEST(GerarDados, PercentualDeSubstituicao)
{
    struct Caso { const char* vICMSST; const char* qCom; double vUnTrib; const char* esperado; };
    // The percentage is the substitution tax over quantity times unit value, cut to two decimals
    // and shown without trailing zeros: 1.00 / (3 x 1.00) gives "33,33%" and 4.50 / 100.00 gives
    // "4,5%". A tax with a zero base has no answer and yields an empty text.
    const Caso casos[] = {
        {"1.20", "10", 2.50, "4,79%"},   // the double just below 4.8 loses its last hundredth
        {"2.00", "4", 12.50, "4%"},
        {"0.15", "1", 3.00, "5%"},
        {"1.00", "3", 1.00, "33,33%"},
        {"4.50", "1", 100.00, "4,5%"},
        {"0", "5", 2.00, "0%"},
        {"0", "0", 2.00, "0%"},          // nothing to relate: no ST, no percentage
        {"1.00", "0", 2.00, ""},
        {"1.00", "2", 0.0, ""},
    };
    for (const auto& k : casos)
        EXPECT_EQ(percentualST(c(k.vICMSST), c(k.qCom), k.vUnTrib), QString::fromLatin1(k.esperado))
            << k.vICMSST << " / " << k.qCom << " x " << k.vUnTrib;
}

TEST(GerarDados, ItensDoRegimeNormal)
{
    TNFe nfe;
    // The regime decides the source of the grid's CST and rate: CST and pICMS here, CSOSN and
    // pCredSN in the Simples Nacional test.
    nfe.Emit.CRT = crtRegimeNormal;
    auto& a = item(nfe);
    a.Prod.xProd = QString(70, QLatin1Char('x'));
    a.Prod.vUnCom = 1.23456;
    a.Prod.vProd = c("10.25");
    a.Imposto.ICMS.CST = cstICMSSN;
    a.Imposto.ICMS.pICMS = c("17.5");
    item(nfe).Imposto.ICMS.CST = cstICMSOutraUF;
    const Grade g(nfe);

    ASSERT_EQ(g.tabela.linhas(), 2);
    EXPECT_EQ(g(0, "NCM"), QStringLiteral("01012100"));   // a code keeps its leading zero
    // Descriptions are cut to 60 characters, so ten of the 70 are lost.
    EXPECT_EQ(g(0, "Descricao"), QString(60, QLatin1Char('x')));
    // Currency keeps four decimals, so 1.23456 is rounded to 1.2346 instead of being cut to
    // 1.2345.
    EXPECT_EQ(g.tabela.dados()[0].valorunit, c("1.2346"));
    EXPECT_EQ(g(0, "Subtotal"), QStringLiteral("R$ 10,25"));
    EXPECT_EQ(g(0, "CST"), QStringLiteral("SN"));
    EXPECT_EQ(g(0, "Aliq. icms"), QStringLiteral("17,5"));
    EXPECT_EQ(g(1, "CST"), QStringLiteral("90"));
}

TEST(GerarDados, ItensDoSimplesNacional)
{
    TNFe nfe;
    nfe.Emit.CRT = crtSimplesNacional;
    auto& a = item(nfe);
    a.Imposto.ICMS.CSOSN = csosn101;
    a.Imposto.ICMS.pCredSN = c("2.56");
    a.Imposto.ICMS.vICMSST = c("3");
    item(nfe);
    const Grade g(nfe);
    EXPECT_EQ(g(0, "CST"), QStringLiteral("101"));
    EXPECT_EQ(g(0, "Aliq. icms"), QStringLiteral("2,56"));
    // By the percentage formula, 3 over 1 x 1 would be 300%, yet this item shows 0% although it
    // has substitution tax.
    EXPECT_EQ(g(0, "credicms"), QStringLiteral("0%"));
    EXPECT_EQ(g(1, "CST"), QStringLiteral("0"));
}

TEST(GerarDados, CabecalhoETotais)
{
    TNFe nfe;
    nfe.infNFe.ID = QStringLiteral("NFe35170312345678000199550010000012341000012345");
    nfe.Emit.xNome = QStringLiteral("Emitente");
    nfe.Dest.xNome = QStringLiteral("Destinatário");
    nfe.Ide.nNF = 1234;
    nfe.Ide.dEmi = util::EncodeDate(2017, 3, 2) + util::EncodeTime(10, 30, 0, 0);
    nfe.InfAdic.infCpl = QStringLiteral("linha 1\nlinha 2");
    nfe.Total.ICMSTot.vNF = c("1234.5");
    nfe.Total.ICMSTot.vBC = c("1000000.125");
    const TextosCabecalho t = gerarCabecalho(nfe);
    // The key is the ID without its "NFe" prefix, which leaves the 44 digits.
    EXPECT_EQ(t.chave, QStringLiteral("35170312345678000199550010000012341000012345"));
    EXPECT_EQ(t.destinatario, QStringLiteral("Destinatário"));
    EXPECT_EQ(t.numero, QStringLiteral("1234"));
    // The issue moment carries a time of day, and the header shows just the date.
    EXPECT_EQ(t.data, QStringLiteral("02/03/2017"));
    EXPECT_EQ(t.observacao, QStringLiteral("linha 1\nlinha 2"));
    // Totals are reached by position, so the control's name is checked first to make sure that
    // index 10 is the invoice total.
    EXPECT_STREQ(t.totais[10].controle, "lbl_total_nota");
    EXPECT_EQ(t.totais[10].texto, QStringLiteral("R$ 1.234,50"));   // grouped, as the grids show money
    // A half cent rounds up: 1000000.125 becomes 1.000.000,13, where rounding to even would give
    // ,12.
    EXPECT_EQ(t.totais[0].texto, QStringLiteral("R$ 1.000.000,13"));
    EXPECT_EQ(t.totais[1].texto, QStringLiteral("R$ 0,00"));
}

TEST(GerarDados, ChaveDaAutoridadeESituacao)
{
    TNFe nfe;
    nfe.infNFe.ID = QStringLiteral("NFe35170312345678000199550010000012341000012345");
    EXPECT_EQ(gerarCabecalho(nfe).situacao, QString());

    // An authorised invoice is known by its protocol's key, even when the fields rebuild another.
    nfe.procNFe.cStat = 101;
    // This key differs from the ID in its last two digits, 53 against 45, so the test can tell
    // which of them was used.
    nfe.procNFe.chNFe = QStringLiteral("35170312345678000199550010000012341000012353");
    nfe.Cancelamento.Cancelada = true;
    const TextosCabecalho t = gerarCabecalho(nfe);
    EXPECT_EQ(t.chave, QStringLiteral("35170312345678000199550010000012341000012353"));
    EXPECT_EQ(t.situacao, QStringLiteral("NF-e CANCELADA"));
}

TEST(GerarDados, ACartaDeCorrecaoVemAntesDasObservacoes)
{
    TNFe nfe;
    nfe.InfAdic.infCpl = QStringLiteral("PEDIDO 123");
    EXPECT_EQ(gerarCabecalho(nfe).observacao, QStringLiteral("PEDIDO 123"));
    nfe.CartaCorrecao.nSeqEvento = 2;
    nfe.CartaCorrecao.xCorrecao = QStringLiteral("Onde se le volume 1, leia-se volume 2");
    // The sequence number becomes the ordinal in the title, and a blank line separates the
    // correction from the issuer's own text.
    EXPECT_EQ(gerarCabecalho(nfe).observacao,
              QStringLiteral("CARTA DE CORREÇÃO (2ª): Onde se le volume 1, leia-se volume 2\n\nPEDIDO 123"));
}

TEST(GerarDados, OTituloDizASituacaoEOModelo)
{
    // An ordinary authorised NF-e needs no remark, while model 65 is named even when nothing is
    // wrong. Status 101 and 151 both read as cancelled, with no need for the Cancelada flag to be
    // set.
    const struct {
        int modelo, cStat;
        TpcnTipoAmbiente ambiente;
        const char* situacao;
    } casos[] = {
        {55, 100, taProducao, ""},
        {65, 100, taProducao, "NFC-e"},
        {55, 101, taProducao, "NF-e CANCELADA"},
        {65, 151, taProducao, "NFC-e CANCELADA"},
        {55, 302, taProducao, "NF-e DENEGADA"},
        {55, 100, taHomologacao, "HOMOLOGAÇÃO - SEM VALOR FISCAL"},
        {55, 0, taProducao, ""},   // without protocol: counted, flagged by the checks only
    };
    for (const auto& c : casos) {
        TNFe nfe;
        nfe.Ide.modelo = c.modelo;
        nfe.Ide.tpAmb = c.ambiente;
        nfe.procNFe.cStat = c.cStat;
        EXPECT_EQ(gerarCabecalho(nfe).situacao, QString::fromUtf8(c.situacao)) << c.modelo << ' ' << c.cStat;
    }
}

TEST(GerarDados, CodigosComoOTextoDoArquivo)
{
    TNFe nfe;
    nfe.Emit.CRT = crtRegimeNormal;
    struct Caso { const char* ncm; const char* cfop; const char* ean; };
    // These values would change if they passed through a number: leading zeros would vanish, "00"
    // would become "0", and an empty code or "SEM GTIN" would have no numeric form.
    const Caso casos[] = {{"01012100", "5102", "07891234567895"}, {"", "", ""}, {"NCM1", "0", "SEM GTIN"}, {"00", "6102", "0"}};
    for (const auto& k : casos) {
        auto& d = item(nfe, QString::fromLatin1(k.ncm));
        d.Prod.CFOP = QString::fromLatin1(k.cfop);
        d.Prod.cEAN = QString::fromLatin1(k.ean);
    }
    const Grade g(nfe);
    // The bound is the number of cases above, and a new case needs it raised to be checked.
    for (int l = 0; l < 4; ++l) {
        EXPECT_EQ(g(l, "NCM"), QString::fromLatin1(casos[l].ncm));
        EXPECT_EQ(g(l, "CFOP"), QString::fromLatin1(casos[l].cfop));
        EXPECT_EQ(g(l, "EAN"), QString::fromLatin1(casos[l].ean));
    }
}

TEST(GerarDados, ErroNosResumosGuardaOQueFoiFeito)
{
    TNFe nfe;
    nfe.Emit.CRT = crtRegimeNormal;
    item(nfe);
    item(nfe).Imposto.ICMS.CST = cstICMSSN;
    // The object is declared outside the try so that what preencherDados had filled in can still
    // be examined after the exception.
    DadosDaNota dados;
    try {
        preencherDados(nfe, dados);
        FAIL() << "sem erro";
    } catch (const util::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'SN' is not a valid floating point value"));
    }
    // Items and header are whole; the summaries hold the item before the failing one.
    EXPECT_EQ(dados.itens.size(), 2u);
    EXPECT_TRUE(dados.cabecalho.has_value());
    EXPECT_EQ(dados.porAliquota.size(), 1u);
    EXPECT_EQ(dados.porCfop.size(), 1u);
}

TEST(GerarDados, DadosDaNotaCompletos)
{
    TNFe nfe;
    nfe.Emit.CRT = crtRegimeNormal;
    auto& a = item(nfe);
    a.Prod.vProd = c("100");
    a.Prod.vDesc = c("10");
    a.Imposto.ICMS.CST = cst00;
    a.Imposto.ICMS.pICMS = c("18");
    auto& b = item(nfe);
    b.Prod.CFOP = QStringLiteral("6102");
    b.Prod.vProd = c("5");
    b.Imposto.ICMS.CST = cst60;
    const DadosDaNota d = dadosDaNota(nfe);
    ASSERT_EQ(d.itens.size(), 2u);
    ASSERT_TRUE(d.cabecalho.has_value());
    ASSERT_EQ(d.porAliquota.size(), 2u);
    EXPECT_EQ(d.porAliquota[0].chave, QStringLiteral("18"));
    // 100 less the discount of 10. The second item has CST 60, so it goes under "F" and adds
    // nothing to the 18 row.
    EXPECT_EQ(d.porAliquota[0].total, c("90"));
    EXPECT_EQ(d.porAliquota[1].chave, QStringLiteral("F"));
    ASSERT_EQ(d.porCfop.size(), 2u);
    EXPECT_EQ(d.porCfop[1].chave, QStringLiteral("6102"));
    EXPECT_EQ(d.porCfop[1].totalprod, c("5"));
}
