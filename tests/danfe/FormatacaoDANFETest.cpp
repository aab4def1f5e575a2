/*
 * Pins the exact strings printed on a DANFE for numbers, dates, phones, documents, postal codes
 * and keys. The free functions are called directly or through value tables, one run per row. The
 * renderer's own format methods go through a fixture whose settings the tests change as they go,
 * so the order of lines matters there. The contingency key's check digit is also computed a second
 * time here, apart from the function under test.
 */
#include <gtest/gtest.h>

#include "danfe/FormatacaoDANFE.h"
#include "danfe/NFeDANFEClass.h"
#include "nfe/NFe.h"
#include "util/DateTime.h"

namespace {

struct CasoNumero {
    const char* mascara;
    double valor;
    const char* esperado;
};

class FormatarNumeroBRTest : public testing::TestWithParam<CasoNumero> {};

TEST_P(FormatarNumeroBRTest, SeparadoresFixos)
{
    const CasoNumero& c = GetParam();
    EXPECT_EQ(FormatarNumeroBR(QString::fromUtf8(c.mascara), c.valor), QString::fromUtf8(c.esperado));
}

// A comma in the mask turns on thousands grouping and the zeros after the point fix the decimals:
// 1234.5 under ",0.000" gives 1.234,500, while 1234 under "0" stays 1234. An empty mask acts as
// grouping with two decimals. Surplus decimals are rounded, not cut, so 0.005 becomes 0,01.
INSTANTIATE_TEST_SUITE_P(Casos, FormatarNumeroBRTest,
    testing::Values(CasoNumero{"", 1234.5, "1.234,50"}, CasoNumero{",0.0000", 0, "0,0000"},
        CasoNumero{",0.00", -2.5, "-2,50"}, CasoNumero{",0.000", 1234.5, "1.234,500"},
        CasoNumero{"0", 1234, "1234"}, CasoNumero{",0.00", 0.005, "0,01"},
        CasoNumero{",0.00", 1234567.891, "1.234.567,89"}));

TEST(FormatacaoDANFE, MascaraDeDecimais)
{
    EXPECT_EQ(MontarMascaraDecimais(0, true), "0");
    EXPECT_EQ(MontarMascaraDecimais(-1, false), "0");
    EXPECT_EQ(MontarMascaraDecimais(4, true), ",0.0000");
    EXPECT_EQ(MontarMascaraDecimais(3, false), "0.000");
}

TEST(FormatacaoDANFE, PreenchimentoEZeros)
{
    // Both functions cut text longer than the width on the right, so even left padding keeps the
    // head "123" and not the tail.
    EXPECT_EQ(PreencherEsquerda("12345", 3, '0'), "123");
    EXPECT_EQ(PreencherEsquerda("1234", 9, '0'), "000001234");
    EXPECT_EQ(PreencherDireita("12345", 3, '0'), "123");
    EXPECT_EQ(PreencherDireita("12", 5, '0'), "12000");
    EXPECT_EQ(TirarZerosIniciais("000"), "0");
    EXPECT_EQ(TirarZerosIniciais("00120"), "120");
    EXPECT_EQ(TirarZerosIniciais(""), "");
}

TEST(FormatacaoDANFE, Datas)
{
    // A date left at zero prints as the TDateTime epoch, not as blank.
    EXPECT_EQ(TextoData(0), "30/12/1899");
    const TDateTime dt = util::EncodeDate(2017, 12, 31) + util::EncodeTime(14, 5, 9, 0);
    EXPECT_EQ(TextoData(dt), "31/12/2017");
    EXPECT_EQ(TextoDataHora(dt), "31/12/2017 14:05:09");
}

struct CasoTexto {
    const char* entrada;
    const char* esperado;
};

class TelefoneTest : public testing::TestWithParam<CasoTexto> {};
TEST_P(TelefoneTest, Mascara)
{
    EXPECT_EQ(MascararTelefone(QString::fromUtf8(GetParam().entrada)), QString::fromUtf8(GetParam().esperado));
}
// The digit count picks the layout: 8 or 9 digits have no area code, 10 or 11 do, and 12 or 13
// beginning with 55 also get the country prefix. The leading zero of 011 is discarded, but 0800
// keeps its own grouping. Zeros alone give an empty text.
INSTANTIATE_TEST_SUITE_P(Casos, TelefoneTest,
    testing::Values(CasoTexto{"(11) 3456-7890", "(11)3456-7890"}, CasoTexto{"11987654321", "(11)98765-4321"},
        CasoTexto{"0800 123 4567", "0800-123-4567"}, CasoTexto{"3456-7890", "3456-7890"},
        CasoTexto{"", ""}, CasoTexto{"0000", ""}, CasoTexto{"987654321", "98765-4321"},
        CasoTexto{"551134567890", "+55(11)3456-7890"}, CasoTexto{"5511987654321", "+55(11)98765-4321"},
        CasoTexto{"011 3456 7890", "(11)3456-7890"}));

class CNPJCPFTest : public testing::TestWithParam<CasoTexto> {};
TEST_P(CNPJCPFTest, Mascara)
{
    EXPECT_EQ(MascararCNPJCPF(QString::fromUtf8(GetParam().entrada)), QString::fromUtf8(GetParam().esperado));
}
// Digits that do not make a CNPJ are fitted to the CPF's 11 positions: "123" is filled with zeros
// on the left, and twelve digits lose the last one. "12ABC34501DEXY" leaves 1234501, printed as
// 000.012.345-01.
INSTANTIATE_TEST_SUITE_P(Casos, CNPJCPFTest,
    testing::Values(CasoTexto{"12345678000195", "12.345.678/0001-95"}, CasoTexto{"12345678901", "123.456.789-01"},
        CasoTexto{"123456789012", "123.456.789-01"}, CasoTexto{"123", "000.000.001-23"}, CasoTexto{"", ""},
        CasoTexto{"12.345.678/0001-95", "12.345.678/0001-95"},
        // A CNPJ's letters are kept, and a 14-position document with letters is never a CPF.
        CasoTexto{"12ABC34501DE35", "12.ABC.345/01DE-35"}, CasoTexto{"12abc34501de35", "12.ABC.345/01DE-35"},
        CasoTexto{"12.ABC.345/01DE-35", "12.ABC.345/01DE-35"},
        // Placeholders and texts that are not a CNPJ keep only their digits, as before.
        CasoTexto{"CNPJ1", "000.000.000-01"}, CasoTexto{"12ABC34501DEXY", "000.012.345-01"}));

TEST(FormatacaoDANFE, MascaraEChave)
{
    // The mask fills from its right end: a missing digit becomes a leading zero, as in 0800, and a
    // surplus one is dropped from the left, so 123456789 loses its 1.
    EXPECT_EQ(AplicarMascara("34567890", "****-****"), "3456-7890");
    EXPECT_EQ(AplicarMascara("8001234567", "****-***-****"), "0800-123-4567");
    EXPECT_EQ(AplicarMascara("123456789", "****-****"), "2345-6789");
    // An integer CEP has lost its leading zero, which is put back: 1310100 is 01310-100. A
    // five-digit value is instead completed with 000 on the right.
    EXPECT_EQ(MascararCEP(1310100), "01310-100");
    EXPECT_EQ(MascararCEP(12345), "12345-000");
    EXPECT_EQ(MascararCEP(0), "00000-000");
    EXPECT_EQ(MascararCEP(88015600), "88015-600");
    const QString chave = "35170512345678000195550010000012341000012345";
    const QString agrupada = "3517 0512 3456 7800 0195 5500 1000 0012 3410 0001 2345";
    EXPECT_EQ(AgruparChave(chave), agrupada);
    EXPECT_EQ(AgruparChave("NFe" + chave), agrupada);
    EXPECT_EQ(AgruparChave("3517.0512 3456-7800 0195 5500 1000 0012 3410 0001 2345"), agrupada);
    EXPECT_EQ(AgruparChave(""), "");
}

TEST(FormatacaoDANFE, ChaveDeContingencia)
{
    TNFe nfe;
    nfe.Ide.tpNF = tnSaida;
    nfe.Ide.tpEmis = teFSDA;
    nfe.Ide.dEmi = util::EncodeDate(2017, 5, 7);
    nfe.Dest.EnderDest.cMun = 3550308;
    nfe.Dest.CNPJCPF = "12345678901";
    nfe.Total.ICMSTot.vNF = Currency::fromDouble(1234.56);
    nfe.Total.ICMSTot.vICMS = Currency::fromDouble(10);
    const QString chave = GerarChaveContingencia(nfe);
    ASSERT_EQ(chave.size(), 36);
    // In order: the 35 of municipality 3550308, 5 for teFSDA, the document filled to 14 places,
    // 1234.56 as cents in 14 places, two one-digit fields and the day of issue.
    EXPECT_EQ(chave.left(35), "35" "5" "00012345678901" "00000000123456" "1" "2" "07");
    // Weighted sum of the 35 digits with the weights 4329876543..., mod 11.
    const QString pesos = "43298765432987654329876543298765432";
    int soma = 0;
    for (int i = 0; i < 35; ++i)
        soma += chave.at(i).digitValue() * pesos.at(i).digitValue();
    // Remainders 0 and 1 would give 11 and 10, which do not fit one digit, so they become 0. Here
    // the sum is 475, the remainder 2 and the digit 9.
    const int dv = soma % 11 < 2 ? 0 : 11 - soma % 11;
    EXPECT_EQ(chave.at(35).digitValue(), dv);

    nfe.Dest.EnderDest.UF = "EX";
    nfe.Ide.tpEmis = teNormal;
    EXPECT_EQ(GerarChaveContingencia(nfe).left(17), "99" "0" "00000000000000");
    nfe.Dest.EnderDest.UF = "SP";
    nfe.Ide.tpNF = tnEntrada;
    // On an incoming invoice the first two digits come from the issuer's municipality, not from
    // the recipient's 3550308.
    nfe.Emit.EnderEmit.cMun = 4106902;
    EXPECT_EQ(GerarChaveContingencia(nfe).left(2), "41");
}

// An alphanumeric recipient CNPJ fits the key's 14 positions as it fits the access key's, and
// counts in the check digit the same way; any other text there keeps the old digit 0 and no
// barcode.
TEST(FormatacaoDANFE, ChaveDeContingenciaComCNPJAlfanumerico)
{
    TNFe nfe;
    nfe.Ide.tpNF = tnSaida;
    nfe.Ide.tpEmis = teFSDA;
    nfe.Ide.dEmi = util::EncodeDate(2026, 11, 20);
    nfe.Dest.EnderDest.cMun = 3550308;
    nfe.Total.ICMSTot.vNF = Currency::fromDouble(10.26);
    nfe.Total.ICMSTot.vICMS = Currency::fromDouble(1.85);
    struct Caso { const char* destinatario; const char* chave; bool codigoDeBarras; };
    // Lower case letters are raised in the key. "CNPJ1" is padded to 14 places with its letters
    // kept, so that key has the right length and still fails the form test.
    const Caso casos[] = {
        {"Z9Y8X7W6000105", "355Z9Y8X7W6000105000000000010261220" "4", true},
        {"z9y8x7w6000105", "355Z9Y8X7W6000105000000000010261220" "4", true},
        {"CNPJ1", "355000000000CNPJ1000000000010261220" "0", false},
    };
    for (const Caso& c : casos) {
        nfe.Dest.CNPJCPF = QString::fromLatin1(c.destinatario);
        const QString chave = GerarChaveContingencia(nfe);
        EXPECT_EQ(chave, QString::fromLatin1(c.chave)) << c.destinatario;
        EXPECT_EQ(TemFormaChaveContingencia(chave), c.codigoDeBarras) << c.destinatario;
    }
    // Letters survive the grouping only in a key of valid form; the second key loses its four, and
    // the 32 digits left make eight groups.
    EXPECT_EQ(AgruparChave("355Z9Y8X7W60001050000000000102612204"),
              "355Z 9Y8X 7W60 0010 5000 0000 0001 0261 2204");
    EXPECT_EQ(AgruparChave("355000000000CNPJ10000000000102612200"), "3550 0000 0000 1000 0000 0001 0261 2200");
}

class RenderizadorFormatosTest : public testing::Test {
protected:
    TNFeDANFEClass danfe;
    void SetUp() override
    {
        danfe.CasasDecimais.Set_qCom(4);
        danfe.CasasDecimais.Set_vUnCom(4);
    }
};

TEST_F(RenderizadorFormatosTest, QuantidadesEValores)
{
    EXPECT_EQ(danfe.FormatQuantidade(3, false), "3");
    EXPECT_EQ(danfe.FormatQuantidade(3, true), "3,0000");
    EXPECT_EQ(danfe.FormatQuantidade(1234.5, false), "1.234,5000");
    EXPECT_EQ(danfe.FormatValorUnitario(1234.5), "1.234,5000");
    EXPECT_EQ(danfe.ManterQuantidades(2, 0), "2,0000");
    EXPECT_EQ(danfe.ManterQuantidades(2, 24), "2,0000\r\n24,0000");
    EXPECT_EQ(danfe.ManterValoresUnitarios(1.5, 0.125), "1,5000\r\n0,1250");
    EXPECT_EQ(danfe.ManterUnidades(" UN ", " "), "UN");
    EXPECT_EQ(danfe.ManterUnidades("UN", "CX"), "UN\r\nCX");
    danfe.CasasDecimais.Set_qCom(0);
    EXPECT_EQ(danfe.FormatQuantidade(1234, true), "1234");
    // From here the masks replace the decimal counts. 1234.25 at one decimal is an exact tie and
    // goes up to 1.234,3; rounding to even would give 1.234,2.
    danfe.CasasDecimais.Formato = tdetMascara;
    danfe.CasasDecimais._Mask_qCom = ",0.0";
    danfe.CasasDecimais._Mask_vUnCom = "0.000";
    EXPECT_EQ(danfe.FormatQuantidade(1234.25, true), "1.234,3");
    EXPECT_EQ(danfe.FormatValorUnitario(1234.25), "1234,250");
}

TEST_F(RenderizadorFormatosTest, CodigoENome)
{
    EXPECT_EQ(danfe.ManterCodigo(" 789 ", " A1 "), "A1");
    danfe.UsaCodigoEanImpressao = true;
    EXPECT_EQ(danfe.ManterCodigo(" 789 ", " A1 "), "789");
    EXPECT_EQ(danfe.ManterCodigo("  ", " A1 "), "A1");
    EXPECT_EQ(danfe.ManterNomeImpresso("Razão", "Fantasia"), "Razão");
    danfe.ImprimeNomeFantasia = true;
    EXPECT_EQ(danfe.ManterNomeImpresso("Razão", "Fantasia"), "Fantasia");
    EXPECT_EQ(danfe.ManterNomeImpresso("Razão", ""), "Razão");
}

TEST(CasasDecimais, ForaDaFaixaGuardaDois)
{
    // A count out of range is stored as 2, not clamped to the nearest limit. The -1 follows a
    // stored 4, which shows that the old value is overwritten. Quantities allow up to 4 decimals,
    // unit prices up to 10.
    TCasasDecimais c;
    c.Set_qCom(5);
    EXPECT_EQ(c._qCom(), 2);
    c.Set_qCom(4);
    EXPECT_EQ(c._qCom(), 4);
    c.Set_qCom(-1);
    EXPECT_EQ(c._qCom(), 2);
    c.Set_vUnCom(10);
    EXPECT_EQ(c._vUnCom(), 10);
    c.Set_vUnCom(11);
    EXPECT_EQ(c._vUnCom(), 2);
}

} // namespace
