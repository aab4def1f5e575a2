/*
 * Checks the texts printed for states, freight, payment of fuel and vehicle codes and similar
 * fields, comparing each call's result with a literal. A known code gives its description, usually
 * with the code in front, while an unknown one generally gives the code followed directly by a
 * fallback text with no dash.
 */
#include <gtest/gtest.h>

#include "nfe/ConversaoNFeTextos.h"

TEST(ConversaoNFeTextos, TextosDosCodigos)
{
    struct Caso {
        QString obtido;
        const char* esperado;
    };
    // Numeric codes are padded to two digits only when the table knows them: vehicle type 6 prints
    // as 06-AUTOMÓVEL, but species 0 falls back to 0NÃO DEFINIDA. The VIN letter is
    // case-sensitive, and its fallback leaves the letter out. An unknown state code such as 10
    // gives an empty text.
    const Caso casos[] = {
        {CodigoUFParaSigla(35), "SP"},
        {CodigoUFParaSigla(11), "RO"},
        {CodigoUFParaSigla(53), "DF"},
        {CodigoUFParaSigla(10), ""},
        {TextoMembro(mfContaDestinatario), "1 - DEST/REM"},
        {TextoMembro(mfSemFrete), "9 - SEM FRETE"},
        {TextoMembro(mfProprioRemetente), "3 - PRÓPRIO/REM"},
        {TextoMembro(mfProprioDestinatario), "4 - PRÓPRIO/DEST"},
        {TextoMembro(ipJusticaFederal), "JUSTIÇA FEDERAL"},
        {TextoMembro(toOutros), "0-OUTROS"},
        {DescricaoCombustivel("02"), "02-GASOLINA"},
        {DescricaoCombustivel("18"), "18-GASOLINA/ELÉTRICO"},
        {DescricaoCombustivel("X"), "XNÃO DEFINIDO"},
        {DescricaoCombustivel("19"), "19NÃO DEFINIDO"},
        {DescricaoCombustivel(""), "NÃO DEFINIDO"},
        {DescricaoTipoVeiculo(6), "06-AUTOMÓVEL"},
        {DescricaoTipoVeiculo(26), "26-MOTOR-CASA"},
        {DescricaoTipoVeiculo(27), "27NÃO DEFINIDO"},
        {DescricaoEspecieVeiculo(7), "07-COLEÇÃO"},
        {DescricaoEspecieVeiculo(0), "0NÃO DEFINIDA"},
        {DescricaoVIN("R"), "R-REMARCADO"},
        {DescricaoVIN("N"), "N-NORMAL"},
        {DescricaoVIN("r"), "NÃO DEFINIDA"},
        {TextoMembro(cvSemiAcabado), "3-SEMI-ACABADO"},
        {DescricaoCorDenatran("07"), "07-GRENÁ"},
        {DescricaoCorDenatran("17"), "17NÃO DEFINIDA"},
        {DescricaoRestricaoVeiculo(0), "0-NÃO HÁ"},
        {DescricaoRestricaoVeiculo(9), "9-OUTRAS"},
        {DescricaoRestricaoVeiculo(5), "5NÃO DEFINIDO"},
        {TextoMembro(taUsoRestrito), "1-USO RESTRITO"},
    };
    // The literals hold UTF-8 bytes, so they must be decoded as such before accented texts can
    // match.
    for (const Caso& c : casos)
        EXPECT_EQ(c.obtido, QString::fromUtf8(c.esperado));
}
