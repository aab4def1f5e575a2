// DANFE of generated invoices: time and peak memory per PDF. Prints figures; not a test.
//   bench_danfe [OUTPUT_DIR]   (keeps the PDFs there when given)
// The same document is then timed in its three stages: laying out the pages, painting them on
// the PDF writer, and the writer making the file (compressing the pages, fonts, cross-reference).
// Before those, the two largest documents a file may bring, each in a process of its own so that
// its peak memory is its own (the process-wide peak only grows): an invoice whose complementary
// information fills the file up to the loader's limit, and 990 items of 2,400-character
// descriptions. Each is written as a file (`bench_danfe --gerar CASE FILE.xml`), loaded and
// printed by `bench_danfe --caso FILE.xml DIR` (it prints its load and DANFE times and the PDF's
// path), then by the whole `leitor-ean-cli danfe` process ("cli").
// Last, the whole `leitor-ean-cli danfe` process on the 990-item invoice, three times.

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>

#include "ExecucaoCli.h"
#include "support/GeradorNFe.h"
#include "danfe/ConfiguracaoJanelaPrincipal.h"
#include "danfe/NFeDANFeRLClass.h"
#include "danfe/NFeDANFeRLRetrato.h"
#include "report/PdfExporter.h"
#include "nfe/Limites.h"
#include "nfe/NFe.h"
#include "nfe/NFeComponent.h"
#include "util/Win1252.h"

namespace {

long picoMemoriaKiB()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_maxrss;
}

// The child's part: loads the file as the window loads one, prints its DANFE into `pasta` and
// says "<load ms> <DANFE ms> <PDF path>" on standard output.
int executarCaso(const QString& xml, const QString& pasta)
{
    QElapsedTimer relogio;
    relogio.start();
    TNFeComponent componente;
    if (!componente.NotasFiscais.LoadFromFile(xml))
        return 1;
    const double carga = relogio.nsecsElapsed() / 1e6;
    auto danfe = CriarDANFEJanelaPrincipal();
    danfe->SetPathPDF(pasta);
    danfe->SetNFeComponent(&componente);
    relogio.restart();
    danfe->ImprimirDANFEPDF(&componente.NotasFiscais.Items(0).NFe);
    const double tempo = relogio.nsecsElapsed() / 1e6;
    if (danfe->ArquivosGravados().isEmpty())
        return 1;
    std::printf("%.1f %.1f %s\n", carga, tempo, danfe->ArquivosGravados().constFirst().toLocal8Bit().constData());
    return 0;
}

// Complementary information of `bytes` bytes at most (UTF-8): sentences with accents, some of
// them ended by ";", which ends a line on the DANFE.
QByteArray infCplEnorme(qint64 bytes)
{
    static const char* const frases[] = {
        "Mercadoria em caixas de papelão com doze unidades, entregue no endereço do destinatário. ",
        "Documento emitido por empresa do regime normal de apuração; ",
        "Pedido 4521, vendedor 12, condição de pagamento em trinta dias contados da emissão. ",
        "Base de cálculo do ICMS reduzida conforme a legislação estadual vigente; ",
        "Em caso de divergência, recuse a mercadoria e anote o motivo no verso do canhoto. ",
    };
    QByteArray texto;
    texto.reserve(bytes);
    for (int i = 0;; ++i) {
        const char* frase = frases[i % std::size(frases)];
        if (texto.size() + static_cast<qint64>(std::strlen(frase)) > bytes)
            break;
        texto += frase;
    }
    return texto;
}

// Pages of a PDF as poppler reads them; 0 when pdfinfo is missing or fails.
int paginasDoPdf(const QString& pdf)
{
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
    if (!pdfinfo.waitForFinished(60000) || pdfinfo.exitCode() != 0)
        return 0;
    const auto achado = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
                            .match(QString::fromUtf8(pdfinfo.readAllStandardOutput()));
    return achado.hasMatch() ? achado.captured(1).toInt() : 0;
}

// The two cases by name: the document's bytes, made only in the process that writes the file.
const char* const CasoInfCpl = "infcpl-enorme";
const char* const CasoDescricoes = "990-itens-xprod-2400";

QByteArray documentoDoCaso(const QString& nome)
{
    gerador_nfe::OpcoesNFe opcoes;
    if (nome == QLatin1String(CasoInfCpl)) {
        // The complementary information fills the file to just under the loader's limit.
        const qint64 alvo = limites::BytesDoArquivo - 160 * 1024;
        opcoes.infCpl = infCplEnorme(alvo - gerarNFe(1).size());
        return gerarNFe(1, opcoes);
    }
    opcoes.caracteresXProd = 2400;
    return gerarNFe(limites::ItensDoDocumento, opcoes);
}

// Each case's file is written by a child too: a child starts counting from its parent's resident
// memory, so the parent never holds a large document while it measures.
bool medirCasosEnormes(const QString& pasta)
{
    std::printf("casos enormes, cada um num processo filho (pico = o do filho):\n");
    std::printf("%-22s %8s %7s %9s %9s %9s %9s | %9s %12s\n", "caso", "XML MiB", "paginas", "carga ms",
                "DANFE ms", "PDF KiB", "pico KiB", "cli s", "cli pico KiB");
    for (const char* caso : {CasoInfCpl, CasoDescricoes}) {
        const QString nome = QString::fromLatin1(caso);
        const QString xml = pasta + QLatin1Char('/') + nome + QStringLiteral(".xml");
        const QString estePrograma = QCoreApplication::applicationFilePath();
        if (executar(estePrograma, {QStringLiteral("--gerar"), nome, xml}).status != 0)
            return false;
        const QString saidaFilho = pasta + QLatin1Char('/') + nome + QStringLiteral(".saida");
        const QString pastaFilho = pasta + QLatin1Char('/') + nome;
        QDir().mkpath(pastaFilho);
        const Medida filho = executar(estePrograma, {QStringLiteral("--caso"), xml, pastaFilho}, saidaFilho);
        QFile saida(saidaFilho);
        if (filho.status != 0 || !saida.open(QIODevice::ReadOnly))
            return false;
        const QList<QByteArray> campos = saida.readAll().trimmed().split(' ');
        if (campos.size() < 3)
            return false;
        const QString pdf = QString::fromLocal8Bit(campos.mid(2).join(' '));

        const QString pastaCli = pastaFilho + QStringLiteral("-cli");
        QDir().mkpath(pastaCli);
        const Medida cli = executar(cliAoLado(), {QStringLiteral("danfe"), xml, QStringLiteral("-o"), pastaCli});
        if (cli.status != 0)
            return false;
        std::printf("%-22s %8.2f %7d %9.1f %9.1f %9lld %9ld | %9.2f %12ld\n", caso,
                    QFileInfo(xml).size() / (1024.0 * 1024.0), paginasDoPdf(pdf), campos[0].toDouble(),
                    campos[1].toDouble(), static_cast<long long>(QFileInfo(pdf).size() / 1024), filho.picoKiB,
                    cli.segundos, cli.picoKiB);
        std::fflush(stdout);
    }
    std::printf("\n");
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--caso") == 0)
        return executarCaso(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], "--gerar") == 0) {
        QFile arquivo(QString::fromLocal8Bit(argv[3]));
        return arquivo.open(QIODevice::WriteOnly) && arquivo.write(documentoDoCaso(QString::fromLocal8Bit(argv[2]))) > 0
                   ? 0 : 1;
    }
    QTemporaryDir temporaria;
    const QString pasta = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporaria.path();

    if (!medirCasosEnormes(pasta))
        return 1;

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
