// DANFE of generated invoices: time and peak memory per PDF. Prints figures; not a test.
//   bench_danfe [OUTPUT_DIR]   (keeps the PDFs there when given)
// The same document is then timed in its three stages: laying out the pages, painting them on
// the PDF writer, and the writer making the file (compressing the pages, fonts, cross-reference).
// Last, the whole `leitor-ean-cli danfe` process on the 990-item invoice, three times.

#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

#include "support/GeradorNFe.h"
#include "danfe/ConfiguracaoJanelaPrincipal.h"
#include "danfe/NFeDANFeRLClass.h"
#include "danfe/NFeDANFeRLRetrato.h"
#include "report/PdfExporter.h"
#include "nfe/NFe.h"
#include "util/Win1252.h"

namespace {

long picoMemoriaKiB()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir temporaria;
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporaria.path();

    auto danfe = CriarDANFEJanelaPrincipal();
    danfe->SetPathPDF(pasta);
    std::printf("%6s %7s %9s %9s %9s %9s %9s %9s %9s\n", "itens", "paginas", "carga ms", "DANFE ms", "layout",
                "pintura", "escrita", "PDF KiB", "pico KiB");
    for (int itens : {1, 50, 500, 990}) {
        // The model reads a document from its Windows-1252 text.
        const QByteArray xml = util::toWin1252(QString::fromUtf8(gerarNFe(itens)));
        QElapsedTimer relogio;
        relogio.start();
        TNFe nfe;
        nfe.SetXMLString(xml);
        const double carga = relogio.nsecsElapsed() / 1e6;
        relogio.restart();
        danfe->ImprimirDANFEPDF(&nfe);
        const double tempo = relogio.nsecsElapsed() / 1e6;
        const QString arquivo = danfe->NomeArquivoPDF(nfe);

        // The same document again, split into laying out the pages, painting and writing them.
        TfrlDANFeRLRetrato form(danfe.get());
        form.FNFe = &nfe;
        form.CopiarConfiguracoes(*danfe);
        form.UsarValoresFixosPDF();
        relogio.restart();
        const report::PreparedReport& paginasProntas = form.Preparar();
        const double layout = relogio.nsecsElapsed() / 1e6;
        report::PdfExporter::Times etapas;
        report::PdfExporter::write(paginasProntas, pasta + QStringLiteral("/parcial.pdf"), &etapas);

        std::printf("%6d %7d %9.1f %9.1f %9.1f %9.1f %9.1f %9lld %9ld\n", itens, paginasProntas.pageCount(), carga,
                    tempo, layout, etapas.paintingMs, etapas.writingMs, static_cast<long long>(QFileInfo(arquivo).size() / 1024), picoMemoriaKiB());
    }

    const QString xml = pasta + QStringLiteral("/nota-990.xml");
    QFile arquivoXml(xml);
    if (!arquivoXml.open(QIODevice::WriteOnly) || arquivoXml.write(gerarNFe(990)) < 0)
        return 1;
    arquivoXml.close();
    const QString cli = QCoreApplication::applicationDirPath() + QStringLiteral("/leitor-ean-cli");
    std::printf("\nleitor-ean-cli danfe, 990 itens (processo inteiro):");
    for (int vez = 0; vez < 3; ++vez) {
        QProcess processo;
        QElapsedTimer relogio;
        relogio.start();
        processo.start(cli, {QStringLiteral("danfe"), xml, QStringLiteral("-o"), pasta + QStringLiteral("/cli")});
        if (!processo.waitForFinished(60000) || processo.exitCode() != 0)
            return 1;
        std::printf(" %.0f ms", relogio.nsecsElapsed() / 1e6);
    }
    std::printf("\n");
    return 0;
}
