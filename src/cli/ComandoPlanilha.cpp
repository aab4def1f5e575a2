/*
 * Turns the command's arguments into one xlsx workbook. The options are taken out first, the rest
 * is loaded as a batch whose documents are reduced to records during the load, and the tables
 * built from those records are written to the path given by -o. Warnings and failures go to err,
 * and only the written path goes to out.
 */
#include "cli/ComandoPlanilha.h"

#include "cli/EntradasLote.h"
#include "lote/Conferencia.h"
#include "lote/Planilha.h"
#include "lote/TabelasLote.h"
#include "util/FormatSettings.h"

int comandoPlanilha(const QStringList& argumentos, QTextStream& out, QTextStream& err)
{
    QStringList args = argumentos;
    std::shared_ptr<const lote::CadeiaConfianca> cadeia;
    // Runs before the loop below because it removes --cadeia and its file from args, which would
    // otherwise be taken as inputs.
    if (!opcaoCadeia(args, cadeia, err))
        return 2;
    QStringList entradas;
    QString destino;
    for (int i = 0; i < args.size(); ++i) {
        // A trailing -o with no value falls through to the inputs, so destino stays empty and the
        // usage text follows. With several -o, the last wins.
        if (args[i] == QLatin1String("-o") && i + 1 < args.size())
            destino = args[++i];
        else
            entradas << args[i];
    }
    if (entradas.isEmpty() || destino.isEmpty()) {
        err << "uso: leitor-ean-cli planilha [--cadeia ARQUIVO.pem] ENTRADA... -o ARQUIVO.xlsx\n";
        return 2;
    }
    // Set before the load, since the records are made during it.
    util::FormatSettings::setCurrent(util::FormatSettings::brasil());
    // Each invoice is kept as the record of its rows and findings, made as it is loaded, so memory
    // holds the invoices in flight, not the month.
    const lote::Lote lote = carregarParaComando(entradas, err, true, cadeia, lote::registrarPlanilha);
    avisarForaDasSomas(lote, err);
    const lote::TabelasLote tabelas = lote::montarTabelas(lote, false);
    for (const auto& f : tabelas.falhas)
        err << f.nome << ": " << f.motivo << '\n';
    // Called before the empty-table exit, so that an empty batch still gets its message.
    const int status = statusDoLote(lote, err);
    if (tabelas.notasNaTabela == 0)
        return 1;
    const QString erro = lote::escreverPlanilhaDosRegistros(destino, lote, tabelas);
    if (!erro.isEmpty()) {
        err << destino << ": " << erro << '\n';
        return 1;
    }
    out << destino << '\n';
    return tabelas.falhas.empty() ? status : 1;
}
