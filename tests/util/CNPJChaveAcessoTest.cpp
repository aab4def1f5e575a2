#include <gtest/gtest.h>

#include "util/CNPJChaveAcesso.h"

TEST(DigitosCNPJ, AlphanumericAndNumericRoots)
{
    struct Caso { const char* raiz; const char* digitos; };
    const Caso casos[] = {
        {"12ABC34501DE", "35"},   // letters count as their code minus 48: A is 17
        {"112223330001", "81"},
        {"123456780001", "95"},
        {"ABCDEF000004", "03"},   // first sum leaves a remainder below 2
        {"000000000000", "00"},
        {"12abc34501de", ""},     // only capitals are CNPJ letters
        {"12ABC34501D", ""},
        {"12.ABC.345/0", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DigitosCNPJ(QString::fromLatin1(c.raiz)), QString::fromLatin1(c.digitos)) << c.raiz;
}

TEST(CNPJValido, FormAndCheckDigits)
{
    struct Caso { const char* cnpj; bool forma; bool valido; };
    const Caso casos[] = {
        {"12ABC34501DE35", true, true},
        {"11222333000181", true, true},
        {"12ABC34501DE36", true, false},
        {"11222333000180", true, false},
        {"12ABC34501DEA5", false, false},   // check digits are never letters
        {"12abc34501de35", false, false},
        {"12.ABC.345/01DE-35", false, false},
        {"1122233300018", false, false},
        {"CNPJ1", false, false},
        {"", false, false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(TemFormaCNPJ(QString::fromLatin1(c.cnpj)), c.forma) << c.cnpj;
        EXPECT_EQ(CNPJValido(QString::fromLatin1(c.cnpj)), c.valido) << c.cnpj;
    }
}

TEST(ChaveAcessoValida, IssuerLettersOnlyWhereTheCNPJLies)
{
    struct Caso { const char* chave; bool valida; };
    const Caso casos[] = {
        {"35261112ABC34501DE35550010000043211000043218", true},
        {"35171012345678000195550010000012341123456781", true},
        {"35261112ABC34501DE35550010000043211000043215", false},   // the digit of the key without letters
        {"35261112345013500000550010000043211000043215", true},    // that key is sound in itself
        {"35261112abc34501de35550010000043211000043218", false},
        {"3526111A345678000195550010000012341123456781", false},   // a letter in the year and month
        {"35171012345678000195550010000012341123456A81", false},
        {"NFe35171012345678000195550010000012341123456781", false},
        {"3517101234567800019555001000001234112345678", false},
        {"", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ChaveAcessoValida(QString::fromLatin1(c.chave)), c.valida) << c.chave;
    EXPECT_EQ(DigitoChaveAcesso(QStringLiteral("35261112ABC34501DE3555001000004321100004321")), 8);
}

// Letters survive only where a CNPJ can hold them; every other text keeps only its digits, as
// every key and placeholder did before alphanumeric CNPJs.
TEST(CaracteresChave, LettersOnlyInTheIssuersCNPJ)
{
    struct Caso { const char* texto; const char* chave; };
    const Caso casos[] = {
        {"NFe35261112ABC34501DE35550010000043211000043218", "35261112ABC34501DE35550010000043211000043218"},
        {"35261112ABC34501DE35550010000043211000043218", "35261112ABC34501DE35550010000043211000043218"},
        {"NFe35171012345678000195550010000012341123456781", "35171012345678000195550010000012341123456781"},
        {"NFe35261112ABC34501DE35550010000043211000043219", "35261112ABC34501DE35550010000043211000043219"},
        {"NFe35261112ABC34501DEA5550010000043211000043218", "35261112345015550010000043211000043218"},
        {"3526 1112 ABC3 4501 DE35 5500 1000 0043 2110 0004 3218", "352611123450135550010000043211000043218"},
        {"ID141140001099781", "141140001099781"},
        {"string", ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(CaracteresChave(QString::fromLatin1(c.texto)), QString::fromLatin1(c.chave)) << c.texto;
}

TEST(FormaCNPJ, UpperCasesACNPJAndRefusesTheRest)
{
    EXPECT_EQ(FormaCNPJ("12abc34501de35"), "12ABC34501DE35");
    EXPECT_EQ(FormaCNPJ("11222333000181"), "11222333000181");
    for (const char* outro : {"12.ABC.345/01DE-35", "12345678901", "CNPJ1", "12ABC34501DEXX", ""})
        EXPECT_EQ(FormaCNPJ(QString::fromLatin1(outro)), QString()) << outro;
}
