/*
 * Checks how invoice items are cut out of the XML and read into nfe.Det, from product groups to
 * tax codes. The input comes from fixtures, from small documents built by documento, from gerarNFe
 * and from sample invoices, and goes through SetXMLString before the fields are compared. The
 * tests also pin down the looser behaviour: items are numbered by position, stray markup between
 * them is tolerated, and a group that is not found again leaves an empty item. A conversion error
 * stops the load but keeps the items already read.
 */
#include <gtest/gtest.h>

#include "support/GeradorNFe.h"
#include "nfe/NFe.h"
#include "support/Fixtures.h"
#include "util/Errors.h"

namespace {

// Takes the decimal text through a double and then Currency::fromDouble, so expected amounts can
// be written as they appear in the XML.
Currency moeda(const char* texto) { return Currency::fromDouble(QByteArray(texto).toDouble()); }

// A minimal document around the given items.
QByteArray documento(const QByteArray& itens, const char* versao = "4.00", const char* depois = "<total/>")
{
    // The items sit between ide and the trailing text, which defaults to an empty total group.
    // Passing an empty string for depois gives a document with nothing after the items.
    return "<NFe><infNFe versao=\"" + QByteArray(versao) + "\" Id=\"NFe35240312345678000195550010000001231000001239\">"
           "<ide><tpNF>1</tpNF></ide>" + itens + depois + "</infNFe></NFe>";
}

} // namespace

TEST(NFeRItens, ProdutoComTodosOsGruposEspecificos)
{
    TNFe nfe;
    nfe.SetXMLString(testsupport::readBytes(testsupport::fixturePath("itens-v400-produtos.xml")));
    ASSERT_EQ(nfe.Det.Count(), 3);

    // The attributes say 5, 9 and 12; the model counts positions.
    EXPECT_EQ(nfe.Det[0].Prod.nItem, 1);
    // The second item's attribute is 9, yet it reads 2, so nItem cannot be used to recover the
    // number written in the XML.
    EXPECT_EQ(nfe.Det[1].Prod.nItem, 2);
    EXPECT_EQ(nfe.Det[2].Prod.nItem, 3);

    const TDetCollectionItem& d1 = nfe.Det[0];
    const TProd& p1 = d1.Prod;
    EXPECT_EQ(p1.cProd, "A-1");
    EXPECT_EQ(p1.cEAN, "7891000100103");
    EXPECT_EQ(p1.xProd, "CANETA AZULCX 50");          // the CR LF pair is deleted, not blanked
    EXPECT_EQ(d1.infAdProd, "Linha 1Linha 2\rfim");   // a lone CR stays
    EXPECT_EQ(p1.NCM, "96081000");
    EXPECT_EQ(p1.CEST, "1900100");
    EXPECT_EQ(p1.indEscala, ieNaoRelevante);
    EXPECT_EQ(p1.CNPJFab, "11222333000181");
    EXPECT_EQ(p1.cBenef, "SP070001");
    EXPECT_EQ(p1.EXTIPI, "01");
    EXPECT_EQ(p1.CFOP, "5102");
    EXPECT_EQ(p1.uCom, "CX");
    EXPECT_EQ(p1.qCom, Currency::fromRaw(12346));     // four decimals
    EXPECT_EQ(p1.vUnCom, 10.1234567891);              // every decimal
    EXPECT_EQ(p1.vProd, moeda("12.50"));
    EXPECT_EQ(p1.cEANTrib, "7891000100110");
    EXPECT_EQ(p1.uTrib, "UN");
    EXPECT_EQ(p1.qTrib, moeda("61.728"));
    EXPECT_EQ(p1.vUnTrib, 0.2025);
    EXPECT_EQ(p1.vFrete, moeda("1.10"));
    EXPECT_EQ(p1.vSeg, moeda("0.20"));
    EXPECT_EQ(p1.vDesc, moeda("0.30"));
    EXPECT_EQ(p1.vOutro, moeda("0.40"));
    EXPECT_EQ(p1.IndTot, itSomaTotalNFe);
    EXPECT_EQ(p1.xPed, "PED-77");
    EXPECT_EQ(p1.nItemPed, "3");
    EXPECT_EQ(p1.nFCI, "12345678-AAAA-BBBB-CCCC-123456789012");
    // The count is asserted first because the next line indexes the second entry, which would not
    // exist in a shorter collection.
    ASSERT_EQ(p1.NVE.Count(), 2);
    EXPECT_EQ(p1.NVE[1].NVE, "AB0002");

    const TProd& p2 = nfe.Det[1].Prod;
    // The text is compared after entity decoding, so the ampersand appears as a single character.
    EXPECT_EQ(p2.xProd, "MOTOR IMPORTADO & PECAS");
    ASSERT_EQ(p2.DI.Count(), 1);
    const TDICollectionItem& di = p2.DI[0];
    EXPECT_EQ(di.nDi, "2412345678");
    EXPECT_EQ(di.dDi, util::EncodeDate(2024, 2, 10));
    EXPECT_EQ(di.xLocDesemb, "SANTOS");
    EXPECT_EQ(di.UFDesemb, "SP");
    EXPECT_EQ(di.dDesemb, util::EncodeDate(2024, 2, 15));
    EXPECT_EQ(di.tpViaTransp, tvAerea);
    EXPECT_EQ(di.vAFRMM, moeda("12.34"));
    EXPECT_EQ(di.tpIntermedio, tiContaOrdem);
    EXPECT_EQ(di.CNPJ, "99888777000166");
    EXPECT_EQ(di.UFTerceiro, "RJ");
    EXPECT_EQ(di.cExportador, "EXP01");
    // Additions belong to their import declaration, so they are counted on di and not on the
    // product.
    ASSERT_EQ(di.adi.Count(), 2);
    EXPECT_EQ(di.adi[0].nAdicao, 1);
    EXPECT_EQ(di.adi[0].vDescDI, moeda("1.50"));
    EXPECT_EQ(di.adi[1].nSeqAdi, 2);
    EXPECT_EQ(di.adi[1].cFabricante, "FAB-B");
    EXPECT_EQ(di.adi[1].nDraw, "20240001");
    // Both export entries are kept although the first has just a drawback number; its missing
    // indirect export data reads as an empty string and a zero amount.
    ASSERT_EQ(p2.detExport.Count(), 2);
    EXPECT_EQ(p2.detExport[0].nDraw, "20249999");
    EXPECT_EQ(p2.detExport[0].nRE, "");               // no exportInd
    EXPECT_EQ(p2.detExport[0].qExport, Currency());
    EXPECT_EQ(p2.detExport[1].nRE, "240000000001");
    EXPECT_EQ(p2.detExport[1].chNFe, "35240312345678000195550010000001001000001005");
    EXPECT_EQ(p2.detExport[1].qExport, moeda("3.5"));
    ASSERT_EQ(p2.rastro.Count(), 1);
    EXPECT_EQ(p2.rastro[0].nLote, "L01");
    EXPECT_EQ(p2.rastro[0].qLote, moeda("1.234"));
    EXPECT_EQ(p2.rastro[0].dVal, util::EncodeDate(2026, 1, 5));
    EXPECT_EQ(p2.rastro[0].cAgreg, "AG1");

    const TProd& p3 = nfe.Det[2].Prod;
    EXPECT_EQ(p3.IndTot, itNaoSomaTotalNFe);         // no indTot
    const TveicProd& v = p3.veicProd;
    EXPECT_EQ(v.tpOP, toVendaDireta);
    EXPECT_EQ(v.chassi, "9BWZZZ377VT004251");
    EXPECT_EQ(v.Cilin, "1000");
    EXPECT_EQ(v.tpComb, "02");
    // The description is derived from tpComb on request: code 02 gives the code, a dash and the
    // fuel name.
    EXPECT_EQ(v.CombDescricao(), "02 - GASOLINA");
    EXPECT_EQ(v.anoMod, 2024);
    EXPECT_EQ(v.anoFab, 2023);
    EXPECT_EQ(v.tpVeic, 6);
    EXPECT_EQ(v.condVeic, cvInacabado);
    EXPECT_EQ(v.cCorDENATRAN, "02");
    EXPECT_EQ(v.lota, 5);
    ASSERT_EQ(p3.med.Count(), 2);
    EXPECT_EQ(p3.med[0].cProdANVISA, "1234567890123");
    EXPECT_EQ(p3.med[0].qLote, moeda("10.5"));
    EXPECT_EQ(p3.med[0].vPMC, moeda("19.90"));
    EXPECT_EQ(p3.med[1].nLote, "M2");
    ASSERT_EQ(p3.arma.Count(), 1);
    EXPECT_EQ(p3.arma[0].tpArma, taUsoRestrito);
    EXPECT_EQ(p3.arma[0].descr, "PISTOLA");
    const TComb& comb = p3.comb;
    EXPECT_EQ(comb.cProdANP, 210203001);
    EXPECT_EQ(comb.pGLP, moeda("60.1234"));
    EXPECT_EQ(comb.CODIF, "123");
    EXPECT_EQ(comb.qTemp, moeda("1000.5"));
    EXPECT_EQ(comb.UFcons, "SP");
    EXPECT_EQ(comb.ICMSCons.UFcons, "");              // only from an ICMSCons group
    EXPECT_EQ(comb.CIDE.vCIDE, moeda("10.00"));
    EXPECT_EQ(comb.encerrante.nBico, 3);
    EXPECT_EQ(comb.encerrante.vEncFin, moeda("1100.456"));
}

TEST(NFeRItens, LacoDosItens)
{
    // Two minimal items with different product codes, so the resulting list shows both how many
    // items were read and in which order.
    const QByteArray a = "<det nItem=\"1\"><prod><cProd>A</cProd></prod></det>";
    const QByteArray b = "<det nItem=\"2\"><prod><cProd>B</cProd></prod></det>";
    // Each row pairs a whole document with the product codes expected from it, in order. In the
    // quote case every double quote is replaced, so the version, the Id and the item numbers all
    // change style together.
    const struct {
        const char* caso;
        QByteArray xml;
        QStringList cProds;
    } casos[] = {
        {"dois itens", documento(a + b), {"A", "B"}},
        // Items are cut on the markup, wherever they lie and whatever lies between them.
        {"sem <total", documento(a + b, "4.00", ""), {"A", "B"}},
        {"itens depois de <total", documento("<total/>" + a + b, "4.00", ""), {"A", "B"}},
        {"</det> solto entre itens", documento(a + "</det>" + b), {"A", "B"}},
        {"aspas simples no documento todo",
         QByteArray(documento(a + b)).replace('"', '\''), {"A", "B"}},
        // A number that does not find its group again: the item is kept and reads empty.
        {"nItem com zero a esquerda", documento(a + "<det nItem=\"02\"><prod><cProd>B</cProd></prod></det>"), {"A", ""}},
    };
    for (const auto& c : casos) {
        // A fresh invoice per row keeps items of one case from showing up in the next.
        TNFe nfe;
        nfe.SetXMLString(c.xml);
        QStringList cProds;
        for (const TDetCollectionItem& item : nfe.Det)
            cProds << item.Prod.cProd;
        // The whole list is compared, so a lost, extra or reordered item fails alike. For the
        // zero-padded number the list is A and an empty string: the count stays at two although
        // the second product was not read.
        EXPECT_EQ(cProds, c.cProds) << c.caso;
    }
}

TEST(NFeRItens, NumeroDoItemEntreAspasDeOutroTipoEncerraALeitura)
{
    TNFe nfe;
    // The two items use different quote styles within one document. This differs from the fully
    // single-quoted document in LacoDosItens, which loads normally.
    const QByteArray xml = documento("<det nItem=\"1\"><prod><cProd>A</cProd></prod></det>"
                                     "<det nItem='2'><prod><cProd>B</cProd></prod></det>");
    try {
        nfe.SetXMLString(xml);
        // Reached when the load wrongly succeeds; without it a missing exception would go
        // unnoticed.
        FAIL() << "no error raised";
    } catch (const util::EConvertError& e) {
        // The quoted value in the message is empty, which shows that the number 2 was never picked
        // up from the attribute, rather than being rejected as a number.
        EXPECT_EQ(e.message(), "'' is not a valid integer value");
    }
    // The items read before the error stay.
    ASSERT_EQ(nfe.Det.Count(), 1);
    EXPECT_EQ(nfe.Det[0].Prod.cProd, "A");
}

TEST(NFeRItens, CamposDoLeiaute400SoNaVersao4)
{
    // The same item text is loaded under both versions, so a difference in the results can come
    // only from the version attribute.
    const QByteArray item = "<det nItem=\"1\"><prod><cProd>A</cProd><indEscala>N</indEscala>"
                            "<CNPJFab>11222333000181</CNPJFab><cBenef>X1</cBenef></prod></det>";
    TNFe v310;
    v310.SetXMLString(documento(item, "3.10"));
    ASSERT_EQ(v310.Det.Count(), 1);
    // The XML says N, but under 3.10 the tag is ignored and the field keeps its initial
    // ieRelevante. The other two fields stay empty for the same reason.
    EXPECT_EQ(v310.Det[0].Prod.indEscala, ieRelevante);
    EXPECT_EQ(v310.Det[0].Prod.CNPJFab, "");
    EXPECT_EQ(v310.Det[0].Prod.cBenef, "");

    TNFe v400;
    v400.SetXMLString(documento(item, "4.00"));
    // Under 4.00 the same N is honoured and gives ieNaoRelevante.
    EXPECT_EQ(v400.Det[0].Prod.indEscala, ieNaoRelevante);
    EXPECT_EQ(v400.Det[0].Prod.cBenef, "X1");
}

TEST(NFeRItens, NotaGrandeGeradaTemTodosOsItensEValoresQueFecham)
{
    TNFe nfe;
    // A generated invoice of 990 items exercises the item loop at a size no handwritten case here
    // reaches.
    nfe.SetXMLString(gerarNFe(990));
    ASSERT_EQ(nfe.Det.Count(), 990);
    // The sums start from default Currency values, which are zero, and are built up item by item
    // to be compared with the invoice totals.
    Currency vProd, vICMS, vIPI;
    for (int i = 0; i < nfe.Det.Count(); ++i) {
        const TDetCollectionItem& item = nfe.Det[i];
        // ASSERT stops at the first item out of sequence instead of repeating the failure for the
        // rest of the invoice.
        ASSERT_EQ(item.Prod.nItem, i + 1);
        vProd += item.Prod.vProd;
        vICMS += item.Imposto.ICMS.vICMS;
        vIPI += item.Imposto.IPI.vIPI;
    }
    // Equality is exact, with no tolerance, so one amount misread by 0.0001 is enough to break the
    // match with the totals group.
    EXPECT_EQ(vProd, nfe.Total.ICMSTot.vProd);
    EXPECT_EQ(vICMS, nfe.Total.ICMSTot.vICMS);
    EXPECT_EQ(vIPI, nfe.Total.ICMSTot.vIPI);
    EXPECT_EQ(nfe.Det[1].Imposto.ICMS.CST, cst10);
    EXPECT_EQ(nfe.Det[3].Imposto.ICMS.CST, cst60);
    EXPECT_EQ(nfe.Det[3].Prod.CFOP, "5405");
}

TEST(NFeRItens, DescricaoDoCombustivelDoVeiculo)
{
    // A single digit is padded when the result is a known code: 2 gives 02 - GASOLINA. Unknown
    // input comes back untouched, so 19, GNV and the empty string are unchanged, and 0 is not
    // turned into 00.
    const struct {
        const char* tpComb;
        const char* descricao;
    } casos[] = {
        {"01", "01 - ALCOOL"}, {"2", "02 - GASOLINA"}, {"18", "18 - GASOLINA/ELETRICO"},
        {"19", "19"}, {"0", "0"}, {"GNV", "GNV"}, {"", ""},
    };
    for (const auto& c : casos) {
        TveicProd v;
        v.tpComb = c.tpComb;
        EXPECT_EQ(v.CombDescricao(), c.descricao) << c.tpComb;
    }
}

TEST(NFeRItens, NotasReais)
{
    LEITOR_REQUIRE_SAMPLES();
    const struct {
        const char* arquivo;
        int itens;
    } casos[] = {
        {"v200-proc-normal-15itens-3vol.xml", 15},
        {"v300-nfce-proc-card-crlf.xml", 2},
        {"v310-nfe-simples-50itens-sn101-a-900.xml", 50},
        {"v400-nfe-signed-57itens-icms00-10-card.xml", 57},
        {"v400-proc-normal-88itens-icms00-40-icmsufdest.xml", 88},
    };
    for (const auto& c : casos) {
        TNFe nfe;
        nfe.SetXMLString(testsupport::readBytes(testsupport::samplePath(c.arquivo)));
        ASSERT_EQ(nfe.Det.Count(), c.itens) << c.arquivo;
        // Since nItem is the position, the last item must carry the item count; in the 88-item
        // invoice, Det[87] reads 88.
        EXPECT_EQ(nfe.Det[c.itens - 1].Prod.nItem, c.itens) << c.arquivo;
    }

    // One item per ICMS sub-group of the layout, normal regime then Simples Nacional.
    TNFe nfe;
    nfe.SetXMLString(testsupport::readBytes(
        testsupport::samplePath("v310-proc-sintetico-23itens-todos-icms-issqn-di-lacres.xml")));
    QStringList csts;
    for (const TDetCollectionItem& item : nfe.Det)
        csts << QString("%1/%2").arg(NomeMembro(item.Imposto.ICMS.CST), NomeMembro(item.Imposto.ICMS.CSOSN));
    EXPECT_EQ(csts.join(' '),
              "cst00/csosnVazio cst10/csosnVazio cst20/csosnVazio cst30/csosnVazio cst40/csosnVazio "
              "cst41/csosnVazio cst50/csosnVazio cst51/csosnVazio cst60/csosnVazio cst70/csosnVazio "
              "cst90/csosnVazio cst00/csosn101 cst00/csosn102 cst00/csosn103 cst00/csosn201 cst00/csosn202 "
              "cst00/csosn203 cst00/csosn300 cst00/csosn400 cst00/csosn500 cst00/csosn900 cst00/csosn102 "
              "cst00/csosnVazio");
    // The last pair, cst00/csosnVazio, is the same as that of the first item. The service code
    // shows that item 23 was read as an ISSQN item.
    EXPECT_EQ(nfe.Det[22].Imposto.ISSQN.cListServ, "1402");
}
