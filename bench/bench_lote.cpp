// A month of invoices: 1,000 generated invoices of 50 items, as a folder and as a ZIP archive.
// Prints the time and peak memory of `leitor-ean-cli itens`, `conferir` and `planilha` over
// each, and the batch load in-process on one thread and on all cores. Prints figures; not a test.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <thread>


#include <archive.h>
#include <archive_entry.h>

#include "ExecucaoCli.h"
#include "support/GeradorNFe.h"
#include "lote/CargaLote.h"

// Writes the same varied invoices to a temporary folder and to a ZIP archive in one pass, so both
// inputs hold identical documents. It then loads the folder in this process with two thread
// settings, and finally runs the command-line tool as a child for every pairing of command and
// input. The optional arguments set the number of invoices and the items in each.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int notas = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int itens = argc > 2 ? std::atoi(argv[2]) : 50;
    const QString cli = QCoreApplication::applicationDirPath() + QStringLiteral("/leitor-ean-cli");

    QTemporaryDir dir;
    const QString pasta = dir.path() + QStringLiteral("/mes");
    const QString zip = dir.path() + QStringLiteral("/mes.zip");
    QDir().mkpath(pasta);
    // Generated once; each invoice is then a variation of this text, which spares building every
    // document from nothing.
    const QByteArray modelo = gerarNFe(itens);
    archive* a = archive_write_new();
    // libarchive needs the format chosen before the output is opened.
    archive_write_set_format_zip(a);
    archive_write_open_filename(a, zip.toLocal8Bit().constData());
    qint64 bytes = 0;
    for (int i = 0; i < notas; ++i) {
        const QByteArray nota = gerador_nfe::variar(modelo, i);
        // One relative path serves both the file on disk and the archive entry: i = 21 gives
        // fornecedor-1/nota-0021.xml.
        const QByteArray nome = "fornecedor-" + QByteArray::number(i % 20) + "/nota-" + QByteArray::number(i).rightJustified(4, '0') + ".xml";
        QDir().mkpath(pasta + QStringLiteral("/fornecedor-") + QString::number(i % 20));
        QFile f(pasta + QLatin1Char('/') + QString::fromLatin1(nome));
        f.open(QIODevice::WriteOnly);
        f.write(nota);
        bytes += nota.size();
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, nome.constData());
        // The size has to be set before the header is written, since libarchive accepts no more
        // data for the entry than it declares.
        archive_entry_set_size(e, nota.size());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_write_header(a, e);
        archive_write_data(a, nota.constData(), static_cast<size_t>(nota.size()));
        archive_entry_free(e);
    }
    // Closing writes the ZIP's central directory, so it must come before the archive's size is
    // read or the tool opens it.
    archive_write_close(a);
    archive_write_free(a);
    std::printf("%d invoices of %d items: folder %.1f MiB, ZIP %.1f MiB; %u cores\n\n", notas, itens, bytes / 1048576.0,
                QFileInfo(zip).size() / 1048576.0, std::thread::hardware_concurrency());

    std::printf("batch load in-process (folder)\n");
    // The value 0 is the setting reported as all cores.
    for (int tarefas : {1, 0}) {
        lote::OpcoesCarga opcoes;
        opcoes.tarefas = tarefas;
        QElapsedTimer t;
        t.start();
        // The batch is local to the loop body, so it is released before the next load and before
        // any child is forked, whose peak would otherwise start from this process's larger
        // resident memory.
        const lote::Lote l = lote::carregarLote({pasta}, opcoes);
        std::printf("  %-10s %7.2f s  %zu invoices\n", tarefas == 1 ? "1 thread" : "all cores", t.nsecsElapsed() / 1e9,
                    l.notas.size());
    }

    std::printf("\n%-10s %-7s %9s %12s %7s\n", "command", "input", "time (s)", "peak (MiB)", "status");
    const QString xlsx = dir.path() + QStringLiteral("/mes.xlsx");
    for (const char* comando : {"itens", "conferir", "planilha"}) {
        for (const QString& entrada : {pasta, zip}) {
            QStringList args{QString::fromLatin1(comando), entrada};
            // Only planilha gets an output path, and its ZIP run reuses the name given to its
            // folder run.
            if (QLatin1String(comando) == QLatin1String("planilha"))
                args << QStringLiteral("-o") << xlsx;
            const Medida m = executar(cli, args);
            // The status column tells a failed run from a good one: a non-zero value means the
            // time and peak beside it don't describe a completed command.
            std::printf("%-10s %-7s %9.2f %12.1f %7d\n", comando, entrada == zip ? "zip" : "folder", m.segundos,
                        m.picoKiB / 1024.0, m.status);
        }
    }
    return 0;
}
