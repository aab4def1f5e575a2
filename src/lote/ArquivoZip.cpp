/*
 * Turns a ZIP archive, given as a path or as bytes, into a list of named entries in memory plus
 * lists of what was refused or passed over. Both entry points set up libarchive for plain ZIP only
 * and hand the opened archive to one loop. That loop checks each entry's type, name, declared size
 * and first bytes before inflating the rest, and counts the real bytes as they come. Trouble with
 * one entry is recorded and the loop goes on; a broken archive, a reached total or a cancel ends
 * it, and what was already read is still returned.
 */
#include "lote/ArquivoZip.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <memory>

#include <archive.h>
#include <archive_entry.h>
#include <unistd.h>

#include "lote/Entradas.h"
#include "lote/TipoDeArquivo.h"
#include "nfe/Limites.h"
#include "util/ArquivoComum.h"
#include "util/Errors.h"

namespace lote {

namespace {

// The archive library's English texts (a part of each, found in any case: some go on with
// figures) and what they mean for the person who gave the archive, the first that matches;
// any other is "o arquivo ZIP não pôde ser lido". The library's own text follows in parentheses.
struct TextoDoZip {
    // Compared as Latin-1 and without regard to case, so keep it to plain ASCII.
    const char* trecho;
    const char* texto;
};

// The order matters, since the first match wins: put a narrower text before a broader one that it
// contains. For example, "Truncated ZIP file header" matches the first row and gives "o arquivo
// ZIP está corrompido ou incompleto (Truncated ZIP file header)".
const TextoDoZip TextosDoZip[] = {
    {"Truncated", "o arquivo ZIP está corrompido ou incompleto"},
    {"Unrecognized archive format", "o arquivo não é um ZIP válido"},
    {"Damaged Zip archive", "o arquivo ZIP está corrompido"},
    {"Corrupted ZIP file data", "o arquivo ZIP está corrompido"},
    {"Invalid central directory signature", "o arquivo ZIP está corrompido"},
    {"Inconsistent", "o arquivo ZIP está corrompido"},
    {"ZIP decompression failed", "os dados estão corrompidos"},
    {"ZIP bad CRC", "os dados estão corrompidos"},
    {"ZIP compressed data is wrong size", "os dados estão corrompidos"},
    {"ZIP uncompressed data is wrong size", "os dados estão corrompidos"},
    {"encrypt", "a entrada é protegida por senha, e o programa não lê ZIP com senha"},
    {"Unsupported ZIP compression method", "o ZIP usa um método de compressão que o programa não lê"},
    {"No memory", "memória insuficiente"},
    {"Out of memory", "memória insuficiente"},
    {"Can't allocate", "memória insuficiente"},
};

// The error text belongs to the archive object, so this must be called before the archive is freed
// and before another library call replaces the error.
QString textoDoArquivo(archive* a)
{
    const char* e = archive_error_string(a);
    if (!e)
        return QStringLiteral("o arquivo ZIP não pôde ser lido");
    const QString original = QString::fromLocal8Bit(e);
    for (const TextoDoZip& t : TextosDoZip)
        if (original.contains(QLatin1String(t.trecho), Qt::CaseInsensitive))
            return QString::fromUtf8(t.texto) + QStringLiteral(" (") + original + QLatin1Char(')');
    return QStringLiteral("o arquivo ZIP não pôde ser lido (") + original + QLatin1Char(')');
}

// Whole MiB, rounded down: 268435456 bytes give "256", and anything under 1 MiB gives "0".
QString mib(std::int64_t bytes) { return QString::number(bytes >> 20); }

// Every entry of an archive opened for reading, within the limits.
ConteudoZip lerEntradas(archive* a, const LimitesZip& limites)
{
    ConteudoZip r;
    // Counts inflated bytes over all entries, including those of entries later refused as too
    // large or damaged. Only the first block of an ignored entry is left out.
    std::int64_t total = 0;
    // Counts every header, folders and links too, so an archive full of entries without data also
    // reaches the limit.
    int vistas = 0;
    // Owned by the archive and reused for each header: never free it, and copy what must outlive
    // the next header call, as is done with the name.
    archive_entry* entrada = nullptr;
    for (;;) {
        // A cancel adds no problem to the result, so the caller has to look at its own flag to
        // tell a partial list from a full one.
        if (limites.cancelado())
            break;
        const int st = archive_read_next_header(a, &entrada);
        if (st == ARCHIVE_EOF)
            break;
        // The library's codes fall as they get worse: a warning still comes with a usable entry
        // and passes, while anything below it ends the reading.
        if (st < ARCHIVE_WARN) {
            r.problemas.push_back({{}, textoDoArquivo(a)});
            break;
        }
        if (++vistas > limites.entradas) {
            r.problemas.push_back({{}, QStringLiteral("o arquivo ZIP tem mais de %1 entradas; o restante não foi lido")
                                           .arg(limites.entradas)});
            break;
        }
        const char* utf8 = archive_entry_pathname_utf8(entrada);
        const QString nome = utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(archive_entry_pathname(entrada));
        const auto tipo = archive_entry_filetype(entrada);
        // Skipping without reading is enough, here and in the refusals below: the next header call
        // passes over the unread data.
        if (tipo == AE_IFDIR)
            continue;
        // Every entry is accounted for: a link or special file is named, never followed.
        if (tipo == AE_IFLNK) {
            r.problemas.push_back({nome, QStringLiteral("entrada é um link simbólico: não foi lida")});
            continue;
        }
        if (tipo != AE_IFREG) {
            r.problemas.push_back({nome, QStringLiteral("entrada não é um arquivo comum: não foi lida")});
            continue;
        }
        if (!nomeSeguroNoZip(nome)) {
            r.problemas.push_back({nome, QStringLiteral("entrada recusada: o nome sai da pasta do arquivo ZIP")});
            continue;
        }
        // An early refusal that saves inflating. The size may be absent from the header, and then
        // only the count below applies.
        if (archive_entry_size_is_set(entrada) && archive_entry_size(entrada) > limites.bytesEntrada) {
            r.problemas.push_back({nome, QStringLiteral("entrada maior que o limite de %1 MiB").arg(mib(limites.bytesEntrada))});
            continue;
        }
        // The declared size can lie: the bytes are counted as they inflate.
        QByteArray bytes;
        char bloco[64 * 1024];
        // A break inside the block loop leaves only that loop, so the reason is kept in a flag and
        // acted on after it.
        bool falhou = false, grande = false, ignorada = false;
        // A copy for this entry alone, because an XML start lowers it further down.
        std::int64_t limite = limites.bytesEntrada;
        for (;;) {
            // A cancel is treated as the end of the data: the entry keeps the blocks read so far,
            // and the outer loop then stops at its own check.
            const la_ssize_t n = limites.cancelado() ? 0 : archive_read_data(a, bloco, sizeof bloco);
            if (n == 0)
                break;
            if (n < 0) {
                falhou = true;
                break;
            }
            // Still empty only at the first block, since each block that gets past the checks
            // appends at least one byte.
            if (bytes.isEmpty()) {
                // Told from its start: an archive is read, an XML file only within an invoice's
                // size, and anything else is not inflated at all.
                const QByteArrayView inicio(bloco, n);
                // The two signatures are those of an entry's header and of the end record, with
                // which an archive without entries begins. A name that pareceZip accepts is enough
                // without either.
                const bool zip = inicio.startsWith("PK\x03\x04") || inicio.startsWith("PK\x05\x06") || pareceZip(nome);
                if (!zip && !comecaComoXml(inicio)) {
                    ignorada = true;
                    break;
                }
                if (!zip)
                    limite = std::min<std::int64_t>(limite, limites::BytesDoArquivo);
            }
            // Added before the test, so the block that crosses a limit is counted but never
            // stored. With the default limits, four entries of 256 MiB make exactly 1 GiB and
            // pass; the next block accepted goes over.
            total += n;
            if (bytes.size() + n > limite || total > limites.bytesTotal) {
                grande = true;
                break;
            }
            bytes.append(bloco, n);
        }
        if (ignorada) {
            r.ignorados.push_back({nome, QStringLiteral("não é um arquivo XML")});
            continue;
        }
        if (falhou) {
            r.problemas.push_back({nome, QStringLiteral("a entrada não pôde ser descompactada: ") + textoDoArquivo(a)});
            continue;
        }
        if (grande) {
            // Tested first because nothing more can be read once the total is spent: this break
            // ends the whole reading, while an entry over its own limit is merely skipped.
            if (total > limites.bytesTotal) {
                r.problemas.push_back({nome, QStringLiteral("o arquivo ZIP expande além do limite de %1 MiB; o restante não foi lido")
                                                 .arg(mib(limites.bytesTotal))});
                break;
            }
            r.problemas.push_back({nome, QStringLiteral("entrada maior que o limite de %1 MiB").arg(mib(limite))});
            continue;
        }
        // An empty file also arrives here, with no bytes: its first read returns 0, so its start
        // is never examined.
        r.entradas.push_back({nome, std::move(bytes)});
    }
    // Makes the result independent of the order inside the archive. Entries with equal names are
    // all kept, in no fixed order between them; problems stay in the order they were found.
    std::sort(r.entradas.begin(), r.entradas.end(), [](const EntradaZip& x, const EntradaZip& y) { return x.nome < y.nome; });
    std::sort(r.ignorados.begin(), r.ignorados.end(), [](const ProblemaZip& x, const ProblemaZip& y) { return x.nome < y.nome; });
    return r;
}

} // namespace

bool nomeSeguroNoZip(const QString& nome)
{
    if (nome.isEmpty() || nome.startsWith(QLatin1Char('/')) || nome.startsWith(QLatin1Char('\\')))
        return false;
    // Catches drive forms such as "C:notas.xml", which have no leading slash. The size test guards
    // the index.
    if (nome.size() >= 2 && nome[1] == QLatin1Char(':'))
        return false;
    QString partes = nome;
    partes.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Only a whole part counts: "a/../b" is refused even though it would end up inside, while
    // "notas..xml" passes.
    for (const QString& parte : partes.split(QLatin1Char('/')))
        if (parte == QLatin1String(".."))
            return false;
    return true;
}

ConteudoZip lerZip(const QString& caminho, const LimitesZip& limites)
{
    // Checked as it is opened (an ordinary file within its size; a FIFO or device never holds the
    // run) and read from its descriptor as it inflates, never whole in memory.
    util::LeituraArquivo aberto;
    const int fd = util::abrirArquivoComum(caminho, limites.bytesArquivo, aberto);
    // No descriptor was opened on this path, so there is nothing to close before returning.
    if (fd < 0) {
        ConteudoZip r;
        switch (aberto.falha) {
        case util::FalhaArquivo::NaoComum:
            r.problemas.push_back({{}, QStringLiteral("não é um arquivo comum (pasta, FIFO ou dispositivo): não foi lido")});
            break;
        case util::FalhaArquivo::Grande:
            r.problemas.push_back({{}, QStringLiteral("o arquivo ZIP tem %1 MiB, mais que o limite de %2 MiB: não foi lido")
                                           .arg(mib(aberto.tamanho))
                                           .arg(mib(limites.bytesArquivo))});
            break;
        default:
            r.problemas.push_back({{}, util::motivoDoSistema(aberto.motivo)});
        }
        return r;
    }
    std::unique_ptr<archive, decltype(&archive_read_free)> a(archive_read_new(), archive_read_free);
    // With ZIP as the only format and no outer filter, a tar file or a gzip-wrapped archive is not
    // unpacked but ends up as a problem.
    archive_read_support_format_zip(a.get());
    archive_read_support_filter_none(a.get());
    ConteudoZip r;
    if (archive_read_open_fd(a.get(), fd, 64 * 1024) != ARCHIVE_OK)
        r.problemas.push_back({{}, textoDoArquivo(a.get())});
    else
        r = lerEntradas(a.get(), limites);
    // The archive is freed before the descriptor it reads from is closed; the library does not
    // close a descriptor handed to it this way.
    a.reset();
    ::close(fd);
    return r;
}

ConteudoZip lerZipDeBytes(const QByteArray& dados, const LimitesZip& limites)
{
    ConteudoZip r;
    std::unique_ptr<archive, decltype(&archive_read_free)> a(archive_read_new(), archive_read_free);
    archive_read_support_format_zip(a.get());
    archive_read_support_filter_none(a.get());
    // The library reads straight from the caller's buffer, which must stay unchanged until this
    // function returns; the entries get their own copies. The bytesArquivo limit is not applied
    // here.
    if (archive_read_open_memory(a.get(), dados.constData(), static_cast<size_t>(dados.size())) != ARCHIVE_OK) {
        r.problemas.push_back({{}, textoDoArquivo(a.get())});
        return r;
    }
    return lerEntradas(a.get(), limites);
}

} // namespace lote
