#include "nfe/NFeNotasFiscais.h"

#include <QFile>
#include <QIODevice>

#include "nfe/NFeComponent.h"
#include "nfe/NFeDANFEInterface.h"
#include "nfe/NFeException.h"
#include "util/CodificacaoXml.h"
#include "util/Win1252.h"

namespace {

const QString DeclaracaoUtf8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

inline char16_t codigo(QChar c) { return c.unicode(); }
inline char16_t codigo(char c) { return static_cast<unsigned char>(c); }

// "<signature" in any case of A-Z, as the signed copy of a document is recognised.
template <class Texto>
bool contemAssinatura(const Texto& xml)
{
    static const char Marca[] = "<signature";
    constexpr qsizetype Tamanho = sizeof(Marca) - 1;
    for (qsizetype i = xml.indexOf('<'); i >= 0 && i + Tamanho <= xml.size(); i = xml.indexOf('<', i + 1)) {
        qsizetype k = 1;
        for (; k < Tamanho; ++k) {
            char16_t c = codigo(xml[i + k]);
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

// util::toWin1252 with the common characters kept inline: whole files go through here.
QByteArray paraAnsi(QStringView texto)
{
    QByteArray r(texto.size(), Qt::Uninitialized);
    char* d = r.data();
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        *d++ = (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) ? static_cast<char>(u) : util::unicodeToWin1252(u);
    }
    return r;
}

// The 8-bit text as wide text, encoded as UTF-8 and taken back one byte a character: the form
// a document's text is kept in when it does not declare UTF-8 itself.
QString utf8ByteABytePorCaractere(const QByteArray& ansi)
{
    QString r(ansi.size() * 3, Qt::Uninitialized);
    QChar* d = r.data();
    for (const char b : ansi) {
        const auto byte = static_cast<unsigned char>(b);
        if (byte < 0x80) {
            *d++ = QChar(byte);
            continue;
        }
        const char16_t u = util::win1252ToUnicode(byte);
        if (u < 0x800) {
            *d++ = QChar(0xC0 | (u >> 6));
        } else {
            *d++ = QChar(0xE0 | (u >> 12));
            *d++ = QChar(0x80 | ((u >> 6) & 0x3F));
        }
        *d++ = QChar(0x80 | (u & 0x3F));
    }
    r.truncate(d - r.constData());
    return r;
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
    ide.modelo = MembroParaCodigo(config.Geral.ModeloDF).toInt();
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
        XMLOriginal = DeclaracaoUtf8 + QString::fromLatin1(xml.toUtf8());
    XMLAssinado = contemAssinatura(XMLOriginal) ? XMLOriginal : QString();
}

void NotaFiscal::LerTexto(const QByteArray& ansi, bool utf8)
{
    // A document that still declares UTF-8 is decoded here (a second time for a file's first
    // document, which lost its declaration when the file was decoded).
    if (utf8)
        NFeR.Leitor.Arquivo = paraAnsi(DecodificarEntidadesXml(QString::fromUtf8(ansi)));
    else
        NFeR.Leitor.Arquivo = DecodificarEntidadesXml(ansi);
    NFeR.LerXml();
    Alertas.clear();
    for (const QString& linha : NFeR.Alertas())
        Alertas += linha + QLatin1Char('\n');
}

bool NotaFiscal::LerXML(const QString& AXML)
{
    DefinirXMLOriginal(AXML);
    LerTexto(paraAnsi(AXML), XmlDeclaraUtf8(AXML));
    return true;
}

void NotaFiscal::LerXMLAnsi(const QByteArray& texto)
{
    // As DefinirXMLOriginal(fromWin1252(texto)), without the intermediate copies: ASCII is the
    // same in both forms, so the signature test can look at the bytes.
    const bool utf8 = XmlDeclaraUtf8(QByteArrayView(texto));
    XMLOriginal = utf8 ? util::fromWin1252(texto) : DeclaracaoUtf8 + utf8ByteABytePorCaractere(texto);
    XMLAssinado = contemAssinatura(texto) ? XMLOriginal : QString();
    LerTexto(texto, utf8);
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
    // The reader's lines (unknown codes) stay first.
    Alertas.clear();
    for (const QString& linha : NFeR.Alertas() + NFeW.ListaDeAlertas)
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
    return CarregarTexto(paraAnsi(ConverterXmlUtf8(AXMLString)), AGerarNFe);
}

bool TNotasFiscais::CarregarBytes(const QByteArray& bytes, bool AGerarNFe)
{
    // The bytes as 8-bit text, widened and narrowed again, are the same bytes; only a file
    // declaring UTF-8 needs decoding.
    if (XmlDeclaraUtf8(QByteArrayView(bytes)))
        return CarregarTexto(paraAnsi(RemoverDeclaracaoXml(QString::fromUtf8(bytes))), AGerarNFe);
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
