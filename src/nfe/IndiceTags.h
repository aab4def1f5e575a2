#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// Every '<' of a text, filed under the name that follows it: the bytes up to the first blank,
// '>', ':' or '<' (or the end), upper-cased a to z. Built in one forward walk, so that a search
// for «<NAME» followed by one of those characters, anywhere in any stretch of the text, is a
// table look-up and a binary search instead of a walk over the stretch.
class IndiceTags {
public:
    // The text must outlive the index and stay unchanged.
    void montar(QByteArrayView texto);
    bool montado() const { return montado_; }

    // Whether `nome` can be searched here: not empty, and none of the characters that end a name.
    static bool indexavel(QByteArrayView nome);

    // 0-based position of the first '<' at or after `de` that is followed by `nome` and then by
    // `final`, with `final` before `ate`; -1 if none. `nome` is indexavel and upper case (a to z)
    // when the case is ignored; otherwise its bytes must be the text's own.
    qsizetype primeira(QByteArrayView nome, char final, qsizetype de, qsizetype ate, bool ignorarCaixa) const;

    // The same in two steps, for a name searched many times: its entry (-1 when the text never
    // has it), then the search in that entry. `exato` holds the bytes to match when the case
    // counts, and is empty when it is ignored.
    qint32 entrada(QByteArrayView nomeMaiusculo) const;
    qsizetype primeiraNaEntrada(qint32 entrada, qsizetype tamanho, QByteArrayView exato, char final, qsizetype de,
                                qsizetype ate) const;
    // Whether the entry has some '<' in [de, ate), whatever follows its name: when it has none,
    // no search for it there can succeed.
    bool temEntre(qint32 entrada, qsizetype de, qsizetype ate) const;
    // Tells one index from another, and from a later one built in the same place.
    quint64 geracao() const { return geracao_; }

private:
    struct Entrada {
        quint32 hash;
        quint32 chave;     // position of the upper-cased name in chaves_
        quint32 tamanho;   // of the name
        quint32 inicio;    // of its positions in posicoes_
        quint32 quantas;
        // Where the last search ended: the document is read from start to end, so the next
        // search for a name usually starts a little after the last one.
        mutable quint32 cursor;
        // The name's first eight bytes as first written (zeros past its end), and which of
        // them count: most names are told by one comparison.
        quint64 prefixo, mascara;
    };

    qsizetype procurar(QByteArrayView nomeMaiusculo, quint32 hash) const;
    // The entry's first position at or after `de`, galloping from where its last search ended.
    const quint32* aPartirDe(const Entrada& e, qsizetype de) const;

    QByteArrayView texto_;
    QByteArray chaves_;   // the names, upper-cased, one after another
    QByteArray grafias_;  // the same names as first written, at the same places
    std::vector<Entrada> entradas_;
    std::vector<quint32> posicoes_;      // per entry, ascending
    std::vector<quint32> tabela_;        // index into entradas_ + 1; 0 is a free slot
    bool montado_ = false;
    quint64 geracao_ = 0;
};
