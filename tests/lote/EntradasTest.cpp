/*
 * Follows files from the paths given to coletarEntradas up to the point where they can be loaded:
 * folders are walked, ZIP archives opened in memory, and whatever is not read is listed with its
 * name and a reason. The cases build their own folders and archives, including FIFOs, symbolic
 * links, oversized, damaged and nested archives, and names that are not valid UTF-8. lerZip,
 * nomeSeguroNoZip and motivoParaIgnorar are also tested directly, below the walk that depends on
 * such decisions. Some cases use POSIX calls and libarchive to make files that the fixture helpers
 * do not.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "lote/ArquivoZip.h"
#include "lote/CargaLote.h"
#include "lote/Entradas.h"
#include "lote/TipoDeArquivo.h"
#include "support/Fixtures.h"
#include "support/LoteFixture.h"
#include "util/NomeDeArquivo.h"

using namespace lote;
using testsupport::PastaDoMes;

namespace {

// Cuts the root and the slash after it from each name. The root must come without a trailing slash
// and every name must start with it, or the cut falls in the wrong place.
QStringList nomesRelativos(const std::vector<Entrada>& entradas, const QString& raiz)
{
    QStringList r;
    for (const Entrada& e : entradas)
        r << e.nome.mid(raiz.size() + 1);
    return r;
}

} // namespace

TEST(Entradas, FolderWalkedInNameOrderWithZipEntriesInPlace)
{
    LEITOR_REQUIRE_SAMPLES();
    PastaDoMes mes;
    const Entradas e = coletarEntradas({mes.raiz()});
    // Entries are sorted by name at each level, folders and files together: "b" precedes
    // "nota1.xml" inside "a". The contents of notas.zip stand where the archive itself sorts,
    // between leia-me.txt and outro.xml.
    EXPECT_EQ(nomesRelativos(e.arquivos, mes.raiz()),
              (QStringList{"a/b/nota2.xml", "a/nota1.xml", "copia.xml", "evento.xml", "leia-me.txt",
                           "notas.zip/c/nota3.xml", "outro.xml"}));
    // The refused entry does not spoil its archive: c/nota3.xml is still in the list above.
    ASSERT_EQ(e.falhas.size(), 1u);
    EXPECT_EQ(e.falhas[0].nome, mes.raiz() + QStringLiteral("/notas.zip/../x.xml"));
    EXPECT_TRUE(e.falhas[0].motivo.contains(QStringLiteral("recusada"))) << e.falhas[0].motivo.toStdString();
    // The zip entry is already in memory, a file on disk is read when it is loaded.
    EXPECT_TRUE(e.arquivos[5].caminho.isEmpty());
    EXPECT_FALSE(e.arquivos[5].bytes.isEmpty());
    // For a file on disk caminho says where to read it, and here it equals the printed name. The
    // two differ when the name has to be escaped.
    EXPECT_EQ(e.arquivos[0].caminho, e.arquivos[0].nome);
}

TEST(Entradas, ArgumentsKeepTheirOrderAndMissingOnesAreReported)
{
    LEITOR_REQUIRE_SAMPLES();
    PastaDoMes mes;
    const QString zip = mes.raiz() + QStringLiteral("/notas.zip");
    const QString nota = mes.raiz() + QStringLiteral("/copia.xml");
    const Entradas e = coletarEntradas({zip, mes.raiz() + QStringLiteral("/nao-existe.xml"), nota});
    // The archive's entry comes before copia.xml because the archive was named first; a walk of
    // the folder gives the opposite order.
    ASSERT_EQ(e.arquivos.size(), 2u);
    EXPECT_EQ(e.arquivos[0].nome, zip + QStringLiteral("/c/nota3.xml"));
    EXPECT_EQ(e.arquivos[1].nome, nota);
    // Failures follow the order of the arguments as well: the first is the entry refused inside
    // notas.zip, the second the path that does not exist.
    ASSERT_EQ(e.falhas.size(), 2u);
    EXPECT_EQ(e.falhas[1].nome, mes.raiz() + QStringLiteral("/nao-existe.xml"));
}

TEST(ArquivoZip, NamesThatWouldEscapeAreRefused)
{
    // Whole path components are judged, not the text: "a..b" is an ordinary folder name, while
    // ".." is refused even where "pasta/.." would end at the root. A backslash counts as a
    // separator and a drive letter as an absolute path, on whatever system the test runs.
    const struct {
        const char* nome;
        bool seguro;
    } casos[] = {
        {"nota.xml", true},        {"pasta/sub/nota.xml", true}, {"a..b/nota.xml", true},
        {"../x.xml", false},       {"pasta/../../x.xml", false}, {"pasta/..", false},
        {"/etc/passwd", false},    {"..\\x.xml", false},         {"\\x.xml", false},
        {"C:/x.xml", false},       {"", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(nomeSeguroNoZip(QString::fromLatin1(c.nome)), c.seguro) << c.nome;
}

TEST(ArquivoZip, ExpansionIsBoundedAndCorruptArchivesAreReported)
{
    QTemporaryDir dir;
    const QString zip = dir.path() + QStringLiteral("/grande.zip");
    // Highly compressible: a few KiB in the archive, a megabyte each when inflated. What does not
    // start like XML (the text file) is named after its first bytes, never inflated or counted.
    const QByteArray mega = "<" + QByteArray((1 << 20) - 1, 'a');
    testsupport::gravarZip(zip, {{"0.txt", QByteArray(1 << 20, 'a')}, {"1.xml", mega}, {"2.xml", mega}, {"3.xml", mega}});

    LimitesZip limites;
    // Each XML entry inflates to 1,048,576 bytes. Two take 2,097,152 and fit in 2,500,000; the
    // third would reach 3,145,728 and becomes the problem. If 0.txt were counted, only one XML
    // entry would fit.
    limites.bytesTotal = 2500000;
    ConteudoZip c = lerZip(zip, limites);
    EXPECT_EQ(c.entradas.size(), 2u);
    ASSERT_EQ(c.problemas.size(), 1u);
    EXPECT_TRUE(c.problemas[0].motivo.contains(QStringLiteral("limite"))) << c.problemas[0].motivo.toStdString();
    ASSERT_EQ(c.ignorados.size(), 1u);
    EXPECT_EQ(c.ignorados[0].nome, QStringLiteral("0.txt"));
    EXPECT_EQ(c.ignorados[0].motivo, QStringLiteral("não é um arquivo XML"));

    // Assigning {} brings back the default limits, so each step tests a single one.
    limites = {};
    limites.bytesEntrada = 1000;
    c = lerZip(zip, limites);
    EXPECT_TRUE(c.entradas.empty());
    // One problem for each of the four entries. The text file is among them, so the size limit is
    // applied before the look at its first bytes.
    EXPECT_EQ(c.problemas.size(), 4u);

    limites = {};
    limites.entradas = 2;
    // The text file uses up one of the two entries allowed, which leaves room for 1.xml alone.
    EXPECT_EQ(lerZip(zip, limites).entradas.size(), 1u);

    const QString corrompido = dir.path() + QStringLiteral("/corrompido.zip");
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    // Changes every seventh byte from offset 40 on and leaves the last 200 alone. The signature at
    // the start stays whole, so the file still looks like a ZIP and the damage is met further in.
    // XOR with a value other than zero changes each byte it touches.
    for (qsizetype i = 40; i < bytes.size() - 200; i += 7)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    testsupport::gravarArquivo(corrompido, bytes);
    c = lerZip(corrompido);
    // How many problems are reported depends on where the reader meets the damage, so the test
    // only asks that there be some.
    EXPECT_FALSE(c.problemas.empty());

    testsupport::gravarArquivo(corrompido, "isto não é um zip");
    c = lerZip(corrompido);
    ASSERT_EQ(c.problemas.size(), 1u);
    // The problem concerns the archive as a whole, so there is no entry to name.
    EXPECT_TRUE(c.problemas[0].nome.isEmpty());
}

TEST(TipoDeArquivo, FilesThatAreNotNFeSayWhy)
{
    // The root element decides, after a byte order mark, an XML declaration or a comment. A
    // namespace prefix is left out of the reason: "cte:cteProc" is reported as cteProc. A
    // declaration that is cut off never reaches a root, so the file is not taken for XML.
    const struct {
        const char* bytes;
        const char* motivo;   // empty: may hold an NF-e
    } casos[] = {
        {"<?xml version=\"1.0\"?><nfeProc><NFe><infNFe/></NFe></nfeProc>", ""},
        {"\xEF\xBB\xBF<!-- nota --><NFe xmlns=\"x\"><infNFe/></NFe>", ""},
        {"<enviNFe><NFe></NFe><NFe></NFe></enviNFe>", ""},
        {"<?xml version=\"1.0\"?><procEventoNFe><evento/></procEventoNFe>", "evento da NF-e (procEventoNFe), não é uma NF-e"},
        {"<procCancNFe/>", "cancelamento de NF-e (procCancNFe), não é uma NF-e"},
        {"<cte:cteProc xmlns:cte=\"x\"><cte:CTe/></cte:cteProc>", "CT-e (cteProc), não é uma NF-e"},
        {"<?xml version=\"1.0\"?>\n<clientes/>", "XML sem NF-e (raiz clientes)"},
        {"PK\x03\x04", "não é um arquivo XML"},
        {"", "não é um arquivo XML"},
        {"<?xml version=\"1.0\"", "não é um arquivo XML"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(motivoParaIgnorar(QByteArray(c.bytes)), QString::fromUtf8(c.motivo)) << c.bytes;
}

TEST(Entradas, EverythingAFolderHoldsIsReadOrNamedAndNothingBlocks)
{
    QTemporaryDir dir;
    const QString r = dir.path();
    testsupport::gravarArquivo(r + QStringLiteral("/pasta/nota.xml"), "<NFe></NFe>");
    // Opening a FIFO for reading normally waits until something opens it for writing. Nothing does
    // so here, and a plain open would hang the test.
    ASSERT_EQ(::mkfifo(QFile::encodeName(r + QStringLiteral("/fila.xml")).constData(), 0600), 0);
    ASSERT_EQ(::mkfifo(QFile::encodeName(r + QStringLiteral("/fila.zip")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(r + QStringLiteral("/pasta"), r + QStringLiteral("/atalho")));
    ASSERT_TRUE(QFile::link(r + QStringLiteral("/nao-existe.xml"), r + QStringLiteral("/quebrado.xml")));
    // Past the archive size limit without taking the disk: a sparse file.
    QFile grande(r + QStringLiteral("/grande.zip"));
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    // One byte over 4 GiB. In whole MiB that is still 4096, which is why the expected reason gives
    // the same figure for size and limit.
    ASSERT_TRUE(grande.resize((std::int64_t(4) << 30) + 1));
    grande.close();
    testsupport::gravarZip(r + QStringLiteral("/com-link.zip"), {{"nota.xml", "<NFe></NFe>"}});

    const Entradas e = coletarEntradas({r});
    // The invoice in pasta appears once, although atalho leads to the same folder.
    EXPECT_EQ(nomesRelativos(e.arquivos, r), (QStringList{"com-link.zip/nota.xml", "pasta/nota.xml"}));
    // Failures and ignored files go into one map, so the test fixes the reason for each name but
    // not which list it came from. Comparing whole maps also catches a file reported without need.
    std::map<QString, QString> motivos;
    for (const auto* lista : {&e.falhas, &e.ignorados})
        for (const Ocorrencia& o : *lista)
            motivos[o.nome.mid(r.size() + 1)] = o.motivo;
    const std::map<QString, QString> esperados = {
        {"atalho", "link simbólico para uma pasta: não foi seguido"},
        {"fila.xml", "não é um arquivo comum (FIFO, socket ou dispositivo): não foi lido"},
        {"fila.zip", "não é um arquivo comum (FIFO, socket ou dispositivo): não foi lido"},
        {"grande.zip", "o arquivo ZIP tem 4096 MiB, mais que o limite de 4096 MiB: não foi lido"},
        {"quebrado.xml", "link simbólico quebrado: não foi lido"},
    };
    EXPECT_EQ(motivos, esperados);

    // Named directly, a FIFO is refused as it is opened, not waited on.
    const Entradas direto = coletarEntradas({r + QStringLiteral("/fila.zip")});
    ASSERT_EQ(direto.falhas.size(), 1u);
    EXPECT_EQ(direto.falhas[0].motivo, QStringLiteral("não é um arquivo comum (pasta, FIFO ou dispositivo): não foi lido"));
}

// A name made on another system (Latin-1 bytes, bytes that are no text) or holding a newline is
// read like any other, whether met in a folder or named directly, and printed escaped.
TEST(Entradas, NamesThatAreNotUtf8OrHoldANewlineAreReadAndPrintedEscaped)
{
    QTemporaryDir dir;
    const QByteArray raiz = QFile::encodeName(dir.path());
    const QByteArray nota = testsupport::readBytes(testsupport::fixturePath(QStringLiteral("janela-dois-itens.xml")));
    for (const QByteArray& nome : {QByteArray("/nota-\xff\xfe.xml"), QByteArray("/nota-\xe7\xe3.xml"), QByteArray("/linha\nnova.xml")}) {
        // Created with POSIX calls so that the bytes of the name reach the file system as they
        // are, with no conversion from a QString.
        const int fd = ::open((raiz + nome).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, nota.constData(), static_cast<size_t>(nota.size())), nota.size());
        ::close(fd);
    }
    const QString r = dir.path();
    const Entradas e = coletarEntradas({r});
    EXPECT_TRUE(e.falhas.empty());
    // The names are escaped for printing and can no longer open the files. The load below succeeds
    // only if the real path is carried apart from the name.
    EXPECT_EQ(nomesRelativos(e.arquivos, r), (QStringList{"linha\\nnova.xml", "nota-\\xE7\\xE3.xml", "nota-\\xFF\\xFE.xml"}));
    const Lote lote = carregarEntradas(e);
    // The streamed text is evaluated only when the expectation fails, and then falhas has an
    // element for front().
    EXPECT_TRUE(lote.falhas.empty()) << lote.falhas.front().motivo.toStdString();
    // One invoice in three copies: each file was read.
    EXPECT_EQ(lote.notas.size() + lote.repetidas.size(), 3u);

    const Entradas direto = coletarEntradas({util::caminhoDosBytes(raiz + "/nota-\xe7\xe3.xml")});
    ASSERT_EQ(direto.arquivos.size(), 1u);
    EXPECT_TRUE(direto.falhas.empty());
    EXPECT_EQ(carregarEntradas(direto).notas.size(), 1u);
}

TEST(ArquivoZip, LinksAndArchivesInsideArchivesAreAccountedFor)
{
    QTemporaryDir dir;
    const QString zip = dir.path() + QStringLiteral("/links.zip");
    // Written with libarchive directly because the entry must be of the link type, with a target
    // in place of content.
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    ASSERT_EQ(archive_write_open_filename(a, zip.toLocal8Bit().constData()), ARCHIVE_OK);
    archive_entry* e = archive_entry_new();
    archive_entry_set_pathname(e, "senhas.xml");
    archive_entry_set_filetype(e, AE_IFLNK);
    archive_entry_set_symlink(e, "/etc/shadow");
    archive_entry_set_perm(e, 0777);
    archive_write_header(a, e);
    archive_entry_free(e);
    // Closing writes the archive's central directory, so it comes before the file is read back.
    archive_write_close(a);
    archive_write_free(a);
    const ConteudoZip c = lerZip(zip);
    EXPECT_TRUE(c.entradas.empty());
    ASSERT_EQ(c.problemas.size(), 1u);
    EXPECT_EQ(c.problemas[0].nome, QStringLiteral("senhas.xml"));
    EXPECT_EQ(c.problemas[0].motivo, QStringLiteral("entrada é um link simbólico: não foi lida"));

    // Three levels of archives are read; a fourth is named.
    QByteArray dentro = "<NFe></NFe>";
    QString nome = QStringLiteral("nota.xml");
    // Builds from the inside out: n4.zip holds nota.xml, n3.zip holds n4.zip, and so on to n1.zip.
    // Each pass wraps the bytes and the name left by the one before.
    for (int nivel = 4; nivel >= 1; --nivel) {
        const QString caminho = dir.path() + QStringLiteral("/n%1.zip").arg(nivel);
        testsupport::gravarZip(caminho, {{nome.toUtf8(), dentro}});
        dentro = testsupport::readBytes(caminho);
        nome = QStringLiteral("n%1.zip").arg(nivel);
    }
    // From n2.zip the invoice is three archives deep. From n1.zip it is four, so n4.zip is named
    // by its full path and left unopened.
    const Entradas tres = coletarEntradas({dir.path() + QStringLiteral("/n2.zip")});
    EXPECT_EQ(nomesRelativos(tres.arquivos, dir.path()), QStringList{"n2.zip/n3.zip/n4.zip/nota.xml"});
    const Entradas quatro = coletarEntradas({dir.path() + QStringLiteral("/n1.zip")});
    EXPECT_TRUE(quatro.arquivos.empty());
    ASSERT_EQ(quatro.falhas.size(), 1u);
    EXPECT_EQ(quatro.falhas[0].nome, dir.path() + QStringLiteral("/n1.zip/n2.zip/n3.zip/n4.zip"));
}
