#include "lote/TipoDeArquivo.h"

#include <QByteArrayView>

namespace lote {

namespace {

bool espaco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The root element's local name (namespace prefix dropped), after the declaration, comments
// and a document type; empty when the text does not start like XML.
QByteArray raiz(QByteArrayView t)
{
    qsizetype i = 0;
    if (t.startsWith("\xEF\xBB\xBF"))
        i = 3;
    for (;;) {
        while (i < t.size() && espaco(t[i]))
            ++i;
        if (i >= t.size() || t[i] != '<')
            return {};
        const QByteArrayView resto = t.sliced(i);
        QByteArrayView fecho;
        if (resto.startsWith("<?"))
            fecho = "?>";
        else if (resto.startsWith("<!--"))
            fecho = "-->";
        else if (resto.startsWith("<!"))
            fecho = ">";
        else
            break;
        const qsizetype fim = resto.indexOf(fecho);
        if (fim < 0)
            return {};
        i += fim + fecho.size();
    }
    qsizetype j = i + 1;
    while (j < t.size() && !espaco(t[j]) && t[j] != '>' && t[j] != '/')
        ++j;
    QByteArrayView nome = t.sliced(i + 1, j - i - 1);
    if (const qsizetype dois = nome.indexOf(':'); dois >= 0)
        nome = nome.sliced(dois + 1);
    return nome.toByteArray();
}

struct Tipo {
    const char* raiz;
    const char* descricao;
};

const Tipo Conhecidos[] = {
    {"procEventoNFe", "evento da NF-e"},     {"evento", "evento da NF-e"},
    {"envEvento", "evento da NF-e"},         {"retEnvEvento", "retorno de evento da NF-e"},
    {"retEvento", "retorno de evento da NF-e"}, {"procCancNFe", "cancelamento de NF-e"},
    {"cancNFe", "cancelamento de NF-e"},     {"retCancNFe", "cancelamento de NF-e"},
    {"procInutNFe", "inutilização de numeração"}, {"inutNFe", "inutilização de numeração"},
    {"cteProc", "CT-e"},                     {"CTe", "CT-e"},
    {"procCTe", "CT-e"},                     {"enviCTe", "CT-e"},
    {"mdfeProc", "MDF-e"},                   {"MDFe", "MDF-e"},
};

} // namespace

QString motivoParaIgnorar(const QByteArray& bytes)
{
    const QByteArray nome = raiz(bytes);
    if (nome.isEmpty())
        return QStringLiteral("não é um arquivo XML");
    for (const Tipo& t : Conhecidos)
        if (nome == t.raiz)
            return QStringLiteral("%1 (%2), não é uma NF-e").arg(QString::fromUtf8(t.descricao), QString::fromLatin1(nome));
    if (!bytes.contains("</NFe>"))
        return QStringLiteral("XML sem NF-e (raiz %1)").arg(QString::fromLatin1(nome));
    return {};
}

} // namespace lote
