#include "nfe/SeparadorItens.h"

#include <algorithm>

namespace {
const QByteArray InicioItem = QByteArrayLiteral("<det nItem=");
const QByteArray FimItem = QByteArrayLiteral("</det>");
} // namespace

SeparadorItens::SeparadorItens(QByteArray texto) : texto_(std::move(texto)) {}

QByteArray SeparadorItens::textoDosItens(const QByteArray& documento)
{
    const qsizetype de = documento.indexOf(InicioItem);
    const qsizetype ate = documento.indexOf("<total");
    if (de < 0 || ate < de)
        return QByteArray();
    QByteArray texto;
    texto.reserve(ate - de);
    qsizetype i = de;
    while (i < ate) {
        qsizetype cr = documento.indexOf('\r', i);
        if (cr < 0 || cr >= ate)
            cr = ate;
        texto.append(documento.constData() + i, cr - i);
        if (cr + 1 < ate && documento[cr + 1] == '\n') {
            i = cr + 2;
        } else {
            // A lone CR stays.
            if (cr < ate)
                texto.append('\r');
            i = cr + 1;
        }
    }
    return texto;
}

bool SeparadorItens::proximo(QByteArray& item)
{
    const qsizetype de = primeira(InicioItem);
    const qsizetype fim = primeira(FimItem);
    // An end before the start (a stray «</det>» between items) or no end: no more items.
    if (de < 0 || fim <= de)
        return false;
    const qsizetype ate = fim + FimItem.size();
    item = trecho(de, ate);
    // What lay before the item stays in front of the rest.
    const qsizetype tamPilha = pilha_.size();
    if (de >= tamPilha)
        pilha_ += texto_.mid(inicio_, de - tamPilha);
    else
        pilha_.truncate(de);
    inicio_ += ate - tamPilha;
    return true;
}

// The pile never holds a whole start or end tag, since it is always what came before the first
// start tag; a tag can only begin in its last characters and end in the rest.
qsizetype SeparadorItens::primeira(const QByteArray& agulha) const
{
    const qsizetype tamPilha = pilha_.size();
    if (tamPilha > 0) {
        const qsizetype k = std::min<qsizetype>(agulha.size() - 1, tamPilha);
        const QByteArray ponte = pilha_.right(k) + texto_.mid(inicio_, agulha.size() - 1);
        const qsizetype p = ponte.indexOf(agulha);
        if (p >= 0 && p < k)
            return tamPilha - k + p;
    }
    const qsizetype p = texto_.indexOf(agulha, inicio_);
    return p < 0 ? -1 : tamPilha + (p - inicio_);
}

QByteArray SeparadorItens::trecho(qsizetype de, qsizetype ate) const
{
    const qsizetype tamPilha = pilha_.size();
    if (de >= tamPilha)
        return texto_.mid(inicio_ + de - tamPilha, ate - de);
    return pilha_.mid(de) + texto_.mid(inicio_, ate - tamPilha);
}
