/*
 * Checks how the signature and the authorisation protocol around an invoice are read into
 * nfe.signature and nfe.procNFe. A signed fixture supplies the full envelope, one test alters its
 * text before loading, and a bare document shows the values left when both groups are absent.
 */
#include <gtest/gtest.h>

#include "nfe/DocumentoTeste.h"
#include "nfe/NFe.h"

using testenfe::dataHora;

TEST(NFeRProtocolo, EnvelopeAssinadoComProtocolo)
{
    TNFe nfe;
    nfe.SetXMLString(testenfe::fixture("nfe-proc-assinada-400.xml"));

    // The invoice's own signature comes first in the text and wins over the protocol's.
    EXPECT_EQ(nfe.signature.URI, QStringLiteral("#NFe35170512345678000195550010000012341123456780"));
    EXPECT_EQ(nfe.signature.DigestValue, QStringLiteral("ZGlnZXN0LW5mZQ=="));
    EXPECT_EQ(nfe.signature.SignatureValue, QStringLiteral("YXNzaW5hdHVyYS1uZmU="));
    EXPECT_EQ(nfe.signature.X509Certificate, QStringLiteral("Y2VydGlmaWNhZG8tbmZl"));

    const TProcNFe& p = nfe.procNFe;
    EXPECT_EQ(p.tpAmb, taProducao);
    EXPECT_EQ(p.verAplic, QStringLiteral("SP_NFE_PL_009"));
    EXPECT_EQ(p.chNFe, QStringLiteral("35170512345678000195550010000012341123456780"));
    EXPECT_DOUBLE_EQ(p.dhRecbto, dataHora(2017, 5, 31, 10, 20, 30));
    EXPECT_EQ(p.nProt, QStringLiteral("135170000000001"));
    EXPECT_EQ(p.digVal, QStringLiteral("ZGlnZXN0LW5mZQ=="));
    EXPECT_EQ(p.cStat, 100);
    EXPECT_EQ(p.xMotivo, QStringLiteral("Autorizado o uso da NF-e"));
    // Loading from XML text leaves these two fields empty, even with a full protocol present.
    EXPECT_EQ(p.PathNFe, QString());
    EXPECT_EQ(p.Versao, QString());

    EXPECT_EQ(nfe.infNFe.Versao(), 4.0);
    EXPECT_EQ(nfe.Ide.nNF, 1234);
    EXPECT_EQ(nfe.infNFeSupl.qrCode,
              QStringLiteral("https://qr.exemplo/?p=35170512345678000195550010000012341123456780|2|1"));
    EXPECT_EQ(nfe.infNFeSupl.urlChave, QStringLiteral("https://exemplo/consulta"));
}

TEST(NFeRProtocolo, AmbienteDoProtocolo)
{
    QByteArray xml = testenfe::fixture("nfe-proc-assinada-400.xml");
    // The pattern includes the start of verAplic so that it matches a tpAmb directly followed by
    // that tag, as in the protocol. A replace on tpAmb alone could also change the invoice's own
    // environment.
    xml.replace("<tpAmb>1</tpAmb><verAplic>", "<tpAmb>2</tpAmb><verAplic>");
    TNFe nfe;
    nfe.SetXMLString(xml);
    EXPECT_EQ(nfe.procNFe.tpAmb, taHomologacao);
}

TEST(NFeRProtocolo, NotaSemAssinaturaNemProtocolo)
{
    TNFe nfe;
    testenfe::ler(nfe, "4.00", "<ide><nNF>1</nNF><tpAmb>2</tpAmb></ide>");
    EXPECT_EQ(nfe.signature.URI, QString());
    EXPECT_EQ(nfe.signature.DigestValue, QString());
    EXPECT_EQ(nfe.signature.SignatureValue, QString());
    EXPECT_EQ(nfe.signature.X509Certificate, QString());
    // The invoice says environment 2, but the protocol's field stays at its initial taProducao: it
    // is not copied from ide. A production value here is therefore no proof that a protocol
    // exists; nProt and cStat show that.
    EXPECT_EQ(nfe.procNFe.tpAmb, taProducao);
    EXPECT_EQ(nfe.procNFe.nProt, QString());
    EXPECT_EQ(nfe.procNFe.cStat, 0);
    EXPECT_EQ(nfe.procNFe.dhRecbto, 0);
}
