#include "util/CodificacaoXml.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

#include "util/Win1252.h"

namespace {

constexpr char Utf8Declarado[] = "encoding=\"utf-8\"";
constexpr int TamanhoUtf8Declarado = 16;
constexpr int InicioExaminado = 50;

inline char16_t codigo(QChar c) { return c.unicode(); }
inline char16_t codigo(char c) { return static_cast<unsigned char>(c); }

template <class Texto>
bool declaraUtf8(const Texto& S)
{
    const qsizetype n = std::min<qsizetype>(S.size(), InicioExaminado);
    for (qsizetype i = 0; i + TamanhoUtf8Declarado <= n; ++i) {
        int k = 0;
        for (; k < TamanhoUtf8Declarado; ++k) {
            char16_t c = codigo(S[i + k]);
            if (c >= 'A' && c <= 'Z')
                c = char16_t(c + ('a' - 'A'));
            if (c != char16_t(Utf8Declarado[k]))
                break;
        }
        if (k == TamanhoUtf8Declarado)
            return true;
    }
    return false;
}

struct Entidade {
    const char* nome;   // between '&' and ';'
    char16_t caractere; // all of them are Latin-1, so the same code in Windows-1252
};

// "&amp;" is handled apart, before these.
constexpr Entidade Entidades[] = {
    {"lt", u'<'}, {"gt", u'>'}, {"quot", u'"'}, {"#39", u'\''},
    {"aacute", 0xE1}, {"Aacute", 0xC1}, {"acirc", 0xE2}, {"Acirc", 0xC2},
    {"atilde", 0xE3}, {"Atilde", 0xC3}, {"agrave", 0xE0}, {"Agrave", 0xC0},
    {"eacute", 0xE9}, {"Eacute", 0xC9}, {"ecirc", 0xEA}, {"Ecirc", 0xCA},
    {"iacute", 0xED}, {"Iacute", 0xCD}, {"oacute", 0xF3}, {"Oacute", 0xD3},
    {"otilde", 0xF5}, {"Otilde", 0xD5}, {"ocirc", 0xF4}, {"Ocirc", 0xD4},
    {"uacute", 0xFA}, {"Uacute", 0xDA}, {"uuml", 0xFC}, {"Uuml", 0xDC},
    {"ccedil", 0xE7}, {"Ccedil", 0xC7}, {"apos", u'\''},
};

// The entity starting at S[i] ('&'), if it is one of the table: its character and length.
template <class Texto>
bool entidadeEm(const Texto& S, qsizetype i, char16_t& caractere, qsizetype& tamanho)
{
    for (const Entidade& e : Entidades) {
        qsizetype k = 0;
        while (e.nome[k] && i + 1 + k < S.size() && codigo(S[i + 1 + k]) == char16_t(e.nome[k]))
            ++k;
        if (e.nome[k] == 0 && i + 1 + k < S.size() && codigo(S[i + 1 + k]) == u';') {
            caractere = e.caractere;
            tamanho = k + 2;
            return true;
        }
    }
    return false;
}

// Replacing the entities one kind after the other gives the same text as one left-to-right
// pass once "&amp;" is done: the entities cannot overlap (each runs from '&' to the first ';'
// with neither inside) and no replacement character can be part of an entity, so no step
// creates or spoils a match of a later one. Only the "&amp;" step creates new '&'.
template <class Texto, class Caractere>
Texto decodificar(const Texto& entrada, Caractere (*converter)(char16_t))
{
    if (!entrada.contains('&'))
        return entrada;
    Texto S = entrada;
    S.replace("&amp;", "&");
    const qsizetype primeiro = S.indexOf('&');
    if (primeiro < 0)
        return S;
    Texto R;
    R.reserve(S.size());
    qsizetype copiado = 0;
    for (qsizetype i = primeiro; i >= 0; i = S.indexOf('&', i + 1)) {
        char16_t c;
        qsizetype n;
        if (entidadeEm(S, i, c, n)) {
            R.append(S.constData() + copiado, i - copiado);
            R.append(converter(c));
            copiado = i + n;
            i += n - 1;
        }
    }
    R.append(S.constData() + copiado, S.size() - copiado);
    return R;
}

char minuscula(char c) { return (c >= 'A' && c <= 'Z') ? char(c + ('a' - 'A')) : c; }
bool branco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The encoding named by the XML declaration that opens the text (after blanks and comments),
// lowered; empty when there is no declaration or it names none.
QByteArray codificacaoDeclarada(QByteArrayView t)
{
    qsizetype i = 0;
    for (;;) {
        while (i < t.size() && branco(t[i]))
            ++i;
        if (!t.sliced(i).startsWith("<!--"))
            break;
        const qsizetype fim = t.indexOf("-->", i + 4);
        if (fim < 0)
            return {};
        i = fim + 3;
    }
    if (!t.sliced(i).startsWith("<?xml"))
        return {};
    const qsizetype fim = t.indexOf("?>", i);
    const QByteArrayView declaracao = t.sliced(i, (fim < 0 ? t.size() : fim) - i);
    qsizetype p = declaracao.indexOf("encoding");
    if (p < 0)
        return {};
    p += 8;
    while (p < declaracao.size() && branco(declaracao[p]))
        ++p;
    if (p >= declaracao.size() || declaracao[p] != '=')
        return {};
    ++p;
    while (p < declaracao.size() && branco(declaracao[p]))
        ++p;
    if (p >= declaracao.size() || (declaracao[p] != '"' && declaracao[p] != '\''))
        return {};
    const qsizetype fecha = declaracao.indexOf(declaracao[p], p + 1);
    if (fecha < 0)
        return {};
    QByteArray nome = declaracao.sliced(p + 1, fecha - p - 1).toByteArray();
    for (char& c : nome)
        c = minuscula(c);
    return nome;
}

QChar paraQChar(char16_t c) { return QChar(c); }
char paraByte(char16_t c) { return static_cast<char>(c); }

} // namespace

bool XmlDeclaraUtf8(QStringView S) { return declaraUtf8(S); }
bool XmlDeclaraUtf8(QByteArrayView S) { return declaraUtf8(S); }

QString ConverterXmlUtf8(const QString& S)
{
    if (!XmlDeclaraUtf8(S))
        return S;
    return RemoverDeclaracaoXml(QString::fromUtf8(util::toWin1252(S)));
}

bool DecodificarUtf8NaoDeclarado(QByteArrayView bytes, QString& texto)
{
    static const QByteArrayView Bom("\xEF\xBB\xBF");
    const bool comBom = bytes.startsWith(Bom);
    const QByteArrayView resto = comBom ? bytes.sliced(Bom.size()) : bytes;
    // Plain ASCII reads the same either way.
    if (std::all_of(resto.begin(), resto.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return false;
    const QByteArray declarada = codificacaoDeclarada(resto);
    if (!declarada.isEmpty() && declarada != "utf-8" && declarada != "utf8")
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decodificado = utf8.decode(resto);
    if (utf8.hasError())
        return false;
    texto = std::move(decodificado);
    return true;
}

QByteArray Utf16ParaUtf8(QByteArrayView bytes)
{
    QStringDecoder::Encoding codificacao;
    if (bytes.startsWith("\xFF\xFE"))
        codificacao = QStringDecoder::Utf16LE;
    else if (bytes.startsWith("\xFE\xFF"))
        codificacao = QStringDecoder::Utf16BE;
    else
        return QByteArray();
    QStringDecoder decodificador(codificacao, QStringDecoder::Flag::Stateless);
    QString texto = decodificador.decode(bytes.sliced(2));
    // The declaration's encoding, if it names one, now names UTF-8.
    const auto [de, ate] = TrechoDaDeclaracaoXml(texto);
    const qsizetype atributo = de == ate ? -1 : texto.indexOf(QLatin1String("encoding"), de);
    if (atributo >= 0 && atributo < ate) {
        const qsizetype abre = texto.indexOf(QRegularExpression(QStringLiteral("[\"']")), atributo);
        const qsizetype fecha = abre < 0 || abre >= ate ? -1 : texto.indexOf(texto[abre], abre + 1);
        if (fecha > abre && fecha < ate)
            texto.replace(abre + 1, fecha - abre - 1, QStringLiteral("UTF-8"));
    }
    QByteArray r = texto.toUtf8();
    // Never null, which tells a UTF-16 file from another.
    if (r.isNull())
        r = QByteArray("");
    return r;
}

std::pair<qsizetype, qsizetype> TrechoDaDeclaracaoXml(QStringView W)
{
    const qsizetype p = W.indexOf(QLatin1String("<?"));
    if (p < 0)
        return {0, 0};
    const qsizetype q = W.indexOf(QLatin1String("?>"), p + 2);
    if (q < 0)
        return {0, 0};
    // The first occurrence of the declaration's text is the one at p, since p is the first "<?".
    return {p, q + 2};
}

QString RemoverDeclaracaoXml(const QString& W)
{
    const auto [de, ate] = TrechoDaDeclaracaoXml(W);
    if (de == ate)
        return W;
    QString resultado = W;
    resultado.remove(de, ate - de);
    return resultado;
}

QString DecodificarEntidadesXml(const QString& W) { return decodificar(W, paraQChar); }
QByteArray DecodificarEntidadesXml(const QByteArray& texto) { return decodificar(texto, paraByte); }
