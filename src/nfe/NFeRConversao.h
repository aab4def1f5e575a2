#pragma once

#include <QString>

// The reader ignores whether a code was in its table: an unknown code is the table's first member.
template <class Conversao>
auto Converte(Conversao conversao, const QString& codigo)
{
    bool ok = false;
    return conversao(ok, codigo);
}
