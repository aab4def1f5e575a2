/*
 * Pins the conversions between codes in invoice texts and enum members in both directions, and
 * those for layout versions and document models. The two directions are not inverses: code 91
 * reads as cstICMSOutraUF, which is written back as 90. Reading returns a member even when the
 * code is unknown, so the flag passed in is what tells a real match from a fallback.
 */
#include <gtest/gtest.h>

#include "nfe/ConversaoNFe.h"

TEST(ConversaoNFe, CodeToMemberFollowsTheTablesAndTheirQuirks)
{
    // One flag serves all the calls, so each call has to set it both ways; a value left from the
    // call before would break the next check.
    bool ok = false;
    EXPECT_EQ(CodigoParaMembro<TpcnTipoAmbiente>(ok, "2"), taHomologacao); EXPECT_TRUE(ok);
    // The fallback is an ordinary member, here taProducao, so a caller that skips the flag would
    // take code 3 for production.
    EXPECT_EQ(CodigoParaMembro<TpcnTipoAmbiente>(ok, "3"), taProducao); EXPECT_FALSE(ok);
    EXPECT_EQ(CodigoParaMembro<TpcnTipoAmbiente>(ok, ""), taProducao); EXPECT_FALSE(ok);
    // Whether an empty code is accepted depends on the table: it fails for TpcnTipoAmbiente but is
    // a valid entry for TpcnCRT.
    EXPECT_EQ(CodigoParaMembro<TpcnCRT>(ok, ""), crtRegimeNormal); EXPECT_TRUE(ok);
    EXPECT_EQ(CodigoParaMembro<TpcnCSTIcms>(ok, "91"), cstICMSOutraUF); EXPECT_TRUE(ok);
    EXPECT_EQ(CodigoParaMembro<TpcnCSOSNIcms>(ok, "102"), csosn102); EXPECT_TRUE(ok);
    EXPECT_EQ(CodigoParaMembro<TpcnCSOSNIcms>(ok, ""), csosnVazio); EXPECT_TRUE(ok);
    // The code 0 is refused on reading although csosnVazio is written as 0, so this value does not
    // survive a round trip.
    EXPECT_EQ(CodigoParaMembro<TpcnCSOSNIcms>(ok, "0"), csosnVazio); EXPECT_FALSE(ok);
    EXPECT_EQ(CodigoParaMembro<TpcnTipoImpressao>(ok, "4"), tiNFCeA4);
    EXPECT_EQ(CodigoParaMembro<TpcnIndicadorTotal>(ok, "1"), itSomaTotalNFe); EXPECT_TRUE(ok);
    EXPECT_EQ(CodigoParaMembro<TpcnIndicadorTotal>(ok, "2"), itNaoSomaTotalNFe); EXPECT_FALSE(ok);
    // The member alone cannot show the failure: a lone 1 gives fpDinheiro with the flag false.
    EXPECT_EQ(CodigoParaMembro<TpcnFormaPagamento>(ok, "1"), fpDinheiro); EXPECT_FALSE(ok);
    EXPECT_EQ(CodigoParaMembro<TpcnIndEscala>(ok, "s"), ieRelevante); EXPECT_TRUE(ok);
    // Case aside, also for a letter outside ASCII that folds into the code's (the long s).
    EXPECT_EQ(CodigoParaMembro<TpcnIndEscala>(ok, "n"), ieNaoRelevante); EXPECT_TRUE(ok);
    EXPECT_EQ(CodigoParaMembro<TpcnIndEscala>(ok, QStringLiteral(u"\u017F")), ieRelevante); EXPECT_TRUE(ok);
    EXPECT_EQ(CodigoParaMembro<TpcnIndEscala>(ok, "@"), ieRelevante); EXPECT_FALSE(ok);
    EXPECT_EQ(CodigoParaMembro<TpcnRegTribISSQN>(ok, "9"), RTISSNenhum); EXPECT_FALSE(ok);
    EXPECT_EQ(CodigoParaMembro<TtpIntegra>(ok, ""), tiNaoInformado); EXPECT_TRUE(ok);
}

TEST(ConversaoNFe, MemberToCodeGivesTheLaterPairOrNothing)
{
    EXPECT_EQ(MembroParaCodigo(crtRegimeNormal), "3");
    EXPECT_EQ(MembroParaCodigo(cstICMSOutraUF), "90");
    EXPECT_EQ(MembroParaCodigo(cstPart10), "10");
    EXPECT_EQ(MembroParaCodigo(cstRep60), "60");
    // A member without a code gives an empty text rather than an error.
    EXPECT_EQ(MembroParaCodigo(cst45), "");
    EXPECT_EQ(MembroParaCodigo(cstVazio), "");
    EXPECT_EQ(MembroParaCodigo(csosnVazio), "0");
    // Code 4 belongs to two members: it is written for tiNFCe but read as tiNFCeA4.
    EXPECT_EQ(MembroParaCodigo(tiNFCe), "4");
    EXPECT_EQ(MembroParaCodigo(itSomaTotalNFe), "1");
    EXPECT_EQ(MembroParaCodigo(RTISSNenhum), "0");
    EXPECT_STREQ(NomeMembro(cstPart10), "cstPart10");
    EXPECT_STREQ(NomeMembro(ve310), "ve310");
}

TEST(ConversaoNFe, VersionsAndModels)
{
    bool ok = false;
    EXPECT_EQ(NumeroParaVersaoDF(ok, 2.0), ve200);
    EXPECT_EQ(NumeroParaVersaoDF(ok, 3.0), ve300);
    EXPECT_EQ(NumeroParaVersaoDF(ok, 3.1), ve310);
    EXPECT_EQ(NumeroParaVersaoDF(ok, 4.0), ve400);
    EXPECT_TRUE(ok);
    EXPECT_DOUBLE_EQ(VersaoDFParaNumero(ve310), 3.10);
    EXPECT_EQ(ModeloDFParaSigla(moNFCe), "NFCe");
    EXPECT_EQ(ModeloDFParaSigla(moNFe), "NFe");
}
