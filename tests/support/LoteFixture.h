#pragma once

// A small month of invoices built from the samples: a nested folder, a copy of an invoice, an
// event, other XML, a text file and a ZIP archive with a sound entry and one named "../x.xml".

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <utility>
#include <vector>

#include <archive.h>
#include <archive_entry.h>

#include "support/Fixtures.h"

namespace testsupport {

// A ZIP archive with the given (name, bytes) entries, names written as given.
inline void gravarZip(const QString& caminho, const std::vector<std::pair<QByteArray, QByteArray>>& entradas)
{
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    ASSERT_EQ(archive_write_open_filename(a, caminho.toLocal8Bit().constData()), ARCHIVE_OK);
    for (const auto& [nome, bytes] : entradas) {
        archive_entry* e = archive_entry_new();
        archive_entry_set_pathname(e, nome.constData());
        archive_entry_set_size(e, bytes.size());
        archive_entry_set_filetype(e, AE_IFREG);
        archive_entry_set_perm(e, 0644);
        archive_write_header(a, e);
        archive_write_data(a, bytes.constData(), static_cast<size_t>(bytes.size()));
        archive_entry_free(e);
    }
    archive_write_close(a);
    archive_write_free(a);
}

// Sound invoices of layout 4.00 used by the batch fixtures: the items of each are known.
inline const char* const NotaA = "v400-proc-normal-4itens-icms70.xml";
inline const char* const NotaB = "v400-proc-importacao-di-ii-ipitrib-3itens.xml";
inline const char* const NotaC = "v400-proc-normal-icms00-20-icmsufdest-ipitrib.xml";

struct PastaDoMes {
    QTemporaryDir dir;
    QString raiz() const { return dir.path() + QStringLiteral("/mes"); }

    PastaDoMes()
    {
        const QString r = raiz();
        const QByteArray a = readBytes(samplePath(QString::fromLatin1(NotaA)));
        gravarArquivo(r + QStringLiteral("/a/nota1.xml"), a);
        gravarArquivo(r + QStringLiteral("/a/b/nota2.xml"), readBytes(samplePath(QString::fromLatin1(NotaB))));
        gravarArquivo(r + QStringLiteral("/copia.xml"), a);
        gravarArquivo(r + QStringLiteral("/evento.xml"),
                      "<?xml version=\"1.0\"?><procEventoNFe versao=\"1.00\"><evento/></procEventoNFe>");
        gravarArquivo(r + QStringLiteral("/outro.xml"), "<?xml version=\"1.0\"?>\n<clientes><cliente/></clientes>");
        gravarArquivo(r + QStringLiteral("/leia-me.txt"), "notas de dezembro\n");
        gravarZip(r + QStringLiteral("/notas.zip"),
                  {{"c/nota3.xml", readBytes(samplePath(QString::fromLatin1(NotaC)))}, {"../x.xml", a}});
    }
};

} // namespace testsupport
