#pragma once

#include <QByteArrayView>

#include <vector>

// First position of every «<NAME>» of a text, the letters a to z of the text read as upper case.
// Built in one forward walk, so that the many fields read from one group (most of them absent)
// cost a table look-up each instead of a search of the whole group.
class IndiceTags {
public:
    // The text must outlive the index.
    void montar(QByteArrayView texto);

    // 0-based position of the first «<nome>»; -1 if none. `nome` is upper case (a to z) and
    // holds neither '<' nor '>', which no name between those two characters can hold.
    qsizetype primeira(QByteArrayView nome) const;

    // The same answer from the text itself, for a group read only once.
    static qsizetype primeiraSemIndice(QByteArrayView texto, QByteArrayView nome);

private:
    struct Entrada {
        quint32 hash;
        qsizetype posicao;  // of the '<'
        qsizetype tamanho;  // of the name
    };

    qsizetype procurar(QByteArrayView nome, quint32 hash) const;
    void inserir(qsizetype indiceEntrada);

    QByteArrayView texto_;
    std::vector<Entrada> entradas_;
    std::vector<qint32> tabela_;  // index into entradas_ + 1; 0 is a free slot
};
