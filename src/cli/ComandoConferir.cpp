#include "cli/ComandoConferir.h"

#include "cli/EntradasLote.h"
#include "lote/Conferencia.h"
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
    const lote::Lote lote = carregarParaComando(args, err, true, cadeia);
    const std::vector<lote::Achado> achados = lote::conferirLote(lote);
    lote::escreverConferenciaCsv(achados, out);
    out.flush();
    const int status = statusDoLote(lote, err);
    return achados.empty() ? status : 1;
}
