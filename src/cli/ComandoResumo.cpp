/*
 * Prints the batch's sums as CSV; comTabelasDoLote loads and reports, and the lambda writes only
 * the tables.
 */
#include "cli/ComandoResumo.h"

#include "cli/ComandoItens.h"
#include "lote/TabelasLote.h"

int comandoResumo(const QStringList& args, QTextStream& out, QTextStream& err)
{
    return comTabelasDoLote("resumo", args, out, err, true, [](const lote::Lote&, const lote::TabelasLote& t, QTextStream& s) {
        lote::escreverResumoCsv(t, s);
    });
}
