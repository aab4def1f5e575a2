#include "cli/ComandoDanfe.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

#include "cli/EntradasLote.h"
#include "dados/TextoErro.h"
#include "danfe/ConfiguracaoJanelaPrincipal.h"
#include "danfe/NFeDANFeRLClass.h"
#include "nfe/NFeComponent.h"
#include "util/Errors.h"

int comandoDanfe(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QStringList arquivos;
    QString pasta = QDir::currentPath();
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("-o")) {
            if (i + 1 >= args.size()) {
                err << "uso: leitor-ean-cli danfe ENTRADA... [-o PASTA]\n";
                return 2;
            }
            pasta = args[++i];
        } else {
            arquivos << args[i];
        }
    }
    if (arquivos.isEmpty()) {
        err << "uso: leitor-ean-cli danfe ENTRADA... [-o PASTA]\n";
        return 2;
    }

    const lote::Lote lote = carregarParaComando(arquivos, err);
    auto danfe = CriarDANFEJanelaPrincipal();
    danfe->SetPathPDF(QDir(pasta).absolutePath());

    int falhas = 0;
    for (const lote::NotaLote& nota : lote.notas) {
        try {
            // Printed as the window prints it, linked to the component that loaded it.
            danfe->SetNFeComponent(nota.componente.get());
            TNFe& nfe = nota.componente->NotasFiscais.Items(nota.documento).NFe;
            danfe->ImprimirDANFEPDF(&nfe);
            for (const QString& arquivo : danfe->ArquivosGravados())
                out << QDir::toNativeSeparators(arquivo) << '\n';
            for (const QString& aviso : danfe->Avisos())
                err << nota.arquivo << ": aviso: " << aviso << '\n';
            err.flush();
        } catch (const std::exception& e) {
            out.flush();
            // The platform's English texts (a file that cannot be written) as the window says them.
            err << nota.arquivo << ": " << mensagemDeErro(e).texto << '\n';
            ++falhas;
        }
        out.flush();
    }
    const int status = statusDoLote(lote, err);
    return falhas == 0 ? status : 1;
}
