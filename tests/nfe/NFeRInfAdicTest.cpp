/*
 * Checks how the closing groups of an invoice are read into TNFe: additional information, export,
 * purchase, sugar cane supply and the QR code supplement. Most tests hand an XML fragment and a
 * layout version to ler, which fills the model, and then compare its fields with text, enum or
 * number values. Two kinds of edge input are covered as well: a supply day that is not a number,
 * which must raise EConvertError, and absent groups, which must leave empty strings, zero totals
 * and empty collections.
 */
#include <gtest/gtest.h>

#include "nfe/DocumentoTeste.h"
#include "nfe/NFe.h"

using testenfe::ler;

TEST(NFeRInfAdic, InformacoesAdicionais)
{
    TNFe nfe;
    // The fragment mixes escaped text, both quote styles around xCampo and an incomplete second
    // procRef, so one load covers these variants together.
    ler(nfe, "4.00",
        "<infAdic><infAdFisco>Fisco</infAdFisco><infCpl>A &amp; B &lt; C</infCpl>"
        "<obsCont xCampo=\"Pedido\"><xTexto>123</xTexto></obsCont>"
        "<obsCont xCampo='Vendedor'><xTexto>Ana</xTexto></obsCont>"
        "<obsFisco xCampo=\"Regime\"><xTexto>Especial</xTexto></obsFisco>"
        "<procRef><nProc>P1</nProc><indProc>9</indProc></procRef><procRef><nProc>P2</nProc></procRef></infAdic>");
    const TInfAdic& i = nfe.InfAdic;
    EXPECT_EQ(i.infAdFisco, QStringLiteral("Fisco"));
    EXPECT_EQ(i.infCpl, QStringLiteral("A & B < C"));
    // ASSERT leaves the test when the count is wrong, so the indexing below does not run on
    // missing items.
    ASSERT_EQ(i.obsCont.Count(), 2);
    EXPECT_EQ(i.obsCont[0].xCampo, QStringLiteral("Pedido"));
    EXPECT_EQ(i.obsCont[0].xTexto, QStringLiteral("123"));
    // This attribute is written in single quotes in the XML, and must read the same as the
    // double-quoted one before it.
    EXPECT_EQ(i.obsCont[1].xCampo, QStringLiteral("Vendedor"));
    EXPECT_EQ(i.obsCont[1].xTexto, QStringLiteral("Ana"));
    ASSERT_EQ(i.obsFisco.Count(), 1);
    EXPECT_EQ(i.obsFisco[0].xCampo, QStringLiteral("Regime"));
    EXPECT_EQ(i.obsFisco[0].xTexto, QStringLiteral("Especial"));
    ASSERT_EQ(i.procRef.Count(), 2);
    EXPECT_EQ(i.procRef[0].nProc, QStringLiteral("P1"));
    EXPECT_EQ(i.procRef[0].indProc, ipOutros);
    // The second procRef has no indProc, so it reads as ipSEFAZ, while the explicit 9 above gives
    // ipOutros.
    EXPECT_EQ(i.procRef[1].indProc, ipSEFAZ);
}

TEST(NFeRInfAdic, ExportacaoNasDuasFormas)
{
    TNFe v3;
    ler(v3, "3.10", "<exporta><UFSaidaPais>SP</UFSaidaPais><xLocExporta>Santos</xLocExporta>"
                    "<xLocDespacho>Porto</xLocDespacho></exporta>");
    // The 3.10 fragment carries no embarkation tags, so these two fields stay empty while the exit
    // fields are filled.
    EXPECT_EQ(v3.exporta.UFembarq, QString());
    EXPECT_EQ(v3.exporta.xLocEmbarq, QString());
    EXPECT_EQ(v3.exporta.UFSaidaPais, QStringLiteral("SP"));
    EXPECT_EQ(v3.exporta.xLocExporta, QStringLiteral("Santos"));
    EXPECT_EQ(v3.exporta.xLocDespacho, QStringLiteral("Porto"));

    TNFe v2;
    ler(v2, "2.00", "<exporta><UFEmbarq>PR</UFEmbarq><xLocEmbarq>Paranagua</xLocEmbarq></exporta>");
    EXPECT_EQ(v2.exporta.UFembarq, QStringLiteral("PR"));
    EXPECT_EQ(v2.exporta.xLocEmbarq, QStringLiteral("Paranagua"));
}

TEST(NFeRInfAdic, CompraECana)
{
    QByteArray dias;
    // Builds one forDia group per day, with the day number also used as the whole part of the
    // quantity: day 7 gets 7.1234567890.
    for (int d = 1; d <= 31; ++d)
        dias += "<forDia dia=\"" + QByteArray::number(d) + "\"><qtde>" + QByteArray::number(d) + ".1234567890</qtde></forDia>";
    TNFe nfe;
    ler(nfe, "4.00",
        "<compra><xNEmp>E1</xNEmp><xPed>P2</xPed><xCont>C3</xCont></compra>"
        "<cana><safra>2016/2017</safra><ref>01/2017</ref>" + dias
            + "<qTotMes>1.1234567890</qTotMes><qTotAnt>2</qTotAnt><qTotGer>3.1234567890</qTotGer>"
              "<deduc><xDed>Frete</xDed><vDed>10.50</vDed></deduc><deduc><xDed>Taxa</xDed><vDed>1</vDed></deduc>"
              "<vFor>100</vFor><vTotDed>11.5</vTotDed><vLiqFor>88.5</vLiqFor></cana>");
    EXPECT_EQ(nfe.compra.xNEmp, QStringLiteral("E1"));
    EXPECT_EQ(nfe.compra.xPed, QStringLiteral("P2"));
    EXPECT_EQ(nfe.compra.xCont, QStringLiteral("C3"));

    const TCana& c = nfe.cana;
    EXPECT_EQ(c.safra, QStringLiteral("2016/2017"));
    EXPECT_EQ(c.ref, QStringLiteral("01/2017"));
    ASSERT_EQ(c.fordia.Count(), 31);
    for (int d = 0; d < 31; ++d)
        EXPECT_EQ(c.fordia[d].dia, d + 1);
    // Quantities are held with four decimals and rounded: 1.1234567890 becomes 1.1235, which is
    // 11235 in raw units of 1/10000.
    EXPECT_EQ(c.fordia[0].qtde, Currency::fromRaw(11235));
    // The three totals are plain floating values, so the same digits that were rounded in qtde
    // survive here in full.
    EXPECT_EQ(c.qTotMes, 1.1234567890);
    EXPECT_EQ(c.qTotAnt, 2.0);
    EXPECT_EQ(c.qTotGer, 3.1234567890);
    ASSERT_EQ(c.deduc.Count(), 2);
    EXPECT_EQ(c.deduc[0].xDed, QStringLiteral("Frete"));
    EXPECT_EQ(c.deduc[0].vDed, Currency::fromRaw(105000));
    EXPECT_EQ(c.vFor, Currency::fromInt(100));
    EXPECT_EQ(c.vTotDed, Currency::fromRaw(115000));
    EXPECT_EQ(c.vLiqFor, Currency::fromRaw(885000));
}

TEST(NFeRInfAdic, DiaDeFornecimentoSemNumeroInterrompeALeitura)
{
    // One group lacks the dia attribute and the other has a word in it; neither falls back to day
    // zero.
    const char* casos[] = {"<cana><forDia><qtde>1</qtde></forDia></cana>",
                           "<cana><forDia dia=\"dez\"><qtde>1</qtde></forDia></cana>"};
    for (const char* xml : casos) {
        TNFe nfe;
        EXPECT_THROW(ler(nfe, "4.00", xml), util::EConvertError) << xml;
    }
}

TEST(NFeRInfAdic, QRCodeSemMarcasDeCDATA)
{
    // In the third case the first ]]> is removed and the second is kept, so a]]>b]]>c gives
    // ab]]>c. The second case shows that plain escaped text is still decoded.
    const struct {
        const char* qrCode;
        const char* esperado;
    } casos[] = {
        {"<![CDATA[http://nfce.fazenda.sp.gov.br/qrcode?p=1|2]]>", "http://nfce.fazenda.sp.gov.br/qrcode?p=1|2"},
        {"http://x/?a=1&amp;b=2", "http://x/?a=1&b=2"},
        {"a]]>b]]>c", "ab]]>c"},
    };
    for (const auto& c : casos) {
        TNFe nfe;
        ler(nfe, "4.00", QByteArray("<infNFeSupl><qrCode>") + c.qrCode + "</qrCode><urlChave>http://u</urlChave></infNFeSupl>");
        EXPECT_EQ(nfe.infNFeSupl.qrCode, QString::fromUtf8(c.esperado)) << c.qrCode;
        EXPECT_EQ(nfe.infNFeSupl.urlChave, QStringLiteral("http://u"));
    }
}

TEST(NFeRInfAdic, DocumentoSemOsGruposFicaVazio)
{
    TNFe nfe;
    // Only the ide group is present, so whatever the checks find comes from the model's initial
    // state and not from the XML.
    ler(nfe, "4.00", "<ide><nNF>1</nNF></ide>");
    EXPECT_EQ(nfe.InfAdic.infCpl, QString());
    EXPECT_EQ(nfe.InfAdic.obsCont.Count(), 0);
    EXPECT_EQ(nfe.InfAdic.procRef.Count(), 0);
    EXPECT_EQ(nfe.exporta.xLocExporta, QString());
    EXPECT_EQ(nfe.compra.xPed, QString());
    EXPECT_EQ(nfe.cana.fordia.Count(), 0);
    EXPECT_EQ(nfe.cana.qTotGer, 0.0);
    EXPECT_EQ(nfe.infNFeSupl.qrCode, QString());
}
