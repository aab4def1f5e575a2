/*
 * Checks each invoice while it is loaded, then the batch as a whole, and writes all findings as
 * one CSV. Findings of single invoices come first, in the order of lote.notas, followed by those
 * that conferirDoLote draws from the complete batch.
 */
#include "cli/ComandoConferir.h"

#include "cli/EntradasLote.h"
#include "lote/Conferencia.h"
#include "lote/RegistroNota.h"
#include "util/FormatSettings.h"

int comandoConferir(const QStringList& argumentos, QTextStream& out, QTextStream& err)
{
    QStringList args = argumentos;
    std::shared_ptr<const lote::CadeiaConfianca> cadeia;
    if (!opcaoCadeia(args, cadeia, err))
        return 2;
    if (args.isEmpty()) {
        err << "uso: leitor-ean-cli conferir [--cadeia ARQUIVO.pem] ENTRADA...\n";
        return 2;
    }
    util::FormatSettings::setCurrent(util::FormatSettings::brasil());
    // Each invoice is checked as it is loaded and only its findings kept, in a temporary file,
    // so memory holds the invoices in flight, not the month.
    const lote::Lote lote = carregarParaComando(args, err, true, cadeia, [](lote::NotaLote& nota) {
        lote::RegistroNota registro;
        registro.achados = lote::conferirNota(nota);
        return lote::gravarRegistro(registro);
    });
    lote::escreverTitulosConferenciaCsv(out);
    // Remembers whether an invoice had findings, since each list is dropped once it is written.
    bool achou = false;
    for (const lote::NotaLote& nota : lote.notas) {
        const std::vector<lote::Achado> achados = lote::registroDe(lote, nota).achados;
        lote::escreverAchadosCsv(achados, out);
        achou = achou || !achados.empty();
    }
    const std::vector<lote::Achado> doLote = lote::conferirDoLote(lote);
    lote::escreverAchadosCsv(doLote, out);
    out.flush();
    const int status = statusDoLote(lote, err);
    // Any finding gives exit status 1, whatever statusDoLote returned; its value counts only when
    // nothing was found. It is called beforehand in either case, because it also receives err.
    return achou || !doLote.empty() ? 1 : status;
}
