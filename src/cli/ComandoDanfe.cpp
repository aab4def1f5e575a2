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
    bool nfceEmA4 = false;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("-o")) {
            if (i + 1 >= args.size()) {
                err << "uso: leitor-ean-cli danfe ENTRADA... [-o PASTA] [--a4]\n";
                return 2;
            }
            pasta = args[++i];
        } else if (args[i] == QLatin1String("--a4")) {
            nfceEmA4 = true;
        } else {
            arquivos << args[i];
        }
    }
    if (arquivos.isEmpty()) {
        err << "uso: leitor-ean-cli danfe ENTRADA... [-o PASTA] [--a4]\n";
        return 2;
    }

    const lote::Lote lote = carregarParaComando(arquivos, err);
    auto danfe = CriarDANFEJanelaPrincipal();
    danfe->SetPathPDF(QDir(pasta).absolutePath());
    danfe->NFCeEmA4 = nfceEmA4;

    int falhas = 0;
    for (const lote::NotaLote& nota : lote.notas) {
        try {
            // Printed as the window prints it, linked to the component that loaded it.
            danfe->SetNFeComponent(nota.componente.get());
            TNFe& nfe = nota.componente->NotasFiscais.Items(nota.documento).NFe;
            danfe->ImprimirDANFEPDF(&nfe);
            for (const QString& arquivo : danfe->ArquivosGravados() + danfe->CartasGravadas())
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
    // A carta de correção whose invoice is not among the inputs prints without the invoice's
    // parties (an invoice of the batch printed its own carta above, with them).
    int cartas = 0;
    for (const lote::EventoLote& e : lote.eventosSemNota) {
        if (!e.evento.CartaCorrecaoRegistrada())
            continue;
        try {
            out << QDir::toNativeSeparators(danfe->ImprimirCartaCorrecaoPDF(e.evento)) << '\n';
            for (const QString& aviso : danfe->Avisos())
                err << e.arquivo << ": aviso: " << aviso << '\n';
            ++cartas;
        } catch (const std::exception& ex) {
            out.flush();
            err << e.arquivo << ": " << mensagemDeErro(ex).texto << '\n';
            ++falhas;
        }
        out.flush();
        err.flush();
    }
    // Cartas alone are a batch with something printed.
    const int status = lote.notas.empty() && cartas > 0 ? (lote.falhas.empty() ? 0 : 1) : statusDoLote(lote, err);
    return falhas == 0 ? status : 1;
}
