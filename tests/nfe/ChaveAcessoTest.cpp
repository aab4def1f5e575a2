/*
 * Checks how the access key is computed and how the writer puts it back into a document.
 * DigitoChaveAcesso, CodigoNumericoChave and GerarChaveAcesso are tested on their own with fixed
 * expected values. TNFeW is then run over a document filled by hand: GerarXml combines those parts
 * and changes the document itself, setting ID, cDV and cNF, keeping a differing file key in
 * IDArquivo and listing alerts. The final test loads an invoice with an alphanumeric CNPJ through
 * the component to see the whole path agree.
 */
#include <gtest/gtest.h>

#include "nfe/NFe.h"
#include "nfe/NFeComponent.h"
#include "nfe/NFeW.h"
#include "support/Fixtures.h"
#include "util/DateTime.h"

namespace {

// One leading digit plus these gives the 43 characters that come before the check digit.
const QString Zeros42(42, QLatin1Char('0'));

// A document with every field the key is built from.
TNFe documentoComChave()
{
    // The fields give NFe35171012345678000195550010000012341123456781. A test changes one or two
    // of them and compares with that key.
    TNFe nfe;
    nfe.infNFe.SetVersao(4.0);
    nfe.Ide.cUF = 35;
    nfe.Ide.cNF = 12345678;
    nfe.Ide.dEmi = util::EncodeDate(2017, 10, 2) + util::EncodeTime(12, 25, 33, 0);
    nfe.Ide.modelo = 55;
    nfe.Ide.serie = 1;
    nfe.Ide.nNF = 1234;
    nfe.Ide.tpEmis = teNormal;
    // Punctuated on purpose: the key must carry only the 14 digits.
    nfe.Emit.CNPJCPF = QStringLiteral("12.345.678/0001-95");
    return nfe;
}

TNFeW writerComAlertas(TNFe& nfe)
{
    // The writer works on the caller's document and not on a copy, so nfe has to outlive the
    // writer returned here.
    TNFeW w(nfe);
    // Each placeholder is replaced in the alert: %TAGNIVEL% by "NFe/infNFe", %ID% by "A03", %TAG%
    // by "infNFe", and so on. The expected texts below depend on this exact pattern.
    w.Opcoes.FormatoAlerta = QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
    return w;
}

} // namespace

TEST(DigitoChaveAcesso, RemaindersZeroAndOneGiveZero)
{
    struct Caso { QString chave; int digito; };
    // The weights run from 2 to 9 from the right and start over, so the first of the 43 digits has
    // weight 4. A leading 1 gives 4, and 11 - 4 = 7; a leading 8 gives 32, remainder 10, digit 1.
    // The full key sums to 659, remainder 10, digit 1 as well. Remainders 0 and 1 would give 11
    // and 10, which do not fit in one digit, so they become 0.
    const Caso casos[] = {
        {QLatin1Char('0') + Zeros42, 0},
        {QLatin1Char('3') + Zeros42, 0},   // 12: remainder 1
        {QLatin1Char('8') + Zeros42, 1},   // 32: remainder 10
        {QLatin1Char('1') + Zeros42, 7},
        {QStringLiteral("3517101234567800019555001000001234112345678"), 1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DigitoChaveAcesso(c.chave), c.digito) << c.chave.toStdString();
}

TEST(GerarChaveAcesso, LaysOutTheFieldsOfEachLayout)
{
    // The half day is noon; only the year and month reach the key, as 1710.
    const TDateTime outubro2017 = util::EncodeDate(2017, 10, 2) + 0.5;
    const TDateTime novembro2026 = util::EncodeDate(2026, 11, 20);
    struct Caso { int cUF, codigo; TDateTime dEmi; int nNF; QString emitente; double versao; const char* chave; };
    // From 2.00 on the order is state 2 digits, year and month 4, issuer 14, model 2, series 3,
    // number 9, tpEmis 1, code 8, check digit 1. Numbers that are too wide keep their right end,
    // so 135 gives 35, but the issuer keeps its left end: the 16-digit one loses its final 99. A
    // short issuer is filled on the right, so "CNPJ1" becomes 1 and thirteen zeros.
    const Caso casos[] = {
        {35, 12345678, outubro2017, 1234, QStringLiteral("12.345.678/0001-95"), 4.0,
         "NFe35171012345678000195550010000012341123456781"},
        // The zero date is 30 December 1899; a CPF is padded with zeros on the right.
        {35, 42, 0, 1, QStringLiteral("123.456.789-01"), 3.1, "NFe35991212345678901000550010000000011000000426"},
        // Before 2.00: no tpEmis and a 9-digit code.
        {35, 123456789, util::EncodeDate(2008, 10, 1), 1234, QStringLiteral("12345678000195"), 1.1,
         "NFe35081012345678000195550010000012341234567895"},
        // Wider numbers lose their leading digits.
        {135, 912345678, outubro2017, 1000001234, QStringLiteral("1234567800019599"), 4.0,
         "NFe35171012345678000195550010000012341123456781"},
        // An alphanumeric CNPJ goes in whole, upper-cased, and its letters count in the digit.
        {35, 4321, novembro2026, 4321, QStringLiteral("12ABC34501DE35"), 4.0,
         "NFe35261112ABC34501DE35550010000043211000043218"},
        {35, 4321, novembro2026, 4321, QStringLiteral("12abc34501de35"), 4.0,
         "NFe35261112ABC34501DE35550010000043211000043218"},
        // Anything that is not a bare CNPJ keeps only its digits, as before.
        {35, 4321, novembro2026, 4321, QStringLiteral("12.ABC.345/01DE-35"), 4.0,
         "NFe35261112345013500000550010000043211000043215"},
        {35, 4321, novembro2026, 4321, QStringLiteral("CNPJ1"), 4.0,
         "NFe35261110000000000000550010000043211000043219"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(GerarChaveAcesso(c.cUF, c.codigo, c.dEmi, 55, 1, c.nNF, 1, c.emitente, c.versao).toStdString(), c.chave)
            << c.chave;
    // A key that cannot be built comes back as an empty string and not as an exception, so callers
    // have to test for it.
    EXPECT_EQ(GerarChaveAcesso(35, 1, outubro2017, 55, 1, -5, 1, QString(), 4.0), QString());
}

TEST(CodigoNumericoChave, ZeroCodeAndMissingIdeAreTellApart)
{
    // -2 stands for a code that was read as 00000000 and must stay zero, while 0 means that no
    // code was read and asks for a random one.
    EXPECT_EQ(CodigoNumericoChave(-2, 4.0), 0);
    EXPECT_EQ(CodigoNumericoChave(123, 4.0), 123);
    // The codes are random, so only their range can be checked, over several draws. It is one
    // digit wider for layouts before 2.00, whose key has nine digits for the code.
    for (int i = 0; i < 20; ++i) {
        const int novo = CodigoNumericoChave(0, 4.0);
        EXPECT_GE(novo, 1);
        EXPECT_LE(novo, 99999998);
        const int antigo = CodigoNumericoChave(0, 1.1);
        EXPECT_GE(antigo, 1);
        EXPECT_LE(antigo, 999999998);
    }
}

TEST(TNFeW, RebuildsKeyDigitAndCodeFromTheFields)
{
    TNFe nfe = documentoComChave();
    // Differs from the fields only in the code, 99999999, and in the digit. The fields win: cNF
    // stays 12345678 and the file's code is not taken over.
    nfe.infNFe.ID = QStringLiteral("NFe35171012345678000195550010000012341999999990");
    TNFeW w = writerComAlertas(nfe);
    EXPECT_TRUE(w.GerarXml());
    EXPECT_EQ(nfe.infNFe.ID, QStringLiteral("NFe35171012345678000195550010000012341123456781"));
    EXPECT_EQ(nfe.Ide.cDV, 1);
    EXPECT_EQ(nfe.Ide.cNF, 12345678);
    // The file's key is kept beside the rebuilt one, and said.
    EXPECT_EQ(nfe.infNFe.IDArquivo, QStringLiteral("NFe35171012345678000195550010000012341999999990"));
    ASSERT_EQ(w.ListaDeAlertas.size(), 1);
    EXPECT_EQ(w.ListaDeAlertas[0],
              QStringLiteral("TAG:NFe/infNFe ID:A03/infNFe(Chave de acesso) - A chave do arquivo "
                             "(NFe35171012345678000195550010000012341999999990) difere da chave calculada pelos "
                             "campos (NFe35171012345678000195550010000012341123456781)."));

    // A key that agrees leaves nothing beside it.
    TNFe igual = documentoComChave();
    igual.infNFe.ID = QStringLiteral("NFe35171012345678000195550010000012341123456781");
    TNFeW wIgual = writerComAlertas(igual);
    wIgual.GerarXml();
    EXPECT_EQ(igual.infNFe.IDArquivo, QString());
    EXPECT_TRUE(wIgual.ListaDeAlertas.isEmpty());
}

TEST(TNFeW, CodeOfTheKey)
{
    TNFe zero = documentoComChave();
    zero.Ide.cNF = -2;   // read as 00000000
    TNFeW(zero).GerarXml();
    EXPECT_EQ(zero.infNFe.ID.mid(38, 8), QStringLiteral("00000000"));
    EXPECT_EQ(zero.Ide.cNF, 0);
    // With the code at zero the rest of the key sums differently, so the digit is 3 and no longer
    // 1.
    EXPECT_EQ(zero.Ide.cDV, 3);

    TNFe semIde = documentoComChave();
    semIde.Ide.cNF = 0;
    TNFeW(semIde).GerarXml();
    // The drawn code is written back to the field, so the document and its key tell the same
    // number.
    EXPECT_GE(semIde.Ide.cNF, 1);
    EXPECT_EQ(semIde.infNFe.ID.mid(38, 8), QStringLiteral("%1").arg(semIde.Ide.cNF, 8, 10, QLatin1Char('0')));

    TNFe largo = documentoComChave();
    largo.Ide.cNF = 123456789;
    TNFeW(largo).GerarXml();
    // The field is cut to the last eight digits, as in the key, so that the two do not drift
    // apart.
    EXPECT_EQ(largo.Ide.cNF, 23456789);
}

TEST(TNFeW, TaxOfficeIssuerFromLayout2)
{
    TNFe nfe = documentoComChave();
    nfe.Avulsa.CNPJ = QStringLiteral("99888777000166");
    TNFeW(nfe).GerarXml();
    // The issuer starts at 9, after "NFe", the state and the year and month. With Avulsa.CNPJ
    // filled in, it takes the place of the CNPJ in Emit.
    EXPECT_EQ(nfe.infNFe.ID.mid(9, 14), QStringLiteral("99888777000166"));
}

TEST(TNFeW, KeyThatCannotBeBuiltLeavesAnAlert)
{
    TNFe nfe = documentoComChave();
    nfe.infNFe.ID = QStringLiteral("NFe123");
    nfe.Ide.nNF = -1;
    TNFeW w = writerComAlertas(nfe);
    w.GerarXml();
    // The old key is not left standing: ID becomes empty and what the file had moves to IDArquivo.
    EXPECT_EQ(nfe.infNFe.ID, QString());
    EXPECT_EQ(nfe.infNFe.IDArquivo, QStringLiteral("NFe123"));
    EXPECT_EQ(nfe.Ide.cNF, 12345678);
    // Only the failure is reported; there is no second alert about a difference, since there is no
    // rebuilt key to compare with.
    ASSERT_EQ(w.ListaDeAlertas.size(), 1);
    EXPECT_EQ(w.ListaDeAlertas[0], QStringLiteral("TAG:NFe/infNFe ID:A01/infNFe(Chave do DFe) - Erro ao gerar a chave da NFe!."));
}

// An invoice from an alphanumeric CNPJ loads with the key it carries: rebuilding keeps the
// letters and finds the same check digit.
TEST(TNFeW, AlphanumericIssuerKeepsItsKey)
{
    TNFeComponent componente;
    ASSERT_TRUE(componente.NotasFiscais.LoadFromFile(testsupport::fixturePath("nfe-cnpj-alfanumerico.xml"), true));
    const NotaFiscal& nota = componente.NotasFiscais.GetItem(0);
    EXPECT_EQ(nota.NFe.infNFe.ID, QStringLiteral("NFe35261112ABC34501DE35550010000043211000043218"));
    // The protocol in the file carries the key without its prefix, which gives a reference
    // independent of the rebuilding.
    EXPECT_EQ(nota.NFe.procNFe.chNFe, nota.NFe.infNFe.ID.mid(3));
    EXPECT_EQ(nota.NFe.Ide.cDV, 8);
    EXPECT_EQ(nota.NFe.Ide.cNF, 4321);
    EXPECT_EQ(nota.NFe.Emit.CNPJCPF, QStringLiteral("12ABC34501DE35"));
    EXPECT_EQ(nota.NFe.Dest.CNPJCPF, QStringLiteral("Z9Y8X7W6000105"));
    EXPECT_EQ(nota.Alertas, QString());
}
