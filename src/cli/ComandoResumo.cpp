#include "cli/ComandoResumo.h"

#include "app/dados/CargaTabelas.h"
#include "app/dados/ExportarCsv.h"
#include "app/dados/TabelasJanela.h"
#include "cli/ComandoItens.h"

int comandoResumo(const QStringList& args, QTextStream& out, QTextStream& err)
{
    return comTabelasDaNota("resumo", args, out, err, [](TabelasDaNota& t, QTextStream& s) {
        escreverCsv(*t.cds_resumo, s);
        s << '\n';
        escreverCsv(*t.cds_cfop, s);
    });
}
