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
    const char* p = documento.constData();
    for (qsizetype i = de; i < ate; ++i) {
        if (p[i] == '\r' && i + 1 < ate && p[i + 1] == '\n') {
            ++i;
            continue;
        }
        texto.append(p[i]);
    }
    return texto;
}

bool SeparadorItens::proximo(QByteArray& item)
{
    const qsizetype de = primeira(InicioItem, pilhaInicio_);
    const qsizetype fim = primeira(FimItem, pilhaFim_);
    // An end before the start (a stray «</det>» left in the pile) or no end: no more items.
    if (de < 0 || fim <= de)
        return false;
    const qsizetype ate = fim + FimItem.size();
    item = trecho(de, ate);
    remover(de, ate);
    return true;
}

qsizetype SeparadorItens::primeira(const QByteArray& agulha, qsizetype naPilha) const
{
    if (naPilha >= 0)
        return naPilha;
    const qsizetype tamPilha = pilha_.size();
    if (tamPilha > 0) {
        // An occurrence may begin at the end of the pile and end in the rest.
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
    QByteArray r = pilha_.mid(de, std::min(ate, tamPilha) - de);
    if (ate > tamPilha)
        r += texto_.mid(inicio_, ate - tamPilha);
    return r;
}

void SeparadorItens::remover(qsizetype de, qsizetype ate)
{
    const qsizetype tamPilha = pilha_.size();
    if (de >= tamPilha) {
        // The usual case: the item lies in the rest; what came before it joins the pile.
        pilha_ += texto_.mid(inicio_, de - tamPilha);
        inicio_ += ate - tamPilha;
        atualizarPilha(tamPilha);
        return;
    }
    if (ate <= tamPilha) {
        pilha_.remove(de, ate - de);
    } else {
        pilha_.truncate(de);
        inicio_ += ate - tamPilha;
    }
    pilhaInicio_ = pilhaFim_ = -1;
    atualizarPilha(0);
}

void SeparadorItens::atualizarPilha(qsizetype aPartirDe)
{
    // Only the new end of the pile can hold an occurrence not seen before.
    if (pilhaInicio_ < 0)
        pilhaInicio_ = pilha_.indexOf(InicioItem, std::max<qsizetype>(0, aPartirDe - (InicioItem.size() - 1)));
    if (pilhaFim_ < 0)
        pilhaFim_ = pilha_.indexOf(FimItem, std::max<qsizetype>(0, aPartirDe - (FimItem.size() - 1)));
}
