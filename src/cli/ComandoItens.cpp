#include "cli/ComandoItens.h"

#include <QFileInfo>

#include "app/dados/CargaTabelas.h"
#include "app/dados/ExportarCsv.h"
#include "app/dados/TabelasJanela.h"
#include "app/dados/TextoErro.h"
#include "nfe/NFeComponent.h"
#include "util/FormatSettings.h"

int comTabelasDaNota(const char* comando, const QStringList& args, QTextStream& out, QTextStream& err,
                     const std::function<void(TabelasDaNota&, QTextStream&)>& escrever)
{
    if (args.size() != 1) {
        err << "uso: leitor-ean-cli " << comando << " ARQUIVO\n";
        return 2;
    }
    // The grid's texts with the Brazilian settings the program is made for, whatever the
    // machine's locale, so the output can be compared and read back.
    util::FormatSettings::setCurrent(util::FormatSettings::brasil());
    const QString& caminho = args[0];
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile()) {
        err << "Arquivo não encontrado!\nCaminho: " << caminho << '\n';
        return 1;
    }
    try {
        TNFeComponent componente;
        TabelasDaNota tabelas = carregarTabelas(componente.NotasFiscais, caminho);
        escrever(tabelas, out);
        out.flush();
        return 0;
    } catch (const std::exception& e) {
        out.flush();
        err << textoDoErro(e).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) << '\n';
        return 1;
    }
}

int comandoItens(const QStringList& args, QTextStream& out, QTextStream& err)
{
    return comTabelasDaNota("itens", args, out, err, [](TabelasDaNota& t, QTextStream& s) {
        escreverCsv(*t.cds_prod, s);
    });
}
