#include "cli/ComandoConferir.h"

#include "cli/EntradasLote.h"
#include "lote/Conferencia.h"
#include "util/FormatSettings.h"

int comandoConferir(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.isEmpty()) {
        err << "uso: leitor-ean-cli conferir ENTRADA...\n";
        return 2;
    }
    util::FormatSettings::setCurrent(util::FormatSettings::brasil());
    const lote::Lote lote = carregarParaComando(args, err);
    const std::vector<lote::Achado> achados = lote::conferirLote(lote);
    lote::escreverConferenciaCsv(achados, out);
    out.flush();
    const int status = statusDoLote(lote, err);
    return achados.empty() ? status : 1;
}
