/*
 * Indexes each '<' of a text by the name that follows it, so that later searches for a tag visit
 * only that name's positions. montar scans the text once, gives each distinct name (case aside) an
 * entry in an open-addressing hash table, then groups the positions by entry in one array.
 * Searches turn a name into an entry number with entrada, then walk that entry's ascending
 * positions from a remembered cursor. Closing tags are names of their own: "</det>" is filed under
 * "/DET". montar must run before entries are searched, and entry numbers belong to the build that
 * produced them.
 */
#include "nfe/IndiceTags.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

namespace {

constexpr char maiuscula(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c; }

// The characters that end a name: blank, '>', ':' and '<'.
constexpr std::array<bool, 256> terminaNome = [] {
    std::array<bool, 256> t{};
    t[' '] = t['>'] = t[':'] = t['<'] = true;
    return t;
}();

// The cast matters where char is signed: a byte of 0x80 or more would otherwise be a negative
// index.
constexpr bool termina(char c) { return terminaNome[static_cast<unsigned char>(c)]; }

// A 32-bit FNV-1a hash over upper-cased bytes, so "det" and "DET" hash alike and land on one
// entry.
constexpr quint32 Semente = 2166136261u;
constexpr quint32 passo(quint32 h, char c) { return (h ^ static_cast<unsigned char>(maiuscula(c))) * 16777619u; }

// Shared by all indexes and atomic, so builds on different threads still get different numbers;
// the first build gets 1.
std::atomic<quint64> geracoes{0};

// Folds ASCII letters only; other bytes must be identical. Lengths are not checked here, so
// callers compare them first.
bool iguaisSemCaixa(const char* a, const char* b, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i] && maiuscula(a[i]) != maiuscula(b[i]))
            return false;
    return true;
}

// memcmp for the short names of a document, without the call.
inline bool mesmosBytes(const char* a, const char* b, quint32 n)
{
    // Loads go through memcpy because names start at arbitrary, possibly unaligned addresses.
    for (; n >= 8; n -= 8, a += 8, b += 8) {
        quint64 x, y;
        std::memcpy(&x, a, 8);
        std::memcpy(&y, b, 8);
        if (x != y)
            return false;
    }
    for (; n > 0; --n)
        if (*a++ != *b++)
            return false;
    return true;
}

} // namespace

// montar cuts names at a terminator, so a name containing one can never be found: "a:b" in the
// text is filed as "A". Such names, and the empty one, are refused here.
bool IndiceTags::indexavel(QByteArrayView nome)
{
    if (nome.isEmpty())
        return false;
    for (const char c : nome)
        if (termina(c))
            return false;
    return true;
}

void IndiceTags::montar(QByteArrayView texto)
{
    texto_ = texto;
    entradas_.clear();
    chaves_.clear();
    grafias_.clear();
    // The entry and position of each '<', in text order.
    struct Ocorrencia {
        quint32 entrada, posicao;
    };
    std::vector<Ocorrencia> ocorrencias;
    // The entry that followed each entry last time: the items of a document repeat one
    // sequence of tags, so that guess spares the hashing and the table most of the time.
    std::vector<quint32> seguinte;
    // Entry numbers in anterior, seguinte and tabela_ are one-based, with 0 meaning none or a free
    // slot; ocorrencias and the public entry numbers are zero-based.
    quint32 anterior = 0;
    // Room made ahead for what a document usually has: a '<' every ten bytes or so, a few hundred
    // names of a dozen letters.
    ocorrencias.reserve(static_cast<size_t>(texto.size() / 8));
    seguinte.reserve(512);
    entradas_.reserve(512);
    chaves_.reserve(4096);
    grafias_.reserve(4096);
    tabela_.assign(1024, 0);
    const char* const inicio = texto.data();
    const char* const fim = inicio + texto.size();
    quint32 mascara = static_cast<quint32>(tabela_.size() - 1);
    for (const char* p = inicio; p < fim;) {
        const char* abre = static_cast<const char*>(std::memchr(p, '<', static_cast<size_t>(fim - p)));
        if (!abre)
            break;
        if (anterior != 0 && seguinte[anterior - 1] != 0) {
            const quint32 palpite = seguinte[anterior - 1];
            const Entrada& e = entradas_[palpite - 1];
            // Clamped to the end of the text, so a guessed name longer than what is left does not
            // push the pointer past fim.
            const char* depois = abre + 1 + qMin<qsizetype>(e.tamanho, fim - abre - 1);
            // The same bytes as first written, and then the end of the name.
            bool mesmo;
            // With this much text left, the eight-byte load and the byte after the name are both
            // in range without further checks. The mask drops bytes beyond the name: for "det"
            // only three of the eight count. The terminator test then keeps "det" from matching
            // "detPag".
            if (fim - abre > 16 + qsizetype(e.tamanho)) {
                quint64 x;
                std::memcpy(&x, abre + 1, 8);
                mesmo = (x & e.mascara) == e.prefixo
                    && (e.tamanho <= 8 || mesmosBytes(abre + 9, grafias_.constData() + e.chave + 8, e.tamanho - 8))
                    && termina(*depois);
            } else {
                mesmo = qsizetype(e.tamanho) <= fim - abre - 1
                    && mesmosBytes(abre + 1, grafias_.constData() + e.chave, e.tamanho)
                    && (depois == fim || termina(*depois));
            }
            if (mesmo) {
                ++entradas_[palpite - 1].quantas;
                ocorrencias.push_back({palpite - 1, static_cast<quint32>(abre - inicio)});
                anterior = palpite;
                p = depois;
                continue;
            }
        }
        const char* n = abre + 1;
        quint32 h = Semente;
        // A name cut off by the end of the text is still indexed, with n stopping at fim.
        while (n < fim && !termina(*n))
            h = passo(h, *n++);
        const char* nome = abre + 1;
        const quint32 tamanho = static_cast<quint32>(n - nome);
        // The entry of this name: the same bytes most of the time, the same letters in another case rarely.
        quint32 i = h & mascara;
        quint32 entrada = 0;
        // Linear probing: when the name is new, the loop stops with i on the free slot that line
        // of probing reached, and the new entry is stored there.
        for (; tabela_[i] != 0; i = (i + 1) & mascara) {
            const Entrada& e = entradas_[tabela_[i] - 1];
            if (e.hash == h && e.tamanho == tamanho && iguaisSemCaixa(chaves_.constData() + e.chave, nome, tamanho)) {
                entrada = tabela_[i];
                break;
            }
        }
        if (entrada == 0) {
            quint64 prefixo = 0, mascaraDoPrefixo = 0;
            std::memcpy(&prefixo, nome, qMin<quint32>(tamanho, 8));
            std::memset(&mascaraDoPrefixo, 0xFF, qMin<quint32>(tamanho, 8));
            entradas_.push_back({h, static_cast<quint32>(chaves_.size()), tamanho, 0, 0, 0, prefixo, mascaraDoPrefixo});
            seguinte.push_back(0);
            // The spelling as first seen and the upper-cased key grow by the same length, so
            // e.chave is a valid offset into both.
            grafias_.append(nome, tamanho);
            const qsizetype chave = chaves_.size();
            chaves_.resize(chave + tamanho);
            std::transform(nome, n, chaves_.data() + chave, maiuscula);
            entrada = static_cast<quint32>(entradas_.size());
            tabela_[i] = entrada;
            // Keeping the table at most half full guarantees a free slot, without which probing
            // for an absent name would not end. The 513th name doubles 1024 slots to 2048. The
            // size stays a power of two, as the mask requires.
            if (entradas_.size() * 2 > tabela_.size()) {
                tabela_.assign(tabela_.size() * 2, 0);
                mascara = static_cast<quint32>(tabela_.size() - 1);
                for (quint32 k = 0; k < entradas_.size(); ++k) {
                    quint32 j = entradas_[k].hash & mascara;
                    while (tabela_[j] != 0)
                        j = (j + 1) & mascara;
                    tabela_[j] = k + 1;
                }
            }
        }
        ++entradas_[entrada - 1].quantas;
        // The latest follower replaces the old guess, so a changed sequence is learnt after one
        // miss.
        if (anterior != 0)
            seguinte[anterior - 1] = entrada;
        anterior = entrada;
        ocorrencias.push_back({entrada - 1, static_cast<quint32>(abre - inicio)});
        // A name never holds '<': the next one starts at n at the earliest.
        p = n;
    }
    // The positions of each entry together, in text order.
    quint32 soma = 0;
    // Counts become start offsets: counts 2 and 3 give starts 0 and 2, and soma 5. quantas is
    // reset because the next loop uses it as the write offset, which brings it back to the full
    // count.
    for (Entrada& e : entradas_) {
        e.inicio = soma;
        soma += e.quantas;
        e.quantas = 0;
    }
    posicoes_.resize(soma);
    for (const Ocorrencia& o : ocorrencias) {
        Entrada& e = entradas_[o.entrada];
        posicoes_[e.inicio + e.quantas++] = o.posicao;
    }
    montado_ = true;
    geracao_ = ++geracoes;
}

// The hash must come from passo over the same name, and the table must not be empty, or the mask
// would be meaningless; entrada ensures both.
qsizetype IndiceTags::procurar(QByteArrayView nomeMaiusculo, quint32 hash) const
{
    const quint32 mascara = static_cast<quint32>(tabela_.size() - 1);
    for (quint32 i = hash & mascara; tabela_[i] != 0; i = (i + 1) & mascara) {
        const Entrada& e = entradas_[tabela_[i] - 1];
        if (e.hash == hash && e.tamanho == static_cast<quint32>(nomeMaiusculo.size())
            && iguaisSemCaixa(chaves_.constData() + e.chave, nomeMaiusculo.data(), nomeMaiusculo.size()))
            return tabela_[i] - 1;
    }
    return -1;
}

qint32 IndiceTags::entrada(QByteArrayView nomeMaiusculo) const
{
    if (!montado_ || tabela_.empty())
        return -1;
    // Both the hash and the comparison fold case, so the name may in fact be given in any case, as
    // primeira does.
    quint32 h = Semente;
    for (const char c : nomeMaiusculo)
        h = passo(h, c);
    return static_cast<qint32>(procurar(nomeMaiusculo, h));
}

qsizetype IndiceTags::primeira(QByteArrayView nome, char final, qsizetype de, qsizetype ate, bool ignorarCaixa) const
{
    const qint32 k = entrada(nome);
    // An empty view tells primeiraNaEntrada to accept any spelling; otherwise the bytes must match
    // nome exactly.
    return k < 0 ? -1 : primeiraNaEntrada(k, nome.size(), ignorarCaixa ? QByteArrayView() : nome, final, de, ate);
}

const quint32* IndiceTags::aPartirDe(const Entrada& e, qsizetype de) const
{
    const quint32* const primeiro = posicoes_.data() + e.inicio;
    const quint32* const ultimo = primeiro + e.quantas;
    const quint32 alvo = static_cast<quint32>(qMax<qsizetype>(de, 0));
    // The first position at or after `de`, galloping from where the last search ended.
    const quint32* p = primeiro + e.cursor;
    // Steps double until they pass the target, then a binary search covers the last stretch. With
    // positions 10, 20, 30, 40, 50, 60, the cursor at 10 and a target of 45, it tests 20, 30 and
    // 50, then searches from 30 to 50 and returns 50.
    if (p != ultimo && *p < alvo) {
        qsizetype salto = 1;
        const quint32* baixo = p;
        while (ultimo - p > salto && p[salto] < alvo) {
            baixo = p + salto;
            salto *= 2;
        }
        p = std::lower_bound(baixo, ultimo - p > salto ? p + salto + 1 : ultimo, alvo);
    } else if (p != primeiro && p[-1] >= alvo) {
        p = std::lower_bound(primeiro, p, alvo);
    }
    // The cursor changes even in this const method, but it affects only the speed of the next
    // search, not its result.
    e.cursor = static_cast<quint32>(p - primeiro);
    return p;
}

bool IndiceTags::temEntre(qint32 entrada, qsizetype de, qsizetype ate) const
{
    if (entrada < 0)
        return false;
    const Entrada& e = entradas_[static_cast<size_t>(entrada)];
    const quint32* p = aPartirDe(e, de);
    // Only the '<' has to lie in [de, ate); the name may run past ate, and the character after it
    // is not tested.
    return p != posicoes_.data() + e.inicio + e.quantas && qsizetype(*p) < ate;
}

qsizetype IndiceTags::primeiraNaEntrada(qint32 entrada, qsizetype tamanho, QByteArrayView exato, char final,
                                        qsizetype de, qsizetype ate) const
{
    if (entrada < 0)
        return -1;
    const Entrada& e = entradas_[static_cast<size_t>(entrada)];
    const quint32* const ultimo = posicoes_.data() + e.inicio + e.quantas;
    // tamanho must be the length of the entry's name, since it locates the character after it. For
    // "<a>" at 0 that character is at 2, so ate must be at least 3. Positions ascend, so the first
    // one too close to ate ends the search.
    for (const quint32* p = aPartirDe(e, de); p != ultimo; ++p) {
        // The character after the name must lie before `ate`.
        const qsizetype depois = qsizetype(*p) + 1 + tamanho;
        if (depois >= ate)
            break;
        if (texto_[depois] != final)
            continue;
        if (exato.isEmpty() || std::memcmp(texto_.data() + *p + 1, exato.data(), static_cast<size_t>(tamanho)) == 0)
            return *p;
    }
    return -1;
}
