/*
 * Turns a vehicle's fuel code into display text by looking it up in a fixed table, falling back to
 * the code as stored.
 */
#include "nfe/NFeItens.h"

#include "util/IntegerText.h"

QString TveicProd::CombDescricao() const
{
    static const char* const descricoes[] = {
        "01 - ALCOOL",
        "02 - GASOLINA",
        "03 - DIESEL",
        "04 - GASOGENIO",
        "05 - GAS METANO",
        "06 - ELETRICO/FONTE INTERNA",
        "07 - ELETRICO/FONTE EXTERNA",
        "08 - GASOL/GAS NATURAL COMBUSTIVEL",
        "09 - ALCOOL/GAS NATURAL COMBUSTIVEL",
        "10 - DIESEL/GAS NATURAL COMBUSTIVEL",
        "11 - VIDE/CAMPO/OBSERVACAO",
        "12 - ALCOOL/GAS NATURAL VEICULAR",
        "13 - GASOLINA/GAS NATURAL VEICULAR",
        "14 - DIESEL/GAS NATURAL VEICULAR",
        "15 - GAS NATURAL VEICULAR",
        "16 - ALCOOL/GASOLINA",
        "17 - GASOLINA/ALCOOL/GAS NATURAL",
        "18 - GASOLINA/ELETRICO",
    };
    // Text that is not a number becomes 0 and so fails the range test below.
    const int codigo = util::StrToIntDef(tpComb, 0);
    // The 18 must match the table's length. "02" gives 2 and picks index 1, "02 - GASOLINA"; "19"
    // comes back unchanged.
    if (codigo >= 1 && codigo <= 18)
        return QString::fromLatin1(descricoes[codigo - 1]);
    return tpComb;
}
