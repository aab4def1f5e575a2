#include "nfe/NFe.h"
#include "nfe/NFeR.h"
#include "nfe/NFeRConversao.h"

void TNFeR::LerSignature()
{
    // Searched in the whole document: the invoice's own signature comes before the protocol's.
    Leitor.Grupo = Leitor.Arquivo;
    TSignature& s = NFe.signature;
    s.URI = Leitor.rAtributo(QStringLiteral("Reference URI=")).toString();
    s.DigestValue = Texto(QStringLiteral("DigestValue"));
    s.SignatureValue = Texto(QStringLiteral("SignatureValue"));
    s.X509Certificate = Texto(QStringLiteral("X509Certificate"));
}

void TNFeR::LerProtNFe()
{
    // The fields lie in infProt, read from the whole protNFe group.
    if (!Extrai(1, QStringLiteral("protNFe")))
        return;
    TProcNFe& p = NFe.procNFe;
    p.tpAmb = Converte(CodigoParaTipoAmbiente, Texto(QStringLiteral("tpAmb")));
    p.verAplic = Texto(QStringLiteral("verAplic"));
    p.chNFe = Texto(QStringLiteral("chNFe"));
    p.dhRecbto = Data(QStringLiteral("dhRecbto"), tcDatHor);
    p.nProt = Texto(QStringLiteral("nProt"));
    p.digVal = Texto(QStringLiteral("digVal"));
    p.cStat = Inteiro(QStringLiteral("cStat"));
    p.xMotivo = Texto(QStringLiteral("xMotivo"));
}
