/*
 * Checks how the totals, transport, billing and payment groups are read into TNFe under layout
 * versions 2.00, 3.10 and 4.00. Each test passes a fragment and a version to ler and compares the
 * filled fields; money is compared exactly through Currency, dates through dataHora. Several tests
 * load the same or similar groups under different versions, because the version decides which tags
 * are read. Others fix the values that absent groups leave and the one transport field whose bad
 * content stops the load.
 */
#include <gtest/gtest.h>

#include "nfe/DocumentoTeste.h"
#include "nfe/NFe.h"

using testenfe::dataHora;
using testenfe::ler;

namespace {
// Goes through a double and Currency::fromDouble, so amounts such as 1.1 can be given as decimal
// text.
Currency moeda(const char* texto) { return Currency::fromDouble(QByteArray(texto).toDouble()); }
}

TEST(NFeRTotais, TotaisDeICMSComQuatroCasasExatas)
{
    TNFe nfe;
    // From vICMSDeson to vOutro the values run from 1 to 19, one per tag, so two fields read from
    // each other's tags give a visible mismatch.
    ler(nfe, "4.00",
        "<total><ICMSTot><vBC>100.00</vBC><vICMS>18.00</vICMS><vICMSDeson>1</vICMSDeson><vFCPUFDest>2</vFCPUFDest>"
        "<vICMSUFDest>3</vICMSUFDest><vICMSUFRemet>4</vICMSUFRemet><vFCP>5</vFCP><vBCST>6</vBCST><vST>7</vST>"
        "<vFCPST>8</vFCPST><vFCPSTRet>9</vFCPSTRet><vProd>10</vProd><vFrete>11</vFrete><vSeg>12</vSeg>"
        "<vDesc>13</vDesc><vII>14</vII><vIPI>15</vIPI><vIPIDevol>16</vIPIDevol><vPIS>17</vPIS>"
        "<vCOFINS>18</vCOFINS><vOutro>19</vOutro><vNF>1234.56</vNF><vTotTrib>0.1234</vTotTrib></ICMSTot>"
        "<retTrib><vRetPIS>1.1</vRetPIS><vRetCOFINS>2.2</vRetCOFINS><vRetCSLL>3.3</vRetCSLL><vBCIRRF>4.4</vBCIRRF>"
        "<vIRRF>5.5</vIRRF><vBCRetPrev>6.6</vBCRetPrev><vRetPrev>7.7</vRetPrev></retTrib></total>");
    const TICMSTot& t = nfe.Total.ICMSTot;
    EXPECT_EQ(t.vBC, Currency::fromInt(100));
    EXPECT_EQ(t.vICMS, Currency::fromInt(18));
    // The array must keep the order of the tags in the fragment, since position i is expected to
    // hold i + 1. A new field needs its place here, its number in the XML and a higher loop limit.
    const Currency sequencia[] = {t.vICMSDeson, t.vFCPUFDest, t.vICMSUFDest, t.vICMSUFRemet, t.vFCP, t.vBCST, t.vST,
                                  t.vFCPST, t.vFCPSTRet, t.vProd, t.vFrete, t.vSeg, t.vDesc, t.vII, t.vIPI,
                                  t.vIPIDevol, t.vPIS, t.vCOFINS, t.vOutro};
    // The index is printed on failure and identifies the field: 9 stands for vProd, whose value is
    // 10.
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(sequencia[i], Currency::fromInt(i + 1)) << i;
    // Raw values count units of 1/10000, so 1234.56 is 12345600.
    EXPECT_EQ(t.vNF, Currency::fromRaw(12345600));
    EXPECT_EQ(t.vTotTrib, Currency::fromRaw(1234));
    const TretTrib& r = nfe.Total.retTrib;
    EXPECT_EQ(r.vRetPIS, moeda("1.1"));
    EXPECT_EQ(r.vRetCOFINS, moeda("2.2"));
    EXPECT_EQ(r.vRetCSLL, moeda("3.3"));
    EXPECT_EQ(r.vBCIRRF, moeda("4.4"));
    EXPECT_EQ(r.vIRRF, moeda("5.5"));
    EXPECT_EQ(r.vBCRetPrev, moeda("6.6"));
    EXPECT_EQ(r.vRetPrev, moeda("7.7"));
}

TEST(NFeRTotais, ISSQNConformeAVersao)
{
    // One fragment with every field filled serves both the 3.10 and the 2.00 load, which makes
    // ignored tags visible.
    const QByteArray iss = "<total><ISSQNtot><vServ>1</vServ><vBC>2</vBC><vISS>3</vISS><vPIS>4</vPIS><vCOFINS>5</vCOFINS>"
                           "<dCompet>2017-05-31</dCompet><vDeducao>6</vDeducao><vOutro>7</vOutro>"
                           "<vDescIncond>8</vDescIncond><vDescCond>9</vDescCond><vISSRet>10</vISSRet>"
                           "<cRegTrib>5</cRegTrib></ISSQNtot></total>";
    TNFe v3;
    ler(v3, "3.10", iss);
    const TISSQNtot& t = v3.Total.ISSQNtot;
    EXPECT_EQ(t.vServ, Currency::fromInt(1));
    EXPECT_EQ(t.vCOFINS, Currency::fromInt(5));
    EXPECT_DOUBLE_EQ(t.dCompet, dataHora(2017, 5, 31));
    EXPECT_EQ(t.vDeducao, Currency::fromInt(6));
    EXPECT_EQ(t.vOutro, Currency::fromInt(7));
    EXPECT_EQ(t.vDescIncond, Currency::fromInt(8));
    EXPECT_EQ(t.vDescCond, Currency::fromInt(9));
    EXPECT_EQ(t.vISSRet, Currency::fromInt(10));
    EXPECT_EQ(t.cRegTrib, RTISSMEI);

    TNFe semRegime;
    ler(semRegime, "3.10", "<total><ISSQNtot><vServ>1</vServ></ISSQNtot></total>");
    // Without the tag, a 3.10 load gives RTISSNenhum.
    EXPECT_EQ(semRegime.Total.ISSQNtot.cRegTrib, RTISSNenhum);

    TNFe v2;
    ler(v2, "2.00", iss);
    EXPECT_EQ(v2.Total.ISSQNtot.vCOFINS, Currency::fromInt(5));
    // In 2.00 the date, the withheld amount and the tax regime are skipped although the XML has
    // them, while the amounts up to vCOFINS are still read.
    EXPECT_EQ(v2.Total.ISSQNtot.dCompet, 0);
    EXPECT_EQ(v2.Total.ISSQNtot.vISSRet, Currency());
    // The skipped field keeps its initial value, which is not the RTISSNenhum that 3.10 sets when
    // the tag is absent. Code that looks for "no regime" must allow for this difference.
    EXPECT_EQ(v2.Total.ISSQNtot.cRegTrib, RTISSMicroempresaMunicipal);
}

TEST(NFeRTotais, TransporteCompleto)
{
    TNFe nfe;
    // The fragment deliberately holds both CNPJ and CPF, spaces around CFOP, a weight with seven
    // decimals and a volume whose quantity is a letter.
    ler(nfe, "4.00",
        "<transp><modFrete>9</modFrete>"
        "<transporta><CNPJ>00000000000191</CNPJ><CPF>123</CPF><xNome>Transp &amp; Cia</xNome><IE>1</IE>"
        "<xEnder>Rua T</xEnder><xMun>Campinas</xMun><UF>SP</UF></transporta>"
        "<retTransp><vServ>100</vServ><vBCRet>90</vBCRet><pICMSRet>12</pICMSRet><vICMSRet>10.8</vICMSRet>"
        "<CFOP> 5352 </CFOP><cMunFG>3509502</cMunFG></retTransp>"
        "<veicTransp><placa>ABC1234</placa><UF>SP</UF><RNTC>R1</RNTC></veicTransp>"
        "<reboque><placa>R1</placa><UF>MG</UF><RNTC>x</RNTC></reboque><reboque><placa>R2</placa></reboque>"
        "<vagao>V9</vagao><balsa>B8</balsa>"
        "<vol><qVol>1</qVol><esp>CX</esp></vol>"
        "<vol><qVol>2</qVol><esp>FD</esp><marca>M</marca><nVol>7</nVol><pesoL>1.2345678</pesoL><pesoB>2.5</pesoB>"
        "<lacres><nLacre>L1</nLacre></lacres><lacres><nLacre>L2</nLacre></lacres></vol>"
        "<vol><qVol>x</qVol></vol></transp>");
    const TTransp& t = nfe.Transp;
    EXPECT_EQ(t.modFrete, mfSemFrete);
    // CNPJ and CPF share one field, and the CNPJ wins when both are present.
    EXPECT_EQ(t.Transporta.CNPJCPF, QStringLiteral("00000000000191"));
    EXPECT_EQ(t.Transporta.xNome, QStringLiteral("Transp & Cia"));
    EXPECT_EQ(t.Transporta.IE, QStringLiteral("1"));
    EXPECT_EQ(t.Transporta.xEnder, QStringLiteral("Rua T"));
    EXPECT_EQ(t.Transporta.xMun, QStringLiteral("Campinas"));
    EXPECT_EQ(t.Transporta.UF, QStringLiteral("SP"));
    EXPECT_EQ(t.retTransp.vServ, Currency::fromInt(100));
    EXPECT_EQ(t.retTransp.vBCRet, Currency::fromInt(90));
    EXPECT_EQ(t.retTransp.pICMSRet, Currency::fromInt(12));
    EXPECT_EQ(t.retTransp.vICMSRet, Currency::fromRaw(108000));
    // The spaces around 5352 in the XML are trimmed.
    EXPECT_EQ(t.retTransp.CFOP, QStringLiteral("5352"));
    EXPECT_EQ(t.retTransp.cMunFG, 3509502);
    EXPECT_EQ(t.veicTransp.placa, QStringLiteral("ABC1234"));
    EXPECT_EQ(t.veicTransp.UF, QStringLiteral("SP"));
    EXPECT_EQ(t.veicTransp.RNTC, QStringLiteral("R1"));
    ASSERT_EQ(t.Reboque.Count(), 2);
    EXPECT_EQ(t.Reboque[0].UF, QStringLiteral("MG"));
    // The second trailer has just a plate and still counts as an item of its own.
    EXPECT_EQ(t.Reboque[1].placa, QStringLiteral("R2"));
    EXPECT_EQ(t.vagao, QStringLiteral("V9"));
    EXPECT_EQ(t.balsa, QStringLiteral("B8"));
    ASSERT_EQ(t.Vol.Count(), 3);
    EXPECT_EQ(t.Vol[0].esp, QStringLiteral("CX"));
    // Seals stay with the volume that contains them: the first and third have none, the second has
    // two.
    EXPECT_EQ(t.Vol[0].Lacres.Count(), 0);
    EXPECT_EQ(t.Vol[1].qVol, 2);
    EXPECT_EQ(t.Vol[1].marca, QStringLiteral("M"));
    EXPECT_EQ(t.Vol[1].nVol, QStringLiteral("7"));
    // 1.2345678 is rounded to four decimals, giving 1.2346 or raw 12346.
    EXPECT_EQ(t.Vol[1].pesoL, Currency::fromRaw(12346));
    EXPECT_EQ(t.Vol[1].pesoB, Currency::fromRaw(25000));
    ASSERT_EQ(t.Vol[1].Lacres.Count(), 2);
    EXPECT_EQ(t.Vol[1].Lacres[1].nLacre, QStringLiteral("L2"));
    // A quantity that is not a number reads as zero here and the load goes on, unlike cMunFG,
    // which raises an error.
    EXPECT_EQ(t.Vol[2].qVol, 0);
    EXPECT_EQ(t.Vol[2].Lacres.Count(), 0);
}

TEST(NFeRTotais, TransporteVariantes)
{
    TNFe semTransp;
    ler(semTransp, "4.00", "<total></total>");
    // No transp group at all gives mfContaEmitente, so this value does not prove that the XML
    // stated a freight mode.
    EXPECT_EQ(semTransp.Transp.modFrete, mfContaEmitente);

    TNFe soCPF;
    ler(soCPF, "4.00", "<transp><transporta><CPF>12345678909</CPF></transporta></transp>");
    // With no CNPJ present, the shared field falls back to the CPF.
    EXPECT_EQ(soCPF.Transp.Transporta.CNPJCPF, QStringLiteral("12345678909"));

    // The municipality of the withheld ICMS is converted strictly: without it the load stops.
    const char* semMunicipio[] = {"<transp><retTransp><vServ>1</vServ></retTransp></transp>",
                                  "<transp><retTransp><cMunFG>35A</cMunFG></retTransp></transp>"};
    for (const char* xml : semMunicipio) {
        TNFe nfe;
        EXPECT_THROW(ler(nfe, "4.00", xml), util::EConvertError) << xml;
    }
}

TEST(NFeRTotais, Cobranca)
{
    TNFe nfe;
    // The three instalments of 100, 100 and 90 add up to the net amount of 290, as in a consistent
    // invoice.
    ler(nfe, "4.00",
        "<cobr><fat><nFat>F1</nFat><vOrig>300</vOrig><vDesc>10</vDesc><vLiq>290</vLiq></fat>"
        "<dup><nDup>001</nDup><dVenc>2017-06-01</dVenc><vDup>100</vDup></dup>"
        "<dup><nDup>002</nDup><dVenc>2017-07-01</dVenc><vDup>100</vDup></dup>"
        "<dup><nDup>003</nDup><dVenc>2017-08-01</dVenc><vDup>90</vDup></dup></cobr>");
    EXPECT_EQ(nfe.Cobr.Fat.nFat, QStringLiteral("F1"));
    EXPECT_EQ(nfe.Cobr.Fat.vOrig, Currency::fromInt(300));
    EXPECT_EQ(nfe.Cobr.Fat.vDesc, Currency::fromInt(10));
    EXPECT_EQ(nfe.Cobr.Fat.vLiq, Currency::fromInt(290));
    ASSERT_EQ(nfe.Cobr.Dup.Count(), 3);
    EXPECT_EQ(nfe.Cobr.Dup[0].nDup, QStringLiteral("001"));
    EXPECT_DOUBLE_EQ(nfe.Cobr.Dup[1].dVenc, dataHora(2017, 7, 1));
    EXPECT_EQ(nfe.Cobr.Dup[2].vDup, Currency::fromInt(90));

    TNFe semFat;
    // Instalments are read even when the fat group is missing, and the invoice number then stays
    // empty.
    ler(semFat, "4.00", "<cobr><dup><nDup>1</nDup></dup></cobr>");
    EXPECT_EQ(semFat.Cobr.Fat.nFat, QString());
    EXPECT_EQ(semFat.Cobr.Dup.Count(), 1);
}

TEST(NFeRTotais, PagamentoConformeAVersao)
{
    TNFe v4;
    // In 4.00 a single pag group wraps several detPag entries, and the change amount sits beside
    // them, so vTroco belongs to the collection and not to one payment.
    ler(v4, "4.00",
        "<pag><detPag><indPag>0</indPag><tPag>01</tPag><vPag>50.00</vPag></detPag>"
        "<detPag><tPag>03</tPag><vPag>20.00</vPag><card><tpIntegra>2</tpIntegra><CNPJ>123</CNPJ>"
        "<tBand>02</tBand><cAut>A9</cAut></card></detPag><vTroco>5.00</vTroco></pag>");
    ASSERT_EQ(v4.pag.Count(), 2);
    EXPECT_EQ(v4.pag.vTroco, Currency::fromInt(5));
    EXPECT_EQ(v4.pag[0].tPag, fpDinheiro);
    EXPECT_EQ(v4.pag[0].vPag, Currency::fromInt(50));
    EXPECT_EQ(v4.pag[1].tPag, fpCartaoCredito);
    // The card data is nested one level deeper in the XML but is stored directly on the payment
    // item.
    EXPECT_EQ(v4.pag[1].tpIntegra, tiPagNaoIntegrado);
    EXPECT_EQ(v4.pag[1].CNPJ, QStringLiteral("123"));
    EXPECT_EQ(v4.pag[1].tBand, bcMasterCard);
    EXPECT_EQ(v4.pag[1].cAut, QStringLiteral("A9"));

    TNFe v3;
    // In 3.10 the pag group itself repeats, once per payment, with no detPag inside.
    ler(v3, "3.10", "<pag><tPag>01</tPag><vPag>1</vPag><vTroco>9</vTroco></pag>"
                    "<pag><tPag>04</tPag><vPag>2</vPag><card><tBand>01</tBand></card></pag>");
    ASSERT_EQ(v3.pag.Count(), 2);
    // The XML has a vTroco of 9, but it is not read in 3.10 and the change stays zero.
    EXPECT_EQ(v3.pag.vTroco, Currency());
    EXPECT_EQ(v3.pag[1].tPag, fpCartaoDebito);
    EXPECT_EQ(v3.pag[1].tBand, bcVisa);

    TNFe v2;
    ler(v2, "2.00", "<pag><tPag>01</tPag><vPag>1</vPag></pag>");
    // Payments are not read in 2.00, so the collection is empty even though the document contains
    // a pag group.
    EXPECT_EQ(v2.pag.Count(), 0);
}
