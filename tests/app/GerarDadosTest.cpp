/*
 * Checks how an invoice model becomes what the window displays: grid rows, header texts, and the
 * percentage text from percentualST. The GerarDados tests fill a TNFe in memory, get a dataset
 * from criarCdsProd and pass both in; the rows are left in the dataset and the header comes back
 * as a TextosCabecalho. Row checks read the dataset's current record, so they depend on where
 * GerarDados leaves the cursor and on each Next call. Every test builds its own invoice and
 * dataset, so they can run in any order.
 */
#include <gtest/gtest.h>

#include "app/dados/GerarDados.h"
#include "app/dados/TabelaMemoria.h"
#include "app/dados/TabelasJanela.h"
#include "nfe/NFe.h"
#include "util/DateTime.h"
#include "util/Errors.h"

namespace {

Currency c(const char* texto)
{
    return Currency::fromDouble(QString::fromLatin1(texto).toDouble());
}

// The reference points into the invoice's own collection, so a test can go on filling the item
// after it is added. The default NCM starts with a zero on purpose, to show what the conversion to
// a number does to it.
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

QString campo(TTabelaMemoria& t, const char* nome) { return t.FieldByName(QString::fromLatin1(nome)).DisplayText(); }

} // namespace

// The percentage is vICMSST / (qCom * vUnTrib), cut rather than rounded to two decimals, with
// trailing zeros dropped: 2.00 / (4 * 12.50) gives "4%". A zero tax gives "0%" even over a zero
// base, while a non-zero tax over a zero base gives empty text.
TEST(GerarDados, PercentualDeSubstituicao)
{
    struct Caso { const char* vICMSST; const char* qCom; double vUnTrib; const char* esperado; };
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
    nfe.Emit.CRT = crtRegimeNormal;
    auto& a = item(nfe);
    // Ten characters over the 60 that the description column keeps.
    a.Prod.xProd = QString(70, QLatin1Char('x'));
    a.Prod.vUnCom = 1.23456;
    a.Prod.vProd = c("10.25");
    a.Imposto.ICMS.CST = cstICMSSN;
    a.Imposto.ICMS.pICMS = c("17.5");
    // This CST has its own enum value but is shown as plain "90".
    item(nfe).Imposto.ICMS.CST = cstICMSOutraUF;
    auto cds = criarCdsProd();
    GerarDados(nfe, *cds);

    ASSERT_EQ(cds->RecordCount(), 2);
    // The cursor must be back on the first row, or the checks before Next would read the second
    // item.
    EXPECT_EQ(cds->registroAtual(), 0);
    // The NCM is stored as an integer, so "01012100" loses its leading zero.
    EXPECT_EQ(campo(*cds, "ncm"), QStringLiteral("1012100"));
    EXPECT_EQ(campo(*cds, "descricao"), QString(60, QLatin1Char('x')));
    EXPECT_EQ(cds->FieldByName(QStringLiteral("valorunit")).AsCurrency(), c("1.2346"));
    EXPECT_EQ(campo(*cds, "totalprod"), QStringLiteral("R$ 10,25"));
    EXPECT_EQ(campo(*cds, "cst"), QStringLiteral("SN"));
    EXPECT_EQ(campo(*cds, "icmsaliq"), QStringLiteral("17,5"));
    cds->Next();
    EXPECT_EQ(campo(*cds, "cst"), QStringLiteral("90"));
}

TEST(GerarDados, ItensDoSimplesNacional)
{
    TNFe nfe;
    nfe.Emit.CRT = crtSimplesNacional;
    auto& a = item(nfe);
    a.Imposto.ICMS.CSOSN = csosn101;
    // Under crtSimplesNacional the rate column takes pCredSN, and the cst column takes the CSOSN
    // instead of the CST.
    a.Imposto.ICMS.pCredSN = c("2.56");
    a.Imposto.ICMS.vICMSST = c("3");
    // With no CSOSN set, this item is expected to show "0".
    item(nfe);
    auto cds = criarCdsProd();
    GerarDados(nfe, *cds);
    EXPECT_EQ(campo(*cds, "cst"), QStringLiteral("101"));
    EXPECT_EQ(campo(*cds, "icmsaliq"), QStringLiteral("2,56"));
    EXPECT_EQ(campo(*cds, "credicms"), QStringLiteral("0%"));
    cds->Next();
    EXPECT_EQ(campo(*cds, "cst"), QStringLiteral("0"));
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
    // A tie at the third decimal: it must go up to 13 cents, where rounding half to even would
    // give 12. The text has no thousands separator.
    nfe.Total.ICMSTot.vBC = c("1000000.125");
    auto cds = criarCdsProd();
    const TextosCabecalho t = GerarDados(nfe, *cds);
    // The key is the ID without its "NFe" prefix.
    EXPECT_EQ(t.chave, QStringLiteral("35170312345678000199550010000012341000012345"));
    EXPECT_EQ(t.destinatario, QStringLiteral("Destinatário"));
    EXPECT_EQ(t.numero, QStringLiteral("1234"));
    EXPECT_EQ(t.data, QStringLiteral("02/03/2017"));
    EXPECT_EQ(t.observacao, QStringLiteral("linha 1\nlinha 2"));
    // Totals are found by position, so reordering them breaks these indexes.
    EXPECT_STREQ(t.totais[10].controle, "lbl_total_nota");
    EXPECT_EQ(t.totais[10].texto, QStringLiteral("R$ 1234,50"));
    EXPECT_EQ(t.totais[0].texto, QStringLiteral("R$ 1000000,13"));
    EXPECT_EQ(t.totais[1].texto, QStringLiteral("R$ 0,00"));
}

TEST(GerarDados, ChaveDaAutoridadeESituacao)
{
    TNFe nfe;
    nfe.infNFe.ID = QStringLiteral("NFe35170312345678000199550010000012341000012345");
    auto cds = criarCdsProd();
    EXPECT_EQ(GerarDados(nfe, *cds).situacao, QString());

    // An authorised invoice is known by its protocol's key, even when the fields rebuild another.
    nfe.procNFe.cStat = 101;
    // Differs from the ID only in its last two digits, enough to tell which key was used.
    nfe.procNFe.chNFe = QStringLiteral("35170312345678000199550010000012341000012353");
    nfe.Cancelamento.Cancelada = true;
    const TextosCabecalho t = GerarDados(nfe, *cds);
    EXPECT_EQ(t.chave, QStringLiteral("35170312345678000199550010000012341000012353"));
    EXPECT_EQ(t.situacao, QStringLiteral("NF-e CANCELADA"));
}

TEST(GerarDados, NcmInvalidoParaOPreenchimento)
{
    TNFe nfe;
    item(nfe);
    // An empty NCM can't become an integer, so GerarDados throws here and never reaches the third
    // item.
    item(nfe, QString());
    item(nfe);
    auto cds = criarCdsProd();
    try {
        GerarDados(nfe, *cds);
        // FAIL returns from the test at once, so the checks on the half-filled dataset run only
        // after the exception.
        FAIL() << "sem erro";
    } catch (const util::Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("'' is not a valid integer value"));
    }
    // The first item stays posted; the failing one is left open, filled up to its code.
    EXPECT_EQ(cds->RecordCount(), 2);
    // The record still being inserted is already included in the count of 2 and is the current
    // one, so campo reads from it.
    EXPECT_EQ(cds->estado(), TTabelaMemoria::Estado::Inserindo);
    EXPECT_EQ(campo(*cds, "codigo"), QStringLiteral("A1"));
}
