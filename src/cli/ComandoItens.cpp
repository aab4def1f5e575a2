#include "cli/ComandoItens.h"

#include "cli/EntradasLote.h"
#include "lote/TabelasLote.h"
#include "util/FormatSettings.h"

int comTabelasDoLote(const char* comando, const QStringList& args, QTextStream& out, QTextStream& err, bool soma,
                     const std::function<void(const lote::Lote&, const lote::TabelasLote&, QTextStream&)>& escrever)
{
    if (args.isEmpty()) {
        err << "uso: leitor-ean-cli " << comando << " ENTRADA...\n";
        return 2;
    }
    // The grid's texts with the Brazilian settings the program is made for, whatever the
    // machine's locale, so the output can be compared and read back.
    util::FormatSettings::setCurrent(util::FormatSettings::brasil());
    // Each invoice's rows are made as it is loaded and kept in a temporary file, so memory holds
    // the invoices in flight, not the month.
    const lote::Lote lote = carregarParaComando(args, err, false, {}, lote::registrarItens);
    if (soma)
        avisarForaDasSomas(lote, err);
    lote::TabelasLote tabelas = lote::montarTabelas(lote, false, soma);
    for (const auto& f : tabelas.falhas)
        err << f.nome << ": " << f.motivo << '\n';
    if (tabelas.notasNaTabela > 0)
        escrever(lote, tabelas, out);
    out.flush();
    const int status = statusDoLote(lote, err);
    return tabelas.falhas.empty() ? status : 1;
}

int comandoItens(const QStringList& args, QTextStream& out, QTextStream& err)
{
    return comTabelasDoLote("itens", args, out, err, false, [](const lote::Lote& l, const lote::TabelasLote&, QTextStream& s) {
        lote::escreverItensCsvDosRegistros(l, s);
    });
}
