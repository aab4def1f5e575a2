#include "nfe/NFeNotasFiscais.h"

#include <QFile>
#include <QIODevice>

#include "nfe/NFeComponent.h"
#include "nfe/NFeDANFEInterface.h"
#include "nfe/NFeException.h"
#include "util/CodificacaoXml.h"
#include "util/Win1252.h"

namespace {

// "<signature" in any case of A-Z, as the signed copy of a document is recognised.
bool contemAssinatura(const QString& xml)
{
    static const char Marca[] = "<signature";
    constexpr qsizetype Tamanho = sizeof(Marca) - 1;
    for (qsizetype i = xml.indexOf(QLatin1Char('<')); i >= 0 && i + Tamanho <= xml.size();
         i = xml.indexOf(QLatin1Char('<'), i + 1)) {
        qsizetype k = 1;
        for (; k < Tamanho; ++k) {
            char16_t c = xml[i + k].unicode();
            if (c >= 'A' && c <= 'Z')
                c = char16_t(c + ('a' - 'A'));
            if (c != char16_t(Marca[k]))
                break;
        }
        if (k == Tamanho)
            return true;
    }
    return false;
}

// Only characters up to blank (32) count as space between documents.
bool espaco(char c) { return static_cast<unsigned char>(c) <= 32; }

} // namespace

// ---------------------------------------------------------------------------------------------
// NotaFiscal

NotaFiscal::NotaFiscal(TNotasFiscais& colecao) : NFeR(NFe), NFeW(NFe), FColecao(colecao)
{
    const TConfiguracoes& config = colecao.Configuracoes();
    TIde& ide = NFe.Ide;
    ide.modelo = ModeloDFParaCodigo(config.Geral.ModeloDF).toInt();
    NFe.infNFe.SetVersao(VersaoDFParaNumero(config.Geral.VersaoDF));
    ide.tpNF = tnSaida;
    ide.indPag = ipVista;
    ide.verProc = QStringLiteral("LeitorNFe");
    ide.tpAmb = config.WebServices.Ambiente;
    ide.tpEmis = config.Geral.FormaEmissao;
    if (const INFeDANFE* danfe = colecao.NFeComponent().DANFE())
        ide.tpImp = danfe->TipoDANFE();
    NFe.Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
    NFe.Emit.EnderEmit.cPais = 1058;
    NFe.Emit.EnderEmit.nro = QStringLiteral("SEM NUMERO");
    NFe.Dest.EnderDest.xPais = QStringLiteral("BRASIL");
    NFe.Dest.EnderDest.cPais = 1058;
}

void NotaFiscal::DefinirXMLOriginal(const QString& xml)
{
    if (XmlDeclaraUtf8(xml))
        XMLOriginal = xml;
    else
        XMLOriginal = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + QString::fromLatin1(xml.toUtf8());
    XMLAssinado = contemAssinatura(XMLOriginal) ? XMLOriginal : QString();
}

void NotaFiscal::LerTexto(const QByteArray& ansi, bool utf8)
{
    // A document that still declares UTF-8 is decoded here (a second time for a file's first
    // document, which lost its declaration when the file was decoded).
    if (utf8)
        NFeR.Leitor.Arquivo = util::toWin1252(DecodificarEntidadesXml(QString::fromUtf8(ansi)));
    else
        NFeR.Leitor.Arquivo = DecodificarEntidadesXml(ansi);
    NFeR.LerXml();
}

bool NotaFiscal::LerXML(const QString& AXML)
{
    DefinirXMLOriginal(AXML);
    LerTexto(util::toWin1252(AXML), XmlDeclaraUtf8(AXML));
    return true;
}

void NotaFiscal::LerXMLAnsi(const QByteArray& texto)
{
    DefinirXMLOriginal(util::fromWin1252(texto));
    LerTexto(texto, XmlDeclaraUtf8(QByteArrayView(texto)));
}

QString NotaFiscal::GerarXML()
{
    const TConfiguracoesGeral& geral = FColecao.Configuracoes().Geral;
    NFeW.Opcoes.FormatoAlerta = geral.FormatoAlerta;
    NFeW.Opcoes.RetirarAcentos = geral.RetirarAcentos;
    NFeW.Opcoes.RetirarEspacos = geral.RetirarEspacos;
    NFeW.Opcoes.IdentarXML = geral.IdentarXML;
    NFeW.Opcoes.GerarTXTSimultaneamente = false;
    NFeW.GerarXml();
    DefinirXMLOriginal(NFeW.ArquivoFormatoXML);
    Alertas.clear();
    for (const QString& linha : NFeW.ListaDeAlertas)
        Alertas += linha + QLatin1Char('\n');
    return XMLOriginal;
}

void NotaFiscal::ImprimirPDF()
{
    INFeDANFE* danfe = FColecao.NFeComponent().DANFE();
    if (!danfe)
        throw ENFeException(QStringLiteral("Componente DANFE não associado."));
    danfe->ImprimirDANFEPDF(&NFe);
}

// ---------------------------------------------------------------------------------------------
// TNotasFiscais

TNotasFiscais::TNotasFiscais(TNFeComponent& AOwner) : FNFeComponent(AOwner) {}

TNotasFiscais::~TNotasFiscais() { Clear(); }

TConfiguracoes& TNotasFiscais::Configuracoes() const { return FNFeComponent.Configuracoes; }

NotaFiscal& TNotasFiscais::Add()
{
    FItens.push_back(std::make_unique<NotaFiscal>(*this));
    return *FItens.back();
}

NotaFiscal& TNotasFiscais::GetItem(int Index) const
{
    if (Index < 0 || Index >= Count())
        throw util::EArgumentOutOfRange();
    return *FItens[static_cast<std::size_t>(Index)];
}

void TNotasFiscais::Clear()
{
    while (!FItens.empty())
        FItens.pop_back();
}

bool TNotasFiscais::LoadFromFile(const QString& CaminhoArquivo, bool AGerarNFe)
{
    QFile arquivo(CaminhoArquivo);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(CaminhoArquivo, arquivo.errorString()));
    const QByteArray bytes = arquivo.readAll();
    if (arquivo.error() != QFileDevice::NoError)
        throw EFOpenError(QStringLiteral("Cannot read file \"%1\". %2").arg(CaminhoArquivo, arquivo.errorString()));
    arquivo.close();

    const int antes = Count();
    const bool resultado = CarregarBytes(bytes, AGerarNFe);
    if (resultado)
        for (int i = antes; i < Count(); ++i)
            GetItem(i).NomeArq = CaminhoArquivo;
    return resultado;
}

bool TNotasFiscais::LoadFromStream(QIODevice& AStream, bool AGerarNFe)
{
    AStream.seek(0);
    return CarregarBytes(AStream.read(AStream.size()), AGerarNFe);
}

bool TNotasFiscais::LoadFromString(const QString& AXMLString, bool AGerarNFe)
{
    return CarregarTexto(util::toWin1252(ConverterXmlUtf8(AXMLString)), AGerarNFe);
}

bool TNotasFiscais::CarregarBytes(const QByteArray& bytes, bool AGerarNFe)
{
    // The bytes as 8-bit text, widened and narrowed again, are the same bytes; only a file
    // declaring UTF-8 needs decoding.
    if (XmlDeclaraUtf8(QByteArrayView(bytes)))
        return CarregarTexto(util::toWin1252(RemoverDeclaracaoXml(QString::fromUtf8(bytes))), AGerarNFe);
    return CarregarTexto(bytes, AGerarNFe);
}

bool TNotasFiscais::CarregarTexto(const QByteArray& ansi, bool AGerarNFe)
{
    for (const QByteArray& documento : CortarDocumentos(ansi)) {
        NotaFiscal& nota = Add();
        nota.LerXMLAnsi(documento);
        if (AGerarNFe)
            nota.GerarXML();
    }
    return Count() > 0;
}

// ---------------------------------------------------------------------------------------------

QList<QByteArray> CortarDocumentos(const QByteArray& texto)
{
    static const QByteArray FimNFe("</NFe>");
    static const QByteArray FimNfeProc("</nfeProc>");
    static const QByteArray FimProcNFe("</procNFe>");
    constexpr qsizetype TamanhoEnvelope = 10;

    QList<QByteArray> documentos;
    qsizetype inicio = 0;
    // Where each closing tag lies at or after `inicio`, -1 for none: a tag missing from the
    // rest stays missing, so each search runs over the text once in all.
    qsizetype fimNFe = texto.indexOf(FimNFe);
    qsizetype nfeProc = texto.indexOf(FimNfeProc);
    qsizetype procNFe = texto.indexOf(FimProcNFe);
    for (;;) {
        if (fimNFe >= 0 && fimNFe < inicio)
            fimNFe = texto.indexOf(FimNFe, inicio);
        if (fimNFe < 0)
            break;
        if (nfeProc >= 0 && nfeProc < inicio)
            nfeProc = texto.indexOf(FimNfeProc, inicio);
        if (procNFe >= 0 && procNFe < inicio)
            procNFe = texto.indexOf(FimProcNFe, inicio);
        const qsizetype envelope = nfeProc >= 0 ? nfeProc : procNFe;
        const qsizetype fim = envelope >= 0 ? envelope + TamanhoEnvelope : fimNFe + FimNFe.size();
        documentos.append(texto.mid(inicio, fim - inicio));
        inicio = fim;
        while (inicio < texto.size() && espaco(texto[inicio]))
            ++inicio;
    }
    return documentos;
}
