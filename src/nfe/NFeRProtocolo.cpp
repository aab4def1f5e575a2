#include "nfe/NFe.h"
#include "nfe/NFeR.h"

void TNFeR::LerSignature()
{
    // Searched in the whole document: the invoice's own signature comes before the protocol's.
    Leitor.DefinirGrupoArquivo();
    TSignature& s = NFe.signature;
    s.URI = Leitor.rAtributo(QStringLiteral("Reference URI="));
    s.DigestValue = Texto("DigestValue");
    s.SignatureValue = Texto("SignatureValue");
    s.X509Certificate = Texto("X509Certificate");
}

void TNFeR::LerProtNFe()
{
    // The fields lie in infProt, read from the whole protNFe group.
    if (!Extrai(1, "protNFe"))
        return;
    TProcNFe& p = NFe.procNFe;
    Codigo(p.tpAmb, "tpAmb");
    p.verAplic = Texto("verAplic");
    p.chNFe = Texto("chNFe");
    p.dhRecbto = Data("dhRecbto", tcDatHor);
    p.nProt = Texto("nProt");
    p.digVal = Texto("digVal");
    p.cStat = Inteiro("cStat");
    p.xMotivo = Texto("xMotivo");
    // The protocol itself may say that the invoice was cancelled (an answer to a query).
    if (p.cStat == 101 || p.cStat == 151)
        NFe.Cancelamento = {true, p.cStat, p.nProt, p.dhRecbto, p.xMotivo};
}
