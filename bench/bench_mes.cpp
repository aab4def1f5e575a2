// A month as an office receives it: INVOICES distinct invoices of 41 items (made from the shared
// 41-item sample when it is there, else generated) in nested folders, one client and supplier a
// folder. Prints the CPU time (user + system) and peak memory of each command over the month and
// of a plain Python script (bench/itens_etree.py, xml.etree) writing the same item columns, run
// in the same session, with the ratio of each to the script. Prints figures; not a test.
//
//   bench_mes [INVOICES...]       default: 2000
//   bench_mes --pasta DIR N       only writes a month of N invoices in DIR (to profile a command)

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

#include "ExecucaoCli.h"
#include "support/GeradorNFe.h"

namespace {

QByteArray modeloDoMes()
{
    QFile amostra(QStringLiteral(LEITOR_FONTES "/../shared/samples/v400-proc-normal-41itens-icms00-20-40-70.xml"));
    if (amostra.open(QIODevice::ReadOnly))
        return amostra.readAll();
    std::printf("(shared sample absent: generated 41-item invoices)\n");
    return gerarNFe(41);
}

qint64 escreverMes(const QString& pasta, int notas)
{
    const QByteArray modelo = modeloDoMes();
    qint64 bytes = 0;
    for (int i = 0; i < notas; ++i) {
        const QString dir = pasta + QStringLiteral("/cliente-%1/fornecedor-%2").arg(i % 10, 2, 10, QLatin1Char('0')).arg(i % 37, 2, 10, QLatin1Char('0'));
        QDir().mkpath(dir);
        QFile f(dir + QStringLiteral("/nota-%1.xml").arg(i, 6, 10, QLatin1Char('0')));
        const QByteArray nota = gerador_nfe::variar(modelo, i);
        f.open(QIODevice::WriteOnly);
        f.write(nota);
        bytes += nota.size();
    }
    return bytes;
}

void linha(const char* nome, const Medida& m, const Medida& base)
{
    std::printf("  %-22s %8.2f %10.1f %8.3f %8.2f %7d\n", nome, m.cpu, m.picoKiB / 1024.0, base.cpu > 0 ? m.cpu / base.cpu : 0.0,
                base.picoKiB > 0 ? static_cast<double>(m.picoKiB) / base.picoKiB : 0.0, m.status);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QLatin1String(argv[1]) == QLatin1String("--pasta")) {
        const qint64 bytes = escreverMes(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
        std::printf("%s: %.1f MiB\n", argv[2], bytes / 1048576.0);
        return 0;
    }
    std::vector<int> tamanhos;
    for (int i = 1; i < argc; ++i)
        tamanhos.push_back(std::atoi(argv[i]));
    if (tamanhos.empty())
        tamanhos.push_back(2000);
    const QString cli = cliAoLado();
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    const QString script = QStringLiteral(LEITOR_FONTES "/bench/itens_etree.py");

    for (const int notas : tamanhos) {
        QTemporaryDir dir;
        const QString pasta = dir.path() + QStringLiteral("/mes");
        const qint64 bytes = escreverMes(pasta, notas);
        std::printf("\n%d invoices of 41 items, %.1f MiB in nested folders\n", notas, bytes / 1048576.0);
        std::printf("  %-22s %8s %10s %8s %8s %7s\n", "command", "CPU (s)", "peak (MiB)", "CPU/py", "mem/py", "status");
        Medida base;
        if (!python.isEmpty()) {
            base = executar(python, {script, pasta});
            linha("python xml.etree", base, base);
        } else {
            std::printf("  (python3 absent: no ratios)\n");
        }
        const QString xlsx = dir.path() + QStringLiteral("/mes.xlsx");
        for (const char* comando : {"itens", "resumo", "conferir", "cabecalho", "planilha"}) {
            QStringList args{QString::fromLatin1(comando), pasta};
            if (QLatin1String(comando) == QLatin1String("planilha"))
                args << QStringLiteral("-o") << xlsx;
            linha(comando, executar(cli, args), base);
        }
    }
    rusage propria{};
    getrusage(RUSAGE_SELF, &propria);
    std::printf("\n(this benchmark's own peak, a floor for the commands' figures: %.1f MiB)\n", propria.ru_maxrss / 1024.0);
    return 0;
}
