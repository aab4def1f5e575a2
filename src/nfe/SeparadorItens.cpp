/*
 * Cuts the item groups out of a document's raw bytes by position, without building an XML tree.
 * The constructor does the whole walk, so the list and the error are final once it returns. An
 * item that cannot be closed ends the walk through falhar, and the items cut before it stay in the
 * list. The ranges are offsets into the text that was walked, so textos must be given that same
 * text.
 */
#include "nfe/SeparadorItens.h"

#include "util/Win1252.h"

#include <cstring>

namespace {

// Tells «<det» from longer names: in «<detPag>» the character after the prefix is 'P', so no item
// opens. A name cut off by the end of the text is refused too.
bool delimitaNome(QByteArrayView t, qsizetype i)
{
    if (i >= t.size())
        return false;
    const char c = t[i];
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/';
}

// Past the end of the construct that starts at i with `abre` and ends with `fecha`; -1 when it
// is not closed.
qsizetype depoisDe(QByteArrayView t, qsizetype i, QByteArrayView abre, QByteArrayView fecha)
{
    // The search starts past the opening mark so that the two cannot share characters: in «<!-->»
    // the dashes of the opening do not also close the comment.
    const qsizetype f = t.indexOf(fecha, i + abre.size());
    return f < 0 ? -1 : f + fecha.size();
}

// The nItem of a start tag as written, empty when it has none.
QByteArray numeroDoItem(QByteArrayView tag)
{
    // The name and its equals sign take 6 characters, so the quote is at p + 6 and the value
    // starts at p + 7. The same kind of quote must close it.
    const qsizetype p = tag.indexOf("nItem=");
    if (p < 0 || p + 6 >= tag.size())
        return {};
    const char aspa = tag[p + 6];
    if (aspa != '"' && aspa != '\'')
        return {};
    const qsizetype fim = tag.indexOf(aspa, p + 7);
    return fim < 0 ? QByteArray() : tag.sliced(p + 7, fim - p - 7).toByteArray();
}

} // namespace

SeparadorItens::SeparadorItens(QByteArrayView t)
{
    // Start of the item now open, or -1 between items.
    qsizetype aberto = -1;
    qsizetype i = t.indexOf('<');
    while (i >= 0) {
        const QByteArrayView resto = t.sliced(i);
        // Most tags are none of the ones below: their first characters tell, without a call.
        auto comeca = [&resto](const char* s, qsizetype n) {
            return resto.size() >= n && std::memcmp(resto.data(), s, static_cast<size_t>(n)) == 0;
        };
        const char segundo = resto.size() > 1 ? resto[1] : '\0';
        const bool candidato = segundo == '!' || segundo == '?' || (segundo == 'd' && comeca("<det", 4))
            || (segundo == '/' && comeca("</det>", 6));
        if (!candidato) {
            const void* p = std::memchr(t.data() + i + 1, '<', static_cast<size_t>(t.size() - i - 1));
            i = p ? static_cast<const char*>(p) - t.data() : -1;
            continue;
        }
        qsizetype proximo;
        if (resto.startsWith("<!--")) {
            proximo = depoisDe(t, i, "<!--", "-->");
        } else if (resto.startsWith("<![CDATA[")) {
            proximo = depoisDe(t, i, "<![CDATA[", "]]>");
        } else if (resto.startsWith("<?")) {
            proximo = depoisDe(t, i, "<?", "?>");
        } else if (resto.startsWith("<det") && delimitaNome(t, i + 4)) {
            // Items do not nest, so a second start tag means the open one lost its end, and that
            // one is reported. With none open, the tag itself lacks its '>' and is the one named.
            if (aberto >= 0 || t.indexOf('>', i) < 0) {
                falhar(t, aberto >= 0 ? aberto : i);
                return;
            }
            const qsizetype fimTag = t.indexOf('>', i);
            // A slash just before the '>' makes an empty item, complete at once, so nothing is
            // left open.
            if (t[fimTag - 1] == '/')
                itens_.append({i, fimTag + 1});
            else
                aberto = i;
            proximo = fimTag + 1;
        } else if (resto.startsWith("</det>")) {
            if (aberto >= 0)
                itens_.append({aberto, i + 6});
            aberto = -1;
            proximo = i + 6;
        } else {
            // Other candidates, such as a longer tag name, are passed by one character only, so
            // markup right after them is still seen.
            proximo = i + 1;
        }
        // An unclosed construct leaves no reliable place to resume; an item open at that point is
        // reported after the loop.
        if (proximo < 0)
            break;
        i = t.indexOf('<', proximo);
    }
    if (aberto >= 0)
        falhar(t, aberto);
}

// Without a number the item is named by its place: after two items cut, the message says «3º
// item».
void SeparadorItens::falhar(QByteArrayView t, qsizetype inicioDoItem)
{
    const qsizetype fimTag = t.indexOf('>', inicioDoItem);
    const QByteArray numero = numeroDoItem(t.sliced(inicioDoItem, (fimTag < 0 ? t.size() : fimTag) - inicioDoItem));
    const QString nome = numero.isEmpty() ? QStringLiteral("%1º item").arg(itens_.size() + 1)
                                          : QStringLiteral("item %1").arg(util::fromWin1252(numero));
    erro_ = QStringLiteral("Não foi possível ler o %1 da NF-e: ele não termina com </det> "
                           "(o arquivo está incompleto ou danificado).").arg(nome);
}

QByteArray SeparadorItens::semCRLF(QByteArrayView item)
{
    QByteArray texto;
    texto.reserve(item.size());
    qsizetype i = 0;
    // Copies the stretches between pairs, so "a\r\nb" becomes "ab", and of "\r\r\n" the first CR
    // remains.
    for (qsizetype cr = item.indexOf("\r\n"); cr >= 0; cr = item.indexOf("\r\n", i)) {
        texto.append(item.sliced(i, cr - i));
        i = cr + 2;
    }
    texto.append(item.sliced(i));
    return texto;
}

QList<QByteArray> SeparadorItens::textos(QByteArrayView documento, const QList<Trecho>& itens)
{
    QList<QByteArray> r;
    r.reserve(itens.size());
    for (const Trecho& t : itens)
        r.append(semCRLF(documento.sliced(t.de, t.ate - t.de)));
    return r;
}
