#include "lote/TipoDeArquivo.h"

#include <QByteArrayView>

#include "util/BuscaBytes.h"

namespace lote {

namespace {

bool espaco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Where the root element starts (its "<"), after the declaration, comments and a document type;
// -1 when the text does not start like XML.
qsizetype inicioDaRaiz(QByteArrayView t)
{
    qsizetype i = 0;
    if (t.startsWith("\xEF\xBB\xBF"))
        i = 3;
    for (;;) {
        while (i < t.size() && espaco(t[i]))
            ++i;
        if (i >= t.size() || t[i] != '<')
            return -1;
        const QByteArrayView resto = t.sliced(i);
        QByteArrayView fecho;
        if (resto.startsWith("<?"))
            fecho = "?>";
        else if (resto.startsWith("<!--"))
            fecho = "-->";
        else if (resto.startsWith("<!"))
            fecho = ">";
        else
            return i;
        const qsizetype fim = resto.indexOf(fecho);
        if (fim < 0)
            return -1;
        i += fim + fecho.size();
    }
}

// The root element's name as written (with its namespace prefix), whose start tag is at i.
QByteArrayView nomeQualificado(QByteArrayView t, qsizetype i)
{
    qsizetype j = i + 1;
    while (j < t.size() && !espaco(t[j]) && t[j] != '>' && t[j] != '/')
        ++j;
    return t.sliced(i + 1, j - i - 1);
}

QByteArrayView nomeLocal(QByteArrayView nome)
{
    if (const qsizetype dois = nome.indexOf(':'); dois >= 0)
        return nome.sliced(dois + 1);
    return nome;
}

// Whether the root element whose start tag is at i is closed: its end tag is there, or the start
// tag closes itself.
bool raizFechada(QByteArrayView t, qsizetype i, QByteArrayView nome)
{
    const qsizetype fimDaTag = t.indexOf('>', i);
    if (fimDaTag < 0)
        return false;
    if (t[fimDaTag - 1] == '/')
        return true;
    QByteArray fecho("</");
    fecho += nome.toByteArray();
    const qsizetype p = t.lastIndexOf(QByteArrayView(fecho));
    return p > fimDaTag && p + fecho.size() <= t.size() &&
           (p + fecho.size() == t.size() || espaco(t[p + fecho.size()]) || t[p + fecho.size()] == '>');
}

// "linha 12, coluna 40": where the text ends, as a parser would point at it.
QString fimDoTexto(QByteArrayView t)
{
    const qsizetype linhas = t.count('\n') + 1;
    const qsizetype inicioDaLinha = t.lastIndexOf('\n') + 1;
    // Columns count characters: UTF-8 continuation bytes do not start one.
    qsizetype coluna = 1;
    for (qsizetype k = inicioDaLinha; k < t.size(); ++k)
        if ((static_cast<unsigned char>(t[k]) & 0xC0) != 0x80)
            ++coluna;
    return QStringLiteral("linha %1, coluna %2").arg(linhas).arg(coluna);
}

struct Tipo {
    const char* raiz;
    const char* descricao;
    Conteudo conteudo;
};

const Tipo Conhecidos[] = {
    {"procEventoNFe", "evento da NF-e", Conteudo::Evento},
    {"evento", "evento da NF-e", Conteudo::Evento},
    {"envEvento", "evento da NF-e", Conteudo::Evento},
    {"retEnvEvento", "retorno de evento da NF-e", Conteudo::Evento},
    {"retEvento", "retorno de evento da NF-e", Conteudo::Evento},
    {"procCancNFe", "cancelamento de NF-e", Conteudo::Ignorado},
    {"cancNFe", "cancelamento de NF-e", Conteudo::Ignorado},
    {"retCancNFe", "cancelamento de NF-e", Conteudo::Ignorado},
    {"procInutNFe", "inutilização de numeração", Conteudo::Ignorado},
    {"inutNFe", "inutilização de numeração", Conteudo::Ignorado},
    {"cteProc", "CT-e", Conteudo::Ignorado},
    {"CTe", "CT-e", Conteudo::Ignorado},
    {"procCTe", "CT-e", Conteudo::Ignorado},
    {"enviCTe", "CT-e", Conteudo::Ignorado},
    {"mdfeProc", "MDF-e", Conteudo::Ignorado},
    {"MDFe", "MDF-e", Conteudo::Ignorado},
};

} // namespace

TipoDeArquivo tipoDeArquivo(const QByteArray& bytes)
{
    const QByteArrayView t(bytes);
    const qsizetype inicio = inicioDaRaiz(t);
    if (inicio < 0)
        return {Conteudo::Ignorado, QStringLiteral("não é um arquivo XML")};
    const QByteArrayView qualificado = nomeQualificado(t, inicio);
    const QByteArrayView nome = nomeLocal(qualificado);
    if (nome.isEmpty())
        return {Conteudo::Ignorado, QStringLiteral("não é um arquivo XML")};
    // A download cut short is an error to fix, not a file to pass over.
    if (!raizFechada(t, inicio, qualificado))
        return {Conteudo::Defeituoso, QStringLiteral("o XML termina antes do fim (%1)").arg(fimDoTexto(t))};
    for (const Tipo& c : Conhecidos)
        if (nome == c.raiz)
            return {c.conteudo, QStringLiteral("%1 (%2), não é uma NF-e")
                                    .arg(QString::fromUtf8(c.descricao), QString::fromLatin1(nome))};
    if (util::buscarBytes(bytes, "</NFe>") < 0)
        return {Conteudo::Ignorado, QStringLiteral("XML sem NF-e (raiz %1)").arg(QString::fromLatin1(nome))};
    return {};
}

bool comecaComoEvento(const QByteArray& inicio)
{
    const QByteArrayView t(inicio);
    const qsizetype i = inicioDaRaiz(t);
    if (i < 0)
        return false;
    const QByteArrayView nome = nomeLocal(nomeQualificado(t, i));
    for (const Tipo& c : Conhecidos)
        if (c.conteudo == Conteudo::Evento && nome == c.raiz)
            return true;
    return false;
}

bool comecaComoXml(QByteArrayView inicio)
{
    // UTF-16 is told by the loader, once the text is read.
    if (inicio.startsWith("\xFF\xFE") || inicio.startsWith("\xFE\xFF"))
        return true;
    qsizetype i = inicio.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (i < inicio.size() && espaco(inicio[i]))
        ++i;
    return i == inicio.size() || inicio[i] == '<';
}

QString motivoParaIgnorar(const QByteArray& bytes)
{
    const TipoDeArquivo tipo = tipoDeArquivo(bytes);
    return tipo.conteudo == Conteudo::NFe ? QString() : tipo.motivo;
}

} // namespace lote
