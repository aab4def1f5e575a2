#include "nfe/NFeNotasFiscais.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <algorithm>
#include <cstring>

#include "nfe/NFeComponent.h"
#include "nfe/NFeDANFEInterface.h"
#include "nfe/Limites.h"
#include "nfe/NFeException.h"
#include "util/ArquivoComum.h"
#include "util/BuscaBytes.h"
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

// What turning a file's text into 8-bit text met that the reader of the file should know.
struct Conversao {
    int trocados = 0;        // characters Windows-1252 has not, written as '?'
    bool utf8Invalido = false;
};

bool marcaCombinante(char16_t u) { return u >= 0x0300 && u <= 0x036F; }

// Wide text as 8-bit text: accents written apart from their letters (as some systems send them)
// joined to them first, and every character the 8-bit text cannot hold counted.
QByteArray paraAnsi(QStringView texto, Conversao& conversao)
{
    QString composto;
    if (std::any_of(texto.begin(), texto.end(), [](QChar c) { return marcaCombinante(c.unicode()); })) {
        composto = texto.toString().normalized(QString::NormalizationForm_C);
        texto = composto;
    }
    QByteArray r(texto.size(), Qt::Uninitialized);
    char* d = r.data();
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *d++ = static_cast<char>(u);
            continue;
        }
        *d = util::unicodeToWin1252(u);
        // A byte order mark is no text of the document.
        if (*d == '?' && u != 0xFEFF)
            ++conversao.trocados;
        ++d;
    }
    return r;
}

// UTF-8 bytes as 8-bit text, as paraAnsi(QString::fromUtf8(bytes)) gives them: runs of ASCII are
// copied as they are, and only the runs of other bytes go through the decoder. A run is decoded
// with the ASCII character before it, which an accent written apart may join, and which keeps
// a byte order mark in the middle of the text a character, as it is when the whole text is
// decoded.
QByteArray utf8ParaAnsi(QByteArrayView bytes, Conversao& conversao)
{
    QByteArray r;
    r.reserve(bytes.size());
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype j = i;
        // Eight bytes at a time while none has its high bit set.
        for (quint64 oito; j + 8 <= n; j += 8) {
            std::memcpy(&oito, p + j, 8);
            if (oito & 0x8080808080808080ULL)
                break;
        }
        while (j < n && p[j] < 0x80)
            ++j;
        r.append(bytes.data() + i, j - i);
        if (j == n)
            break;
        qsizetype k = j;
        while (k < n && p[k] >= 0x80)
            ++k;
        const qsizetype de = j > 0 ? j - 1 : j;
        const QByteArrayView trecho = bytes.sliced(de, k - de);
        const QString run = QString::fromUtf8(trecho);
        // U+FFFD where the bytes did not write it: a sequence that is not UTF-8.
        if (run.contains(QChar(0xFFFD)) && !trecho.contains("\xEF\xBF\xBD"))
            conversao.utf8Invalido = true;
        if (de < j)
            r.chop(1);
        r += paraAnsi(run, conversao);
        i = k;
    }
    return r;
}

// The bytes of a file as 8-bit text; `decodificado` tells whether they were decoded from UTF-8.
QByteArray textoAnsi(const QByteArray& bytes, bool& decodificado, Conversao& conversao)
{
    // The bytes as 8-bit text, widened and narrowed again, are the same bytes; only UTF-8
    // needs decoding.
    decodificado = true;
    if (XmlDeclaraUtf8(QByteArrayView(bytes))) {
        // Without the declaration, and without copying the text to take it out. Its marks are
        // ASCII, which the decoder gives back where the bytes have them, and cutting there
        // leaves every other sequence whole.
        const QByteArrayView b(bytes);
        const qsizetype de = b.indexOf("<?");
        const qsizetype fim = de < 0 ? -1 : b.indexOf("?>", de + 2);
        Conversao c;
        QByteArray r = utf8ParaAnsi(fim < 0 ? b : b.first(de), c);
        if (fim >= 0)
            r += utf8ParaAnsi(b.sliced(fim + 2), c);
        if (!c.utf8Invalido) {
            conversao = c;
            return r;
        }
        // Declared UTF-8 but written in Windows-1252, as some systems do: the bytes as they are.
        conversao.utf8Invalido = true;
        if (fim < 0)
            return bytes;
        r = b.first(de).toByteArray();
        r += b.sliced(fim + 2);
        return r;
    }
    QString utf8;
    if (DecodificarUtf8NaoDeclarado(bytes, utf8))
        return paraAnsi(utf8, conversao);
    decodificado = false;
    return bytes;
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

void verificarTamanho(qint64 bytes)
{
    if (bytes > limites::BytesDoArquivo)
        throw ENFeLimite(QStringLiteral("O arquivo tem %1 MiB, mais que o limite de %2 MiB de um arquivo de NF-e.")
                             .arg((bytes + (1 << 20) - 1) >> 20)
                             .arg(limites::BytesDoArquivo >> 20));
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
    // Entities are decoded by the reader, after it has cut the items on the markup.
    Conversao conversao;
    NFeR.LerXmlCodificado(utf8 ? utf8ParaAnsi(ansi, conversao) : ansi);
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

void NotaFiscal::LerXMLAnsi(const QByteArray& texto, bool decodificado, bool guardarXML)
{
    // As DefinirXMLOriginal(fromWin1252(texto)), without the intermediate copies: ASCII is the
    // same in both forms, so the signature test can look at the bytes.
    const bool declaraUtf8 = XmlDeclaraUtf8(QByteArrayView(texto));
    // A later document of a file decoded from UTF-8 may declare UTF-8 again: it is decoded already.
    // The reading comes first, so that its buffers are gone before the wide copy is made.
    LerTexto(texto, declaraUtf8 && !decodificado);
    if (!guardarXML)
        return;
    XMLOriginal = declaraUtf8 ? util::fromWin1252(texto) : DeclaracaoUtf8 + utf8ByteABytePorCaractere(texto);
    XMLAssinado = contemAssinatura(texto) ? XMLOriginal : QString();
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

QByteArray TNotasFiscais::LerBytes(const QString& CaminhoArquivo)
{
    // A device, pipe or folder has no size to check and may never end: refused as it is opened.
    util::LeituraArquivo r = util::lerArquivoComum(CaminhoArquivo, limites::BytesDoArquivo);
    switch (r.falha) {
    case util::FalhaArquivo::Nenhuma:
        return std::move(r.bytes);
    case util::FalhaArquivo::NaoComum:
        throw EFOpenError(QStringLiteral("\"%1\" não é um arquivo comum.").arg(CaminhoArquivo));
    case util::FalhaArquivo::NaoAbre:
        throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(CaminhoArquivo, r.motivo));
    case util::FalhaArquivo::Grande:
        verificarTamanho(r.tamanho);
        break;
    case util::FalhaArquivo::Leitura:
        break;
    }
    throw EFOpenError(QStringLiteral("Cannot read file \"%1\". %2").arg(CaminhoArquivo, r.motivo));
}

bool TNotasFiscais::LoadFromFile(const QString& CaminhoArquivo, bool AGerarNFe)
{
    return CarregarBytesDoArquivo(CaminhoArquivo, LerBytes(CaminhoArquivo), AGerarNFe);
}

bool TNotasFiscais::CarregarBytesDoArquivo(const QString& CaminhoArquivo, QByteArray bytes, bool AGerarNFe)
{
    const int antes = Count();
    const bool resultado = CarregarBytes(std::move(bytes), AGerarNFe);
    if (resultado)
        for (int i = antes; i < Count(); ++i)
            GetItem(i).NomeArq = CaminhoArquivo;
    return resultado;
}

QList<TEventoNFe> TNotasFiscais::LerEventosDoArquivo(const QString& CaminhoArquivo)
{
    return LerEventosDosBytes(LerBytes(CaminhoArquivo));
}

QList<TEventoNFe> TNotasFiscais::LerEventosDosBytes(const QByteArray& bytes)
{
    bool decodificado = false;
    return LerEventosNFe(TextoDosBytes(bytes, decodificado, nullptr));
}

int TNotasFiscais::AplicarEventos(const QList<TEventoNFe>& eventos)
{
    int alterados = 0;
    for (const auto& nota : FItens) {
        bool alterado = false;
        for (const TEventoNFe& e : eventos)
            alterado = AplicarEvento(nota->NFe, e) || alterado;
        alterados += alterado ? 1 : 0;
    }
    return alterados;
}

bool TNotasFiscais::LoadFromStream(QIODevice& AStream, bool AGerarNFe)
{
    AStream.seek(0);
    verificarTamanho(AStream.size());
    return CarregarBytes(AStream.read(AStream.size()), AGerarNFe);
}

bool TNotasFiscais::LoadFromString(const QString& AXMLString, bool AGerarNFe)
{
    // The wide text holds the file's bytes one a character, as LoadFromFile takes them.
    return CarregarBytes(paraAnsi(AXMLString), AGerarNFe);
}

QByteArray TNotasFiscais::TextoDosBytes(const QByteArray& bytes, bool& decodificado, QStringList* avisos)
{
    // A file in UTF-16 (with its byte order mark, as XML asks) is read as the same text in UTF-8.
    const QByteArray deUtf16 = Utf16ParaUtf8(bytes);
    const QByteArray& fonte = deUtf16.isNull() ? bytes : deUtf16;
    Conversao c;
    QByteArray texto = textoAnsi(fonte, decodificado, c);
    // NUL is no character of an XML text: dropped everywhere, so that no output cuts a text
    // short at it and another keeps it.
    const qsizetype nulos = std::memchr(texto.constData(), 0, static_cast<size_t>(texto.size())) ? texto.count('\0') : 0;
    if (nulos > 0)
        texto.removeIf([](char b) { return b == '\0'; });
    if (avisos) {
        if (c.utf8Invalido)
            avisos->append(QStringLiteral("o arquivo declara UTF-8, mas seus bytes não são UTF-8: lido como Windows-1252 (confira os acentos)"));
        if (nulos > 0)
            avisos->append(QStringLiteral("%1 caractere(s) nulo(s) retirado(s) do texto").arg(nulos));
        if (c.trocados > 0)
            avisos->append(QStringLiteral("%1 caractere(s) que o programa não representa trocado(s) por \"?\"").arg(c.trocados));
    }
    return texto;
}

bool TNotasFiscais::CarregarBytes(QByteArray bytes, bool AGerarNFe)
{
    bool decodificado = false;
    AvisosDaLeitura.clear();
    QByteArray texto = TextoDosBytes(bytes, decodificado, &AvisosDaLeitura);
    bytes = QByteArray();
    return CarregarTexto(std::move(texto), decodificado, AGerarNFe);
}

bool TNotasFiscais::CarregarTexto(QByteArray ansi, bool decodificado, bool AGerarNFe)
{
    const int antes = Count();
    QList<QByteArray> documentos = CortarDocumentos(ansi);
    // Cancellations registered in the same file, before or after the invoices they name: read
    // now, so that the file's text can go before the documents are read.
    const bool comEventos = !documentos.isEmpty() && util::buscarBytes(ansi, "<retEvento") >= 0;
    const QList<TEventoNFe> eventos = comEventos ? LerEventosNFe(ansi) : QList<TEventoNFe>();
    ansi = QByteArray();
    for (QByteArray& documento : documentos) {
        NotaFiscal& nota = Add();
        // A regenerated document's XMLOriginal is the regenerated one.
        nota.LerXMLAnsi(documento, decodificado, !AGerarNFe && GuardarTextos);
        documento = QByteArray();
        if (AGerarNFe)
            nota.GerarXML();
    }
    if (Count() > antes && comEventos) {
        for (int i = antes; i < Count(); ++i)
            for (const TEventoNFe& e : eventos)
                AplicarEvento(GetItem(i).NFe, e);
    }
    return Count() > 0;
}

// ---------------------------------------------------------------------------------------------

namespace {

bool delimitaNome(const QByteArray& t, qsizetype i)
{
    if (i >= t.size())
        return false;
    const char c = t[i];
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>';
}

// Where the first document of texto[inicio..] ends when two «</NFe>» (at fimNFe and segundo)
// precede the first envelope end: at the end of the envelope the first one opened, when it
// opened before fimNFe and ends before segundo; otherwise the first document is a bare NFe.
qsizetype fimDoPrimeiro(const QByteArray& texto, qsizetype inicio, qsizetype fimNFe, qsizetype segundo)
{
    for (qsizetype p = texto.indexOf('<', inicio); p >= 0 && p < fimNFe; p = texto.indexOf('<', p + 1)) {
        for (const char* nome : {"nfeProc", "procNFe"}) {
            const QByteArrayView n(nome);
            if (QByteArrayView(texto).sliced(p + 1).startsWith(n) && delimitaNome(texto, p + 1 + n.size())) {
                const QByteArray fecha = "</" + n.toByteArray() + '>';
                const qsizetype f = texto.indexOf(fecha, fimNFe);
                return (f >= 0 && f < segundo) ? f + fecha.size() : fimNFe + 6;
            }
        }
    }
    return fimNFe + 6;
}

} // namespace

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
    qsizetype fimNFe = util::buscarBytes(texto, FimNFe);
    qsizetype nfeProc = util::buscarBytes(texto, FimNfeProc);
    qsizetype procNFe = util::buscarBytes(texto, FimProcNFe);
    for (;;) {
        if (fimNFe >= 0 && fimNFe < inicio)
            fimNFe = util::buscarBytes(texto, FimNFe, inicio);
        if (fimNFe < 0)
            break;
        if (nfeProc >= 0 && nfeProc < inicio)
            nfeProc = util::buscarBytes(texto, FimNfeProc, inicio);
        if (procNFe >= 0 && procNFe < inicio)
            procNFe = util::buscarBytes(texto, FimProcNFe, inicio);
        const qsizetype envelope = nfeProc >= 0 ? nfeProc : procNFe;
        qsizetype fim = envelope >= 0 ? envelope + TamanhoEnvelope : fimNFe + FimNFe.size();
        if (envelope > fimNFe) {
            // A second «</NFe>» before the envelope's end means two documents there: a bare NFe
            // (or another envelope) followed by an enveloped one. They are not merged.
            // The search stops at the next document's «</NFe>», so the walk stays linear.
            const qsizetype segundoNFe = util::buscarBytes(texto, FimNFe, fimNFe + FimNFe.size());
            if (segundoNFe >= 0 && segundoNFe < envelope)
                fim = fimDoPrimeiro(texto, inicio, fimNFe, segundoNFe);
        }
        documentos.append(texto.mid(inicio, fim - inicio));
        inicio = fim;
        while (inicio < texto.size() && espaco(texto[inicio]))
            ++inicio;
    }
    return documentos;
}
