/*
 * Checks how the reader fills the parts of TNFe outside the items: the infNFe attributes,
 * identification, referenced documents, issuer, recipient, pickup and delivery places and
 * authorised parties, plus the model's defaults. The attribute tests hand SetXMLString a whole
 * document, while the others pass ler a version and an XML fragment and then inspect the model.
 * The version matters because some tags are read under one layout and ignored under another, so
 * some fragments carry decoy tags that must leave no trace. Values set before reading show which
 * fields the reader leaves alone.
 */
#include <gtest/gtest.h>

#include "nfe/DocumentoTeste.h"
#include "nfe/NFe.h"
#include "nfe/NFeException.h"

using testenfe::dataHora;
using testenfe::ler;

namespace {

// Returns the message of the ENFeException raised by reading, or a null string when reading
// succeeds, so an unexpected success shows up as a mismatch with the expected text. Other
// exception types are not caught here and fail the calling test.
QString mensagemDoErro(const QByteArray& xml)
{
    TNFe nfe;
    try {
        nfe.SetXMLString(xml);
    } catch (const ENFeException& e) {
        return e.message();
    }
    return QString();
}

} // namespace

// An Id made of just the prefix "NFe" counts as missing, and a version that is not a number gives
// the same message as no version at all. The version rows carry a usable Id, so the Id check
// cannot be what stops them.
TEST(NFeRCabecalho, AtributosDeInfNFeAusentesOuInvalidosInterrompemALeitura)
{
    const struct {
        const char* xml;
        const char* mensagem;
    } casos[] = {
        {"<NFe><infNFe versao=\"4.00\" Id=\"NFe\"></infNFe></NFe>", "Não encontrei o atributo: Id"},
        {"<NFe><infNFe versao=\"4.00\"></infNFe></NFe>", "Não encontrei o atributo: Id"},
        {"<NFe><infNFe versao=\"abc\" Id=\"NFe1\"></infNFe></NFe>", "Não encontrei o atributo: versao"},
        {"<NFe><infNFe Id=\"NFe1\"></infNFe></NFe>", "Não encontrei o atributo: versao"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(mensagemDoErro(c.xml), QString::fromUtf8(c.mensagem)) << c.xml;

    // The Id is kept even when the version then fails.
    TNFe nfe;
    EXPECT_THROW(nfe.SetXMLString("<NFe><infNFe versao='x' Id='NFe12'></infNFe></NFe>"), ENFeException);
    // Also shows that attributes in single quotes are read.
    EXPECT_EQ(nfe.infNFe.ID, QStringLiteral("NFe12"));
}

// The envelope's versao comes first in the text, so a reader taking the first match would report
// 1.00 instead of 4.00. Id stands before versao here, the reverse of the rows above, so their
// order inside the tag must not matter.
TEST(NFeRCabecalho, VersaoDoEnvelopeNaoSubstituiADeInfNFe)
{
    TNFe nfe;
    nfe.SetXMLString("<nfeProc versao=\"1.00\"><NFe><infNFe Id=\"NFe35\" versao=\"4.00\"><ide><nNF>7</nNF></ide>"
                     "</infNFe></NFe></nfeProc>");
    EXPECT_EQ(nfe.infNFe.Versao(), 4.0);
    EXPECT_EQ(nfe.infNFe.ID, QStringLiteral("NFe35"));
    EXPECT_EQ(nfe.Ide.nNF, 7);
}

// 2.0 is the fallback version: a new TInfNFe and one set to -1 both report it. VersaoStr writes
// two decimals, so 3.1 comes out as 3.10.
TEST(NFeRCabecalho, VersaoNaoLidaValeDois)
{
    TInfNFe inf;
    EXPECT_EQ(inf.Versao(), 2.0);
    EXPECT_EQ(inf.VersaoStr(), QStringLiteral("versao=\"2.00\""));
    inf.SetVersao(-1);
    EXPECT_EQ(inf.Versao(), 2.0);
    inf.SetVersao(3.1);
    EXPECT_EQ(inf.VersaoStr(), QStringLiteral("versao=\"3.10\""));
}

// Layout 4.00 takes dhEmi and dhSaiEnt, layout 2.00 takes dEmi, dSaiEnt and hSaiEnt. Both
// documents also hold tags of the other layout with different values, such as 2001-01-01, so a
// wrong choice gives a wrong date. dhCont is read in both.
TEST(NFeRCabecalho, DatasDeEmissaoConformeAVersao)
{
    TNFe v4;
    // Half a day, which the 01:02:03 in the text cannot produce; finding it unchanged shows that
    // hSaiEnt was not read.
    v4.Ide.hSaiEnt = 0.5;
    ler(v4, "4.00", "<ide><dhEmi>2017-10-02T12:25:33-03:00</dhEmi><dhSaiEnt>2017-10-03T08:00:00-03:00</dhSaiEnt>"
                    "<dEmi>2001-01-01</dEmi><hSaiEnt>01:02:03</hSaiEnt><dhCont>2017-10-01T10:00:00-03:00</dhCont></ide>");
    // The -03:00 offset is not applied: the result keeps the 12:25:33 written in the tag.
    EXPECT_DOUBLE_EQ(v4.Ide.dEmi, dataHora(2017, 10, 2, 12, 25, 33));
    EXPECT_DOUBLE_EQ(v4.Ide.dSaiEnt, dataHora(2017, 10, 3, 8));
    EXPECT_EQ(v4.Ide.hSaiEnt, 0.5);
    EXPECT_DOUBLE_EQ(v4.Ide.dhCont, dataHora(2017, 10, 1, 10));

    TNFe v2;
    ler(v2, "2.00", "<ide><dEmi>2017-10-02</dEmi><dSaiEnt>2017-10-03</dSaiEnt><hSaiEnt>14:30:15</hSaiEnt>"
                    "<dhEmi>2001-01-01T00:00:00</dhEmi><dhCont>2017-10-01T10:00:00</dhCont></ide>");
    EXPECT_DOUBLE_EQ(v2.Ide.dEmi, dataHora(2017, 10, 2));
    EXPECT_DOUBLE_EQ(v2.Ide.dSaiEnt, dataHora(2017, 10, 3));
    EXPECT_DOUBLE_EQ(v2.Ide.hSaiEnt, util::EncodeTime(14, 30, 15, 0));
    EXPECT_DOUBLE_EQ(v2.Ide.dhCont, dataHora(2017, 10, 1, 10));

    TNFe v3;
    // A dhEmi without a time part is a conversion error, not midnight. The throw also shows that
    // 3.10 reads dhEmi.
    EXPECT_THROW(ler(v3, "3.10", "<ide><dhEmi>2017-10-02</dhEmi></ide>"), util::EConvertError);
}

TEST(NFeRCabecalho, CamposDeIdeSoDasVersoesNovas)
{
    const QByteArray ide = "<ide><cUF>35</cUF><cNF>00000000</cNF><natOp>VENDA &amp; CIA</natOp><indPag>1</indPag>"
                           "<mod>55</mod><serie>3</serie><nNF>1234</nNF><tpNF>0</tpNF><idDest>2</idDest>"
                           "<cMunFG>3550308</cMunFG><tpImp>2</tpImp><tpEmis>7</tpEmis><cDV>4</cDV><tpAmb>2</tpAmb>"
                           "<finNFe>4</finNFe><indFinal>1</indFinal><indPres>9</indPres><procEmi>3</procEmi>"
                           "<verProc>v1</verProc><xJust>motivo</xJust></ide>";
    TNFe v4;
    ler(v4, "4.00", ide);
    EXPECT_EQ(v4.Ide.cUF, 35);
    // A cNF of zeros becomes -2, and so does a missing one in semCNF below, so the model cannot
    // tell the two apart.
    EXPECT_EQ(v4.Ide.cNF, -2);
    EXPECT_EQ(v4.Ide.natOp, QStringLiteral("VENDA & CIA"));
    EXPECT_EQ(v4.Ide.indPag, ipPrazo);
    EXPECT_EQ(v4.Ide.modelo, 55);
    EXPECT_EQ(v4.Ide.serie, 3);
    EXPECT_EQ(v4.Ide.nNF, 1234);
    EXPECT_EQ(v4.Ide.tpNF, tnEntrada);
    EXPECT_EQ(v4.Ide.idDest, doInterestadual);
    EXPECT_EQ(v4.Ide.cMunFG, 3550308);
    EXPECT_EQ(v4.Ide.tpImp, tiPaisagem);
    EXPECT_EQ(v4.Ide.tpEmis, teSVCRS);
    EXPECT_EQ(v4.Ide.cDV, 4);
    EXPECT_EQ(v4.Ide.tpAmb, taHomologacao);
    EXPECT_EQ(v4.Ide.finNFe, fnDevolucao);
    EXPECT_EQ(v4.Ide.indFinal, cfConsumidorFinal);
    EXPECT_EQ(v4.Ide.indPres, pcOutros);
    EXPECT_EQ(v4.Ide.procEmi, peContribuinteAplicativoFisco);
    EXPECT_EQ(v4.Ide.verProc, QStringLiteral("v1"));
    EXPECT_EQ(v4.Ide.xJust, QStringLiteral("motivo"));

    TNFe v2;
    ler(v2, "2.00", ide);
    // The text gives 2, 1 and 9 for these three tags, yet under 2.00 the fields keep their
    // value-initialised state. indPag is read in both layouts.
    EXPECT_EQ(v2.Ide.idDest, TpcnDestinoOperacao{});
    EXPECT_EQ(v2.Ide.indFinal, TpcnConsumidorFinal{});
    EXPECT_EQ(v2.Ide.indPres, TpcnPresencaComprador{});
    EXPECT_EQ(v2.Ide.indPag, ipPrazo);

    TNFe semCNF;
    ler(semCNF, "4.00", "<ide><nNF>1</nNF></ide>");
    EXPECT_EQ(semCNF.Ide.cNF, -2);
    // A missing indPag ends as ipVista, while the 1 in the longer text gave ipPrazo.
    EXPECT_EQ(semCNF.Ide.indPag, ipVista);
}

TEST(NFeRCabecalho, DocumentosReferenciados)
{
    TNFe nfe;
    nfe.Ide.NFref.Add();   // a stale reference is dropped
    ler(nfe, "4.00",
        "<ide><nNF>1</nNF>"
        "<NFref><refNFe>35170100000000000191550010000000011000000010</refNFe></NFref>"
        "<NFref><refNF><cUF>35</cUF><AAMM>1701</AAMM><CNPJ>00000000000191</CNPJ><mod>01</mod><serie>2</serie>"
        "<nNF>99</nNF></refNF></NFref>"
        "<NFref><refNFP><cUF>31</cUF><AAMM>1612</AAMM><CPF>12345678909</CPF><IE>ISENTO</IE><mod>04</mod>"
        "<serie>0</serie><nNF>5</nNF></refNFP></NFref>"
        "<NFref><refECF><mod>2D</mod><nECF>001</nECF><nCOO>000123</nCOO></refECF></NFref>"
        "<NFref><refCTe>35170100000000000191570010000000011000000010</refCTe></NFref>"
        "</ide>");
    const TNFrefCollection& refs = nfe.Ide.NFref;
    // Five come from the text; a sixth would mean the entry added before reading had survived.
    // ASSERT, because the indexing below needs all five.
    ASSERT_EQ(refs.Count(), 5);
    EXPECT_EQ(refs[0].refNFe, QStringLiteral("35170100000000000191550010000000011000000010"));

    EXPECT_EQ(refs[1].RefNF.cUF, 35);
    EXPECT_EQ(refs[1].RefNF.AAMM, QStringLiteral("1701"));
    EXPECT_EQ(refs[1].RefNF.CNPJ, QStringLiteral("00000000000191"));
    // mod is a number in this group, so 01 becomes 1.
    EXPECT_EQ(refs[1].RefNF.modelo, 1);
    EXPECT_EQ(refs[1].RefNF.serie, 2);
    EXPECT_EQ(refs[1].RefNF.nNF, 99);
    // refNF shares tag names with the other kinds of reference. Its mod must not reach RefECF, nor
    // its cUF reach RefNFP, so both stay at their defaults.
    EXPECT_EQ(refs[1].RefECF.modelo, ECFModRefVazio);
    EXPECT_EQ(refs[1].RefNFP.cUF, 0);

    EXPECT_EQ(refs[2].RefNFP.cUF, 31);
    EXPECT_EQ(refs[2].RefNFP.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(refs[2].RefNFP.IE, QStringLiteral("ISENTO"));
    // Held as text but without the leading zero: 04 becomes 4. nECF and nCOO below keep theirs.
    EXPECT_EQ(refs[2].RefNFP.modelo, QStringLiteral("4"));
    EXPECT_EQ(refs[2].RefNFP.nNF, 5);
    EXPECT_EQ(refs[2].RefNF.nNF, 0);

    EXPECT_EQ(refs[3].RefECF.modelo, ECFModRef2D);
    EXPECT_EQ(refs[3].RefECF.nECF, QStringLiteral("001"));
    EXPECT_EQ(refs[3].RefECF.nCOO, QStringLiteral("000123"));

    EXPECT_EQ(refs[4].refCTe, QStringLiteral("35170100000000000191570010000000011000000010"));
}

TEST(NFeRCabecalho, EmitenteEEndereco)
{
    TNFe nfe;
    ler(nfe, "4.00",
        "<emit><CPF>12345678909</CPF><xNome>Ana &amp; Filhos</xNome><xFant>Ana</xFant>"
        "<enderEmit><xLgr>Rua A</xLgr><nro>10</nro><xCpl>fundos</xCpl><xBairro>Centro</xBairro>"
        "<cMun>3550308</cMun><xMun>SAO PAULO</xMun><UF>SP</UF><CEP>01001000</CEP><xPais></xPais>"
        "<fone>1133334444</fone></enderEmit>"
        "<IE>111</IE><IEST>222</IEST><IM>333</IM><CNAE>4444</CNAE></emit>");
    const TEmit& e = nfe.Emit;
    // CNPJCPF takes the CPF when there is no CNPJ. The second document has both tags, and there
    // the CNPJ wins.
    EXPECT_EQ(e.CNPJCPF, QStringLiteral("12345678909"));
    EXPECT_EQ(e.xNome, QStringLiteral("Ana & Filhos"));
    EXPECT_EQ(e.xFant, QStringLiteral("Ana"));
    EXPECT_EQ(e.IE, QStringLiteral("111"));
    EXPECT_EQ(e.IEST, QStringLiteral("222"));
    EXPECT_EQ(e.IM, QStringLiteral("333"));
    EXPECT_EQ(e.CNAE, QStringLiteral("4444"));
    // This document has no CRT tag, so the field ends as crtRegimeNormal.
    EXPECT_EQ(e.CRT, crtRegimeNormal);
    EXPECT_EQ(e.EnderEmit.xLgr, QStringLiteral("Rua A"));
    EXPECT_EQ(e.EnderEmit.nro, QStringLiteral("10"));
    EXPECT_EQ(e.EnderEmit.xCpl, QStringLiteral("fundos"));
    EXPECT_EQ(e.EnderEmit.xBairro, QStringLiteral("Centro"));
    EXPECT_EQ(e.EnderEmit.cMun, 3550308);
    EXPECT_EQ(e.EnderEmit.xMun, QStringLiteral("SAO PAULO"));
    EXPECT_EQ(e.EnderEmit.UF, QStringLiteral("SP"));
    // CEP is an integer, so 01001000 loses its leading zero.
    EXPECT_EQ(e.EnderEmit.CEP, 1001000);
    // cPais is absent and xPais is present but empty; both end at the default country, 1058 and
    // BRASIL.
    EXPECT_EQ(e.EnderEmit.cPais, 1058);
    EXPECT_EQ(e.EnderEmit.xPais, QStringLiteral("BRASIL"));
    EXPECT_EQ(e.EnderEmit.fone, QStringLiteral("1133334444"));

    TNFe simples;
    ler(simples, "4.00", "<emit><CNPJ>00000000000191</CNPJ><CPF>1</CPF><CRT>1</CRT></emit>");
    EXPECT_EQ(simples.Emit.CNPJCPF, QStringLiteral("00000000000191"));
    EXPECT_EQ(simples.Emit.CRT, crtSimplesNacional);
}

TEST(NFeRCabecalho, Avulsa)
{
    TNFe nfe;
    ler(nfe, "4.00",
        "<avulsa><CNPJ>1</CNPJ><xOrgao>SEFAZ</xOrgao><matr>22</matr><xAgente>Jo</xAgente><fone>33</fone>"
        "<UF>SP</UF><nDAR>44</nDAR><dEmi>2017-01-02</dEmi><vDAR>10.555</vDAR><repEmi>R1</repEmi>"
        "<dPag>2017-01-03</dPag></avulsa>");
    const TAvulsa& a = nfe.Avulsa;
    EXPECT_EQ(a.CNPJ, QStringLiteral("1"));
    EXPECT_EQ(a.xOrgao, QStringLiteral("SEFAZ"));
    EXPECT_EQ(a.matr, QStringLiteral("22"));
    EXPECT_EQ(a.xAgente, QStringLiteral("Jo"));
    EXPECT_EQ(a.fone, QStringLiteral("33"));
    EXPECT_EQ(a.UF, QStringLiteral("SP"));
    EXPECT_EQ(a.nDAR, QStringLiteral("44"));
    // Read under 4.00 as well: the rule that ignores dEmi in ide does not extend to this group.
    EXPECT_DOUBLE_EQ(a.dEmi, dataHora(2017, 1, 2));
    // 10.555 is 105550 ten-thousandths, so the third decimal is kept and nothing is rounded to
    // cents.
    EXPECT_EQ(a.vDAR, Currency::fromRaw(105550));
    EXPECT_EQ(a.repEmi, QStringLiteral("R1"));
    EXPECT_DOUBLE_EQ(a.dPag, dataHora(2017, 1, 3));
}

// Reads one recipient under two layouts. 4.00 fills idEstrangeiro, even beside a CNPJ, as well as
// indIEDest and IM; 2.00 ignores these three but still reads the email.
TEST(NFeRCabecalho, DestinatarioConformeAVersao)
{
    const QByteArray dest = "<dest><CNPJ>00000000000191</CNPJ><idEstrangeiro>X1</idEstrangeiro><xNome>Cliente</xNome>"
                            "<enderDest><xLgr>Rua B</xLgr><cMun>3304557</cMun><cPais>1600</cPais><xPais>CHINA</xPais>"
                            "</enderDest><indIEDest>9</indIEDest><IE>555</IE><ISUF>66</ISUF><IM>77</IM>"
                            "<email>a@b.c</email></dest>";
    TNFe v4;
    ler(v4, "4.00", dest);
    EXPECT_EQ(v4.Dest.CNPJCPF, QStringLiteral("00000000000191"));
    EXPECT_EQ(v4.Dest.idEstrangeiro, QStringLiteral("X1"));
    EXPECT_EQ(v4.Dest.xNome, QStringLiteral("Cliente"));
    EXPECT_EQ(v4.Dest.indIEDest, inNaoContribuinte);
    EXPECT_EQ(v4.Dest.IE, QStringLiteral("555"));
    EXPECT_EQ(v4.Dest.ISUF, QStringLiteral("66"));
    EXPECT_EQ(v4.Dest.IM, QStringLiteral("77"));
    EXPECT_EQ(v4.Dest.Email, QStringLiteral("a@b.c"));
    EXPECT_EQ(v4.Dest.EnderDest.xLgr, QStringLiteral("Rua B"));
    EXPECT_EQ(v4.Dest.EnderDest.cMun, 3304557);
    EXPECT_EQ(v4.Dest.EnderDest.cPais, 1600);
    EXPECT_EQ(v4.Dest.EnderDest.xPais, QStringLiteral("CHINA"));

    TNFe v2;
    // Differs from the inNaoContribuinte that the 9 in the text means, so an unchanged value shows
    // the tag was skipped.
    v2.Dest.indIEDest = inIsento;
    ler(v2, "2.00", dest);
    EXPECT_EQ(v2.Dest.indIEDest, inIsento);
    EXPECT_EQ(v2.Dest.idEstrangeiro, QString());
    EXPECT_EQ(v2.Dest.IM, QString());
    EXPECT_EQ(v2.Dest.Email, QStringLiteral("a@b.c"));

    TNFe semDest;
    // With no dest group the name set here stays, so reading does not clear the recipient first.
    // The country defaults still hold, and indIEDest ends as inNaoContribuinte.
    semDest.Dest.xNome = QStringLiteral("antes");
    ler(semDest, "2.00", "<emit><xNome>E</xNome></emit>");
    EXPECT_EQ(semDest.Dest.indIEDest, inNaoContribuinte);
    EXPECT_EQ(semDest.Dest.xNome, QStringLiteral("antes"));
    EXPECT_EQ(semDest.Dest.EnderDest.cPais, 1058);
    EXPECT_EQ(semDest.Dest.EnderDest.xPais, QStringLiteral("BRASIL"));
}

// The two places share their tag names, so the values differ (123 and 456, SP and RJ) to expose a
// read from the wrong group.
TEST(NFeRCabecalho, RetiradaEntregaEAutorizados)
{
    TNFe nfe;
    ler(nfe, "4.00",
        "<retirada><CNPJ>11</CNPJ><xLgr>R1</xLgr><nro>1</nro><xCpl>c1</xCpl><xBairro>b1</xBairro>"
        "<cMun>123</cMun><xMun>m1</xMun><UF>SP</UF></retirada>"
        "<entrega><CPF>22</CPF><xLgr>R2</xLgr><cMun>456</cMun><UF>RJ</UF></entrega>"
        "<autXML><CNPJ>1</CNPJ></autXML><autXML><CPF>2</CPF></autXML><autXML><CNPJ>3</CNPJ></autXML>");
    EXPECT_EQ(nfe.Retirada.CNPJCPF, QStringLiteral("11"));
    EXPECT_EQ(nfe.Retirada.xLgr, QStringLiteral("R1"));
    EXPECT_EQ(nfe.Retirada.nro, QStringLiteral("1"));
    EXPECT_EQ(nfe.Retirada.xCpl, QStringLiteral("c1"));
    EXPECT_EQ(nfe.Retirada.xBairro, QStringLiteral("b1"));
    EXPECT_EQ(nfe.Retirada.cMun, 123);
    EXPECT_EQ(nfe.Retirada.xMun, QStringLiteral("m1"));
    EXPECT_EQ(nfe.Retirada.UF, QStringLiteral("SP"));
    EXPECT_EQ(nfe.Entrega.CNPJCPF, QStringLiteral("22"));
    EXPECT_EQ(nfe.Entrega.cMun, 456);
    EXPECT_EQ(nfe.Entrega.UF, QStringLiteral("RJ"));
    // Adjacent autXML groups must give one entry apiece in document order, whether they hold a
    // CNPJ or a CPF.
    ASSERT_EQ(nfe.autXML.Count(), 3);
    EXPECT_EQ(nfe.autXML[0].CNPJCPF, QStringLiteral("1"));
    EXPECT_EQ(nfe.autXML[1].CNPJCPF, QStringLiteral("2"));
    EXPECT_EQ(nfe.autXML[2].CNPJCPF, QStringLiteral("3"));
}

TEST(NFeRCabecalho, ModeloNovoTemOsPadroes)
{
    TNFe nfe;
    EXPECT_EQ(nfe.Emit.CRT, crtRegimeNormal);
    EXPECT_EQ(nfe.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(nfe.Dest.EnderDest.xPais, QStringLiteral("BRASIL"));
    EXPECT_EQ(nfe.Transp.modFrete, mfContaEmitente);
    EXPECT_EQ(nfe.Total.ISSQNtot.cRegTrib, RTISSMicroempresaMunicipal);
    nfe.Transp.Vol.Add().Lacres.Add().nLacre = QStringLiteral("L1");
    // vTroco sits on the payment list itself and no payment is added, so a copy that went through
    // the entries alone would lose it.
    nfe.pag.vTroco = Currency::fromInt(5);
    TNFe copia;
    copia.Assign(nfe);
    // Changing the source after Assign proves a deep copy: if volumes or seals were shared, the
    // copy would read "mudou" too.
    nfe.Transp.Vol[0].Lacres[0].nLacre = QStringLiteral("mudou");
    EXPECT_EQ(copia.Transp.Vol[0].Lacres[0].nLacre, QStringLiteral("L1"));
    EXPECT_EQ(copia.pag.vTroco, Currency::fromInt(5));
}
