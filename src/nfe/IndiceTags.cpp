#include "nfe/IndiceTags.h"

#include <cstring>

namespace {

constexpr char maiuscula(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c; }

// FNV-1a of the upper-cased bytes.
quint32 hashDe(const char* p, qsizetype n)
{
    quint32 h = 2166136261u;
    for (qsizetype i = 0; i < n; ++i)
        h = (h ^ static_cast<unsigned char>(maiuscula(p[i]))) * 16777619u;
    return h;
}

} // namespace

void IndiceTags::montar(QByteArrayView texto)
{
    texto_ = texto;
    entradas_.clear();
    tabela_.assign(64, 0);
    const char* const inicio = texto.data();
    const char* const fim = inicio + texto.size();
    // One walk: a name runs from the last '<' before a '>' to that '>'.
    const char* abre = nullptr;
    for (const char* p = inicio; p < fim; ++p) {
        const char c = *p;
        if (c == '<') {
            abre = p;
        } else if (c == '>' && abre) {
            const qsizetype tamanho = p - abre - 1;
            const quint32 hash = hashDe(abre + 1, tamanho);
            if (procurar(QByteArrayView(abre + 1, tamanho), hash) < 0) {
                entradas_.push_back({hash, abre - inicio, tamanho});
                if (entradas_.size() * 2 > tabela_.size()) {
                    tabela_.assign(tabela_.size() * 2, 0);
                    for (qsizetype i = 0; i < static_cast<qsizetype>(entradas_.size()); ++i)
                        inserir(i);
                } else {
                    inserir(static_cast<qsizetype>(entradas_.size()) - 1);
                }
            }
            abre = nullptr;
        }
    }
}

void IndiceTags::inserir(qsizetype indiceEntrada)
{
    const size_t mascara = tabela_.size() - 1;
    size_t i = entradas_[static_cast<size_t>(indiceEntrada)].hash & mascara;
    while (tabela_[i] != 0)
        i = (i + 1) & mascara;
    tabela_[i] = static_cast<qint32>(indiceEntrada + 1);
}

qsizetype IndiceTags::procurar(QByteArrayView nome, quint32 hash) const
{
    const size_t mascara = tabela_.size() - 1;
    for (size_t i = hash & mascara; tabela_[i] != 0; i = (i + 1) & mascara) {
        const Entrada& e = entradas_[static_cast<size_t>(tabela_[i] - 1)];
        if (e.hash != hash || e.tamanho != nome.size())
            continue;
        const char* s = texto_.data() + e.posicao + 1;
        qsizetype k = 0;
        while (k < e.tamanho && maiuscula(s[k]) == maiuscula(nome[k]))
            ++k;
        if (k == e.tamanho)
            return e.posicao;
    }
    return -1;
}

qsizetype IndiceTags::primeira(QByteArrayView nome) const
{
    if (tabela_.empty())
        return -1;
    return procurar(nome, hashDe(nome.data(), nome.size()));
}

qsizetype IndiceTags::primeiraSemIndice(QByteArrayView texto, QByteArrayView nome)
{
    const char* const inicio = texto.data();
    const char* const fim = inicio + texto.size();
    const qsizetype n = nome.size();
    const char* p = inicio;
    while (fim - p >= n + 2) {
        const char* abre = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(fim - p - n - 1)));
        if (!abre)
            break;
        if (abre[n + 1] == '>') {
            qsizetype k = 0;
            while (k < n && maiuscula(abre[1 + k]) == nome[k])
                ++k;
            if (k == n)
                return abre - inicio;
        }
        p = abre + 1;
    }
    return -1;
}
