#include "cli/ComandoDanfe.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

#include "danfe/ConfiguracaoJanelaPrincipal.h"
#include "danfe/NFeDANFeRLClass.h"
#include "nfe/NFeComponent.h"
#include "nfe/NFeException.h"
#include "util/Errors.h"

namespace {

QString mensagemDe(const std::exception& e)
{
    if (const auto* erro = dynamic_cast<const util::Exception*>(&e))
        return erro->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

int comandoDanfe(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QStringList arquivos;
    QString pasta = QDir::currentPath();
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QLatin1String("-o")) {
            if (i + 1 >= args.size()) {
                err << "uso: leitor-ean-cli danfe ARQUIVO... [-o PASTA]\n";
                return 2;
            }
            pasta = args[++i];
        } else {
            arquivos << args[i];
        }
    }
    if (arquivos.isEmpty()) {
        err << "uso: leitor-ean-cli danfe ARQUIVO... [-o PASTA]\n";
        return 2;
    }

    TNFeComponent componente;
    auto danfe = CriarDANFEJanelaPrincipal();
    danfe->SetNFeComponent(&componente);
    danfe->SetPathPDF(QDir(pasta).absolutePath());

    int falhas = 0;
    for (const QString& caminho : arquivos) {
        if (!QFileInfo(caminho).isFile()) {
            err << QStringLiteral("Arquivo não encontrado!\nCaminho: ") << caminho << '\n';
            ++falhas;
            continue;
        }
        try {
            // Loaded as the window loads it, then every document printed.
            componente.NotasFiscais.Clear();
            if (!componente.NotasFiscais.LoadFromFile(caminho, true))
                throw ENFeAusente();
            for (int i = 0; i < componente.NotasFiscais.Count(); ++i) {
                TNFe& nfe = componente.NotasFiscais.Items(i).NFe;
                danfe->ImprimirDANFEPDF(&nfe);
                out << QDir::toNativeSeparators(danfe->NomeArquivoPDF(nfe)) << '\n';
            }
        } catch (const std::exception& e) {
            out.flush();
            err << caminho << ": " << mensagemDe(e) << '\n';
            ++falhas;
        }
        out.flush();
    }
    return falhas == 0 ? 0 : 1;
}
