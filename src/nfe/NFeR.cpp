#include "nfe/NFeR.h"

#include "nfe/NFe.h"
#include "nfe/NFeException.h"
#include "nfe/SeparadorItens.h"
#include "util/CodificacaoXml.h"

#include <cstring>

// The base only keeps a reference to Leitor, which is constructed right after it.
TNFeR::TNFeR(TNFe& AOwner) : CamposDoGrupo(Leitor), NFe(AOwner) {}

bool TNFeR::LerXml()
{
    ZerarAlertas();
    // The document's text and index are not kept past the reading.
    struct Liberacao {
        TLeitor& leitor;
        ~Liberacao() { leitor.Liberar(); }
    } liberacao{Leitor};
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
    FItens.clear();
    FItens.reserve(separador.itens().size());
    QByteArray arquivo;
    if (!texto.contains('&')) {
        // Nothing to decode: the items lie where they were found.
        arquivo = texto;
        for (const SeparadorItens::Trecho& t : separador.itens())
            FItens.append(cortarItem(arquivo, t.de, t.ate));
    } else {
        // Each piece decoded where it lies, without copying it first.
        auto decodificado = [&texto](qsizetype de, qsizetype ate) {
            return DecodificarEntidadesXml(QByteArray::fromRawData(texto.constData() + de, ate - de));
        };
        arquivo.reserve(texto.size());
        qsizetype copiado = 0;
        QList<std::pair<qsizetype, qsizetype>> lugares;
        lugares.reserve(separador.itens().size());
        for (const SeparadorItens::Trecho& t : separador.itens()) {
            arquivo += decodificado(copiado, t.de);
            const qsizetype de = arquivo.size();
            arquivo += decodificado(t.de, t.ate);
            lugares.append({de, arquivo.size()});
            copiado = t.ate;
        }
        arquivo += decodificado(copiado, texto.size());
        for (const auto& [de, ate] : lugares)
            FItens.append(cortarItem(arquivo, de, ate));
    }
    Leitor.Arquivo = arquivo;
    FErroItens = separador.erro();
    FItensCortados = true;
    return LerXml();
}

TNFeR::ItemCortado TNFeR::cortarItem(const QByteArray& documento, qsizetype de, qsizetype ate)
{
    const QByteArrayView item = QByteArrayView(documento).sliced(de, ate - de);
    bool crlf = false;
    for (const char* p = item.data(), *fim = p + item.size(); !crlf;) {
        p = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(fim - p)));
        if (!p || p + 1 >= fim)
            break;
        crlf = p[1] == '\n';
        ++p;
    }
    if (!crlf)
        return {de, ate, {}};
    // Rare: the item's own text, so that the document keeps its lines.
    return {de, ate, SeparadorItens::semCRLF(item)};
}

void TNFeR::LerInfNFe()
{
    Leitor.DefinirGrupoArquivo();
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
