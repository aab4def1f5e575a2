#include "nfe/NFeR.h"

#include "nfe/NFe.h"
#include "nfe/NFeException.h"

// The base only keeps a reference to Leitor, which is constructed right after it.
TNFeR::TNFeR(TNFe& AOwner) : CamposDoGrupo(Leitor), NFe(AOwner) {}

bool TNFeR::LerXml()
{
    ZerarAlertas();
    LerInfNFe();
    LerIde();
    LerEmit();
    LerAvulsa();
    LerDest();
    LerRetiradaEntrega();
    LerAutXML();
    LerItens();
    LerTotal();
    LerTransp();
    LerCobr();
    LerPag();
    LerInfAdic();
    LerExporta();
    LerCompra();
    LerCana();
    LerSignature();
    LerInfNFeSupl();
    LerProtNFe();
    return true;
}

void TNFeR::LerInfNFe()
{
    Leitor.Grupo = Leitor.Arquivo;
    Aspas = Leitor.Arquivo.contains("versao=\"") ? '"' : '\'';

    // Both attributes are searched from «infNFe» on, so an enclosing nfeProc's versao is skipped.
    NFe.infNFe.ID = Leitor.rAtributo(QStringLiteral("Id="), QStringLiteral("infNFe"));
    if (SomenteNumeros(NFe.infNFe.ID).isEmpty())
        throw ENFeException(QStringLiteral("Não encontrei o atributo: Id"));

    const QString versao = Leitor.rAtributo(QStringLiteral("versao="), QStringLiteral("infNFe"));
    if (TextoParaFloatDef(versao, -1) == -1)
        throw ENFeException(QStringLiteral("Não encontrei o atributo: versao"));
    NFe.infNFe.SetVersao(TextoParaFloat(versao));

    V3 = NFe.infNFe.Versao() >= 3;
    V4 = NFe.infNFe.Versao() >= 4;
}

void TNFe::SetXMLString(const QByteArray& AValue)
{
    TNFeR leitor(*this);
    leitor.Leitor.Arquivo = AValue;
    leitor.LerXml();
}
