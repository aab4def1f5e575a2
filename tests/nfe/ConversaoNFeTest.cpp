#include <gtest/gtest.h>

#include "nfe/ConversaoNFe.h"

TEST(ConversaoNFe, CodeToMemberFollowsTheTablesAndTheirQuirks)
{
    bool ok = false;
    EXPECT_EQ(CodigoParaTipoAmbiente(ok, "2"), taHomologacao); EXPECT_TRUE(ok);
    EXPECT_EQ(CodigoParaTipoAmbiente(ok, "3"), taProducao); EXPECT_FALSE(ok);
    EXPECT_EQ(CodigoParaTipoAmbiente(ok, ""), taProducao); EXPECT_FALSE(ok);
    EXPECT_EQ(CodigoParaCRT(ok, ""), crtRegimeNormal); EXPECT_TRUE(ok);
    EXPECT_EQ(CodigoParaCSTIcms(ok, "91"), cstICMSOutraUF); EXPECT_TRUE(ok);
    EXPECT_EQ(CodigoParaCSOSNIcms(ok, "102"), csosn102); EXPECT_TRUE(ok);
    EXPECT_EQ(CodigoParaCSOSNIcms(ok, ""), csosnVazio); EXPECT_TRUE(ok);
    EXPECT_EQ(CodigoParaCSOSNIcms(ok, "0"), csosnVazio); EXPECT_FALSE(ok);
    EXPECT_EQ(CodigoParaTipoImpressao(ok, "4"), tiNFCeA4);
    EXPECT_EQ(CodigoParaIndicadorTotal(ok, "1"), itSomaTotalNFe); EXPECT_TRUE(ok);
    EXPECT_EQ(CodigoParaIndicadorTotal(ok, "2"), itNaoSomaTotalNFe); EXPECT_FALSE(ok);
    EXPECT_EQ(CodigoParaFormaPagamento(ok, "1"), fpDinheiro); EXPECT_FALSE(ok);
    EXPECT_EQ(CodigoParaIndEscala(ok, "s"), ieRelevante); EXPECT_TRUE(ok);
    EXPECT_EQ(CodigoParaRegTribISSQN(ok, "9"), RTISSNenhum); EXPECT_FALSE(ok);
    EXPECT_EQ(CodigoParaTpIntegra(ok, ""), tiNaoInformado); EXPECT_TRUE(ok);
}

TEST(ConversaoNFe, MemberToCodeGivesTheLaterPairOrNothing)
{
    EXPECT_EQ(CRTParaCodigo(crtRegimeNormal), "3");
    EXPECT_EQ(CSTIcmsParaCodigo(cstICMSOutraUF), "90");
    EXPECT_EQ(CSTIcmsParaCodigo(cstPart10), "10");
    EXPECT_EQ(CSTIcmsParaCodigo(cstRep60), "60");
    EXPECT_EQ(CSTIcmsParaCodigo(cst45), "");
    EXPECT_EQ(CSTIcmsParaCodigo(cstVazio), "");
    EXPECT_EQ(CSOSNIcmsParaCodigo(csosnVazio), "0");
    EXPECT_EQ(TipoImpressaoParaCodigo(tiNFCe), "4");
    EXPECT_EQ(IndicadorTotalParaCodigo(itSomaTotalNFe), "1");
    EXPECT_EQ(RegTribISSQNParaCodigo(RTISSNenhum), "0");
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
