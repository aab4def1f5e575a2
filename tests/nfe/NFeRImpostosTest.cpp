/*
 * Checks how the tax groups of an item are read into TImposto. Most tests look at one sixteen-item
 * fixture, parsed once and shared read-only, where different items exercise different tax groups;
 * the rest build a one-item document with documento to vary the direction or version. Many checks
 * expect zero or a default, because similar tag names in neighbouring groups must not leak into a
 * field whose own tag is absent.
 */
#include <gtest/gtest.h>

#include "nfe/NFe.h"
#include "support/Fixtures.h"

namespace {

Currency moeda(const char* texto) { return Currency::fromDouble(QByteArray(texto).toDouble()); }

// The static is filled on the first call and then shared by the tests, hence the const reference:
// a test that needs to change or reread an invoice must make its own. Items count from 1 in the
// fixture but from 0 in Det, so item 9 is Det[8].
const TNFe& notaDeImpostos()
{
    static const TNFe nfe = [] {
        TNFe n;
        n.SetXMLString(testsupport::readBytes(testsupport::fixturePath("impostos-v400.xml")));
        return n;
    }();
    return nfe;
}

// Builds the smallest invoice these tests need: a direction, a version and one item. imposto is
// inserted as it stands, so it must be well-formed XML.
QByteArray documento(const char* tpNF, const char* versao, const QByteArray& imposto)
{
    return "<NFe><infNFe versao=\"" + QByteArray(versao) + "\" Id=\"NFe35240312345678000195550010000001231000001239\">"
           "<ide><tpNF>" + tpNF + "</tpNF></ide><det nItem=\"1\"><prod><cProd>1</cProd></prod><imposto>" + imposto
           + "</imposto></det><total/></infNFe></NFe>";
}

} // namespace

// CST alone does not describe an item: cst00 also appears for item 2, which has a CSOSN instead,
// and for item 15, which has no ICMS. The table therefore checks both fields, and the sharing and
// retention cases have members of their own, such as cstPart10 and cstRep41.
TEST(NFeRImpostos, CSTDoICMSComORefinamento)
{
    const struct {
        int item;
        TpcnCSTIcms CST;
        TpcnCSOSNIcms CSOSN;
    } casos[] = {
        {1, cst00, csosnVazio},
        {2, cst00, csosn102},    // Simples Nacional: no CST tag
        {3, cstPart10, csosnVazio},
        {4, cstPart90, csosnVazio},
        {5, cst90, csosnVazio},  // pBCOp alone does not make a sharing at reading time
        {6, cstRep41, csosnVazio},
        {7, cst41, csosnVazio},
        {8, cst60, csosnVazio},
        {10, cst41, csosnVazio}, // negative retained base: only values above zero count
        {11, cst60, csosnVazio},
        {15, cst00, csosnVazio}, // service item without ICMS
    };
    const TNFe& nfe = notaDeImpostos();
    // Guards the indexing below, which would otherwise run past the end of a shorter list.
    ASSERT_EQ(nfe.Det.Count(), 16);
    for (const auto& c : casos) {
        const TICMS& icms = nfe.Det[c.item - 1].Imposto.ICMS;
        EXPECT_EQ(icms.CST, c.CST) << "item " << c.item;
        EXPECT_EQ(icms.CSOSN, c.CSOSN) << "item " << c.item;
    }
    // Code 45 is in no table: it is kept as read, never taken for 00.
    const TICMS& item9 = nfe.Det[8].Imposto.ICMS;
    EXPECT_TRUE(item9.CST.desconhecido());
    EXPECT_EQ(MembroParaCodigo(item9.CST), QStringLiteral("45"));
}

TEST(NFeRImpostos, ValoresDoICMSDeCadaSubgrupo)
{
    const TNFe& nfe = notaDeImpostos();
    const TImposto& i1 = nfe.Det[0].Imposto;
    EXPECT_EQ(i1.vTotTrib, moeda("31.45"));
    EXPECT_EQ(i1.ICMS.modBC, dbiValorOperacao);
    EXPECT_EQ(i1.ICMS.vBC, moeda("100"));
    EXPECT_EQ(i1.ICMS.pICMS, moeda("18"));
    EXPECT_EQ(i1.ICMS.vICMS, moeda("18"));
    // The group has no such tags, and an absent amount reads as zero.
    EXPECT_EQ(i1.ICMS.vBCST, Currency());
    EXPECT_EQ(i1.ICMS.vFCP, Currency());

    const TICMS& sn = nfe.Det[1].Imposto.ICMS;
    EXPECT_EQ(sn.vBC, Currency());
    EXPECT_EQ(sn.motDesICMS, mdiTaxi);
    EXPECT_EQ(sn.modBCST, dbisPrecoTabelado);

    const TICMS& part = nfe.Det[2].Imposto.ICMS;
    EXPECT_EQ(part.UFST, "SP");
    EXPECT_EQ(part.pBCOp, moeda("100"));
    EXPECT_EQ(part.modBCST, dbisMargemValorAgregado);
    EXPECT_EQ(part.pMVAST, moeda("40"));
    EXPECT_EQ(part.vICMSST, moeda("13.20"));

    const TICMS& st = nfe.Det[7].Imposto.ICMS;
    EXPECT_EQ(st.vBCSTDest, moeda("80"));
    EXPECT_EQ(st.vICMSSTDest, moeda("9.60"));

    const TICMS& i60 = nfe.Det[10].Imposto.ICMS;
    EXPECT_EQ(i60.orig, oeEstrangeiraAdquiridaBrasil);
    // This item has retained amounts alone, and they must not land in vBC or vICMS. The figures
    // agree with each other: 18% of 135 is 24.30 and 2% of 135 is 2.70.
    EXPECT_EQ(i60.vBC, Currency());
    EXPECT_EQ(i60.vICMS, Currency());
    EXPECT_EQ(i60.vBCSTRet, moeda("135"));
    EXPECT_EQ(i60.vICMSSTRet, moeda("24.30"));
    EXPECT_EQ(i60.pST, moeda("18"));
    EXPECT_EQ(i60.vBCFCPSTRet, moeda("135"));
    EXPECT_EQ(i60.pFCPSTRet, moeda("2"));
    EXPECT_EQ(i60.vFCPSTRet, moeda("2.70"));

    // vICMSDeson does not answer for vICMS.
    const TICMS& deson = nfe.Det[11].Imposto.ICMS;
    EXPECT_EQ(deson.vICMSDeson, moeda("10"));
    EXPECT_EQ(deson.vICMS, Currency());
    EXPECT_EQ(deson.motDesICMS, mdiOutros);

    const TICMS& dif = nfe.Det[12].Imposto.ICMS;
    EXPECT_EQ(dif.pRedBC, moeda("10"));
    // The operation's tax less the deferred part gives the tax due: 33.3333% of 16.20 is 5.40,
    // which leaves 10.80. Three similar tag names, three different values, so a mix-up shows.
    EXPECT_EQ(dif.vICMSOp, moeda("16.20"));
    EXPECT_EQ(dif.pDif, moeda("33.3333"));
    EXPECT_EQ(dif.vICMSDif, moeda("5.40"));
    EXPECT_EQ(dif.vICMS, moeda("10.80"));

    const TICMS& fcp = nfe.Det[13].Imposto.ICMS;
    EXPECT_EQ(fcp.pFCP, moeda("2"));
    EXPECT_EQ(fcp.vFCP, moeda("2"));
}

TEST(NFeRImpostos, IPIConformeOsSubgruposEODirecaoDaNota)
{
    const TNFe& nfe = notaDeImpostos();
    const TIPI& nt = nfe.Det[11].Imposto.IPI;
    EXPECT_EQ(nt.CST, ipi53);
    EXPECT_EQ(nt.cEnq, "999");
    // An untaxed IPI has a CST but no rate or amount, so both stay zero.
    EXPECT_EQ(nt.pIPI, Currency());
    EXPECT_EQ(nt.vIPI, Currency());

    EXPECT_EQ(nfe.Det[12].Imposto.IPI.CST, ipi03);   // neither sub-group, outgoing invoice
    EXPECT_EQ(nfe.Det[0].Imposto.IPI.CST, ipi00);    // no IPI group: untouched

    const TIPI& trib = nfe.Det[13].Imposto.IPI;
    EXPECT_EQ(trib.clEnq, "A1");
    EXPECT_EQ(trib.CNPJProd, "11222333000181");
    EXPECT_EQ(trib.cSelo, "SELO1");
    EXPECT_EQ(trib.qSelo, 7);
    EXPECT_EQ(trib.cEnq, "101");
    EXPECT_EQ(trib.CST, ipi50);
    EXPECT_EQ(trib.vBC, moeda("100"));
    EXPECT_EQ(trib.pIPI, moeda("10"));
    EXPECT_EQ(trib.vIPI, moeda("10"));

    TNFe entrada;
    entrada.SetXMLString(documento("0", "4.00", "<IPI><cEnq>999</cEnq></IPI>"));
    EXPECT_EQ(entrada.Det[0].Imposto.IPI.CST, ipi53);
}

TEST(NFeRImpostos, IIPISCOFINSEICMSUFDest)
{
    const TImposto& imp = notaDeImpostos().Det[13].Imposto;
    EXPECT_EQ(imp.II.vBc, moeda("200"));
    EXPECT_EQ(imp.II.vDespAdu, moeda("10"));
    EXPECT_EQ(imp.II.vII, moeda("20"));
    EXPECT_EQ(imp.II.vIOF, moeda("1"));

    EXPECT_EQ(imp.PIS.CST, pis01);
    EXPECT_EQ(imp.PIS.vBC, moeda("100"));
    EXPECT_EQ(imp.PIS.pPIS, moeda("1.65"));
    EXPECT_EQ(imp.PIS.vPIS, moeda("1.65"));
    // PISST is a group of its own, not taken for PIS, and PIS is not taken for it.
    EXPECT_EQ(imp.PISST.vBc, moeda("100"));
    EXPECT_EQ(imp.PISST.pPis, moeda("0.65"));
    EXPECT_EQ(imp.PISST.vPIS, moeda("0.65"));

    EXPECT_EQ(imp.COFINS.CST, cof03);
    // Taxed by quantity, not by value: 12.3456 units at 0.5 make 6.1728, written as 6.17. The
    // quantity keeps four decimals, and vBCProd stays zero.
    EXPECT_EQ(imp.COFINS.qBCProd, moeda("12.3456"));
    EXPECT_EQ(imp.COFINS.vAliqProd, moeda("0.5"));
    EXPECT_EQ(imp.COFINS.vCOFINS, moeda("6.17"));
    EXPECT_EQ(imp.COFINS.vBCProd, Currency());
    // The substitution group has its own quantity and rate, 2 at 1.25 making 2.5, so a read from
    // COFINS would show.
    EXPECT_EQ(imp.COFINSST.qBCProd, moeda("2"));
    EXPECT_EQ(imp.COFINSST.vAliqProd, moeda("1.25"));
    EXPECT_EQ(imp.COFINSST.vCOFINS, moeda("2.5"));

    const TICMSUFDest& d = imp.ICMSUFDest;
    EXPECT_EQ(d.vBCUFDest, moeda("100"));
    EXPECT_EQ(d.vBCFCPUFDest, moeda("100"));
    EXPECT_EQ(d.pFCPUFDest, moeda("2"));
    EXPECT_EQ(d.pICMSUFDest, moeda("18"));
    EXPECT_EQ(d.pICMSInter, moeda("12"));
    EXPECT_EQ(d.pICMSInterPart, moeda("100"));
    EXPECT_EQ(d.vFCPUFDest, moeda("2"));
    // The difference between the 18% and 12% rates on 100 is 6. The share is 100%, so all of it
    // goes to the destination and vICMSUFRemet is zero.
    EXPECT_EQ(d.vICMSUFDest, moeda("6"));
    EXPECT_EQ(d.vICMSUFRemet, Currency());
}

TEST(NFeRImpostos, ItemDeServicoSoComISSQN)
{
    const TImposto& imp = notaDeImpostos().Det[14].Imposto;
    const TISSQN& iss = imp.ISSQN;
    EXPECT_EQ(iss.vBC, moeda("500"));
    EXPECT_EQ(iss.vAliq, moeda("5"));
    // 5% of 500.
    EXPECT_EQ(iss.vISSQN, moeda("25"));
    EXPECT_EQ(iss.cMunFG, 3550308);
    EXPECT_EQ(iss.cListServ, "14.01");
    EXPECT_EQ(iss.cSitTrib, ISSQNcSitTribVazio);
    // The deductions, discounts and retained amount run from 1 to 5, so two swapped fields cannot
    // go unnoticed.
    EXPECT_EQ(iss.vDeducao, moeda("1"));
    EXPECT_EQ(iss.vOutro, moeda("2"));
    EXPECT_EQ(iss.vDescIncond, moeda("3"));
    EXPECT_EQ(iss.vDescCond, moeda("4"));
    EXPECT_EQ(iss.indISSRet, iirSim);                 // never read
    EXPECT_EQ(iss.vISSRet, moeda("5"));
    EXPECT_EQ(iss.indISS, iiExigivel);
    EXPECT_EQ(iss.cServico, "1401");
    EXPECT_EQ(iss.cMun, 3550308);
    EXPECT_EQ(iss.cPais, 1058);
    EXPECT_EQ(iss.nProcesso, "PROC-1");
    EXPECT_EQ(iss.indIncentivo, iiNao);
    EXPECT_EQ(imp.ICMS.vBC, Currency());
    // With no ICMS group in the item, modBC keeps its default; it does not mean that a margin was
    // read.
    EXPECT_EQ(imp.ICMS.modBC, dbiMargemValorAgregado);
    EXPECT_EQ(imp.PIS.CST, pis07);
    EXPECT_EQ(imp.COFINS.CST, cof07);
}

TEST(NFeRImpostos, DevolucaoPreencheOItemSemTocarNoIPI)
{
    const TDetCollectionItem& item = notaDeImpostos().Det[15];
    EXPECT_EQ(item.pDevol, moeda("100"));
    // The returned IPI belongs to the item, not to its IPI group: 3.5 here must not replace the
    // 0.5 in vIPI below.
    EXPECT_EQ(item.vIPIDevol, moeda("3.5"));
    EXPECT_EQ(item.Imposto.IPI.pIPI, moeda("5"));
    EXPECT_EQ(item.Imposto.IPI.vIPI, moeda("0.5"));
    // An item without the return group keeps zero.
    EXPECT_EQ(notaDeImpostos().Det[0].pDevol, Currency());
}

// pFCP is read under 3.10 as it is under 4.00 in the fixture, with no check of the version.
TEST(NFeRImpostos, CamposDoFCPLidosEmQualquerVersao)
{
    TNFe nfe;
    nfe.SetXMLString(documento("1", "3.10", "<ICMS><ICMS00><orig>0</orig><CST>00</CST><pFCP>2.0000</pFCP></ICMS00></ICMS>"));
    EXPECT_EQ(nfe.Det[0].Imposto.ICMS.pFCP, moeda("2"));
}
