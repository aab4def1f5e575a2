#include "nfe/NFeR.h"

#include "nfe/NFe.h"
#include "nfe/NFeException.h"
#include "nfe/SeparadorItens.h"
#include "util/CodificacaoXml.h"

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

bool TNFeR::LerXmlCodificado(const QByteArray& texto)
{
    // Decoding piece by piece gives the same text as decoding the whole: an entity never spans
    // the '<' of a tag.
    const SeparadorItens separador(texto);
    QByteArray arquivo;
    arquivo.reserve(texto.size());
    FItens.clear();
    qsizetype copiado = 0;
    for (const SeparadorItens::Trecho& t : separador.itens()) {
        arquivo += DecodificarEntidadesXml(texto.mid(copiado, t.de - copiado));
        const QByteArray item = DecodificarEntidadesXml(texto.mid(t.de, t.ate - t.de));
        arquivo += item;
        FItens.append(SeparadorItens::semCRLF(item));
        copiado = t.ate;
    }
    arquivo += DecodificarEntidadesXml(texto.mid(copiado));
    Leitor.Arquivo = arquivo;
    FErroItens = separador.erro();
    FItensCortados = true;
    return LerXml();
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
