#include "cli/ComandoCabecalho.h"

#include <QFile>
#include <QFileInfo>

#include <exception>

#include "nfe/Leitor.h"
#include "nfe/NFe.h"
#include "nfe/NFeComponent.h"
#include "util/CNPJChaveAcesso.h"
#include "util/DateFormat.h"
#include "util/Errors.h"
#include "util/FormatSettings.h"

namespace {

QString parte(const QString& documento, const QString& nome)
{
    if (documento.isEmpty())
        return nome;
    if (nome.isEmpty())
        return documento;
    return documento + QStringLiteral(" - ") + nome;
}

} // namespace

void escreverCabecalho(const TNFe& nfe, QTextStream& out)
{
    out << QStringLiteral("Número: ") << nfe.Ide.nNF << '\n'
        << QStringLiteral("Série: ") << nfe.Ide.serie << '\n'
        << QStringLiteral("Emissão: ") << (nfe.Ide.dEmi == 0 ? QString() : util::DateTimeToStr(nfe.Ide.dEmi)) << '\n'
        << QStringLiteral("Emitente: ") << parte(nfe.Emit.CNPJCPF, nfe.Emit.xNome) << '\n'
        << QStringLiteral("Destinatário: ") << parte(nfe.Dest.CNPJCPF, nfe.Dest.xNome) << '\n'
        << QStringLiteral("Chave de acesso: ") << CaracteresChave(nfe.infNFe.ID) << '\n';
}

int comandoCabecalho(const QStringList& args, QTextStream& out, QTextStream& err)
{
    if (args.size() != 1) {
        err << "uso: leitor-ean-cli cabecalho ARQUIVO\n";
        return 2;
    }
    util::FormatSettings::setCurrent(util::FormatSettings::brasil());
    const QString& caminho = args[0];
    QFile arquivo(caminho);
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile() || !arquivo.open(QIODevice::ReadOnly)) {
        err << QStringLiteral("Arquivo não encontrado!\nCaminho: ") << caminho << '\n';
        return 1;
    }
    try {
        // Loaded as the window loads it: key rebuilt, first document shown.
        TNFeComponent componente;
        componente.NotasFiscais.LoadFromFile(caminho, true);
        escreverCabecalho(componente.NotasFiscais.GetItem(0).NFe, out);
        out.flush();
        return 0;
    } catch (const std::exception& e) {
        out.flush();
        const auto* erro = dynamic_cast<const util::Exception*>(&e);
        err << (erro ? erro->message() : QString::fromLocal8Bit(e.what())) << '\n';
        return 1;
    }
}
