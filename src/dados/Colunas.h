#pragma once

// Building the columns of a table: the member a column shows, its kind, its title, its width in
// characters and how its cells and its title are aligned.

#include <QString>

#include "dados/TabelaGrade.h"

namespace colunas {

template <class Linha, class T>
Coluna<Linha> coluna(T Linha::*membro, TipoColuna tipo, const char* titulo, int largura,
                     Qt::Alignment alinhamento = Qt::AlignLeft, Qt::Alignment alinhamentoTitulo = Qt::AlignLeft)
{
    Coluna<Linha> c;
    c.titulo = QString::fromUtf8(titulo);
    c.tipo = tipo;
    c.larguraCaracteres = largura;
    c.alinhamento = alinhamento;
    c.alinhamentoTitulo = alinhamentoTitulo;
    c.membro = membro;
    return c;
}

template <class Linha>
Coluna<Linha> texto(QString Linha::*membro, const char* titulo, int largura, Qt::Alignment alinhamento = Qt::AlignLeft,
                    Qt::Alignment alinhamentoTitulo = Qt::AlignLeft)
{
    return coluna(membro, TipoColuna::Texto, titulo, largura, alinhamento, alinhamentoTitulo);
}

// A text column that orders by the number or date it shows.
template <class Linha>
Coluna<Linha> ordenadaPor(OrdemColuna ordem, Coluna<Linha> c)
{
    c.ordem = ordem;
    return c;
}

// A column shown only when some row fills it.
template <class Linha>
Coluna<Linha> opcional(Coluna<Linha> c)
{
    c.opcional = true;
    return c;
}

} // namespace colunas
