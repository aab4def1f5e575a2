#include <gtest/gtest.h>

#include "lote/ArquivoZip.h"
#include "lote/Entradas.h"
#include "lote/TipoDeArquivo.h"
#include "support/LoteFixture.h"

using namespace lote;
using testsupport::PastaDoMes;

namespace {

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
    EXPECT_EQ(nomesRelativos(e.arquivos, mes.raiz()),
              (QStringList{"a/b/nota2.xml", "a/nota1.xml", "copia.xml", "evento.xml", "leia-me.txt",
                           "notas.zip/c/nota3.xml", "outro.xml"}));
    ASSERT_EQ(e.falhas.size(), 1u);
    EXPECT_EQ(e.falhas[0].nome, mes.raiz() + QStringLiteral("/notas.zip/../x.xml"));
    EXPECT_TRUE(e.falhas[0].motivo.contains(QStringLiteral("recusada"))) << e.falhas[0].motivo.toStdString();
    // The zip entry is already in memory, a file on disk is read when it is loaded.
    EXPECT_TRUE(e.arquivos[5].caminho.isEmpty());
    EXPECT_FALSE(e.arquivos[5].bytes.isEmpty());
    EXPECT_EQ(e.arquivos[0].caminho, e.arquivos[0].nome);
}

TEST(Entradas, ArgumentsKeepTheirOrderAndMissingOnesAreReported)
{
    LEITOR_REQUIRE_SAMPLES();
    PastaDoMes mes;
    const QString zip = mes.raiz() + QStringLiteral("/notas.zip");
    const QString nota = mes.raiz() + QStringLiteral("/copia.xml");
    const Entradas e = coletarEntradas({zip, mes.raiz() + QStringLiteral("/nao-existe.xml"), nota});
    ASSERT_EQ(e.arquivos.size(), 2u);
    EXPECT_EQ(e.arquivos[0].nome, zip + QStringLiteral("/c/nota3.xml"));
    EXPECT_EQ(e.arquivos[1].nome, nota);
    ASSERT_EQ(e.falhas.size(), 2u);
    EXPECT_EQ(e.falhas[1].nome, mes.raiz() + QStringLiteral("/nao-existe.xml"));
}

TEST(ArquivoZip, NamesThatWouldEscapeAreRefused)
{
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
    // Highly compressible: a few KiB in the archive, a megabyte each when inflated.
    const QByteArray mega(1 << 20, 'a');
    testsupport::gravarZip(zip, {{"1.xml", mega}, {"2.xml", mega}, {"3.xml", mega}});

    LimitesZip limites;
    limites.bytesTotal = 2500000;
    ConteudoZip c = lerZip(zip, limites);
    EXPECT_EQ(c.entradas.size(), 2u);
    ASSERT_EQ(c.problemas.size(), 1u);
    EXPECT_TRUE(c.problemas[0].motivo.contains(QStringLiteral("limite"))) << c.problemas[0].motivo.toStdString();

    limites = {};
    limites.bytesEntrada = 1000;
    c = lerZip(zip, limites);
    EXPECT_TRUE(c.entradas.empty());
    EXPECT_EQ(c.problemas.size(), 3u);

    limites = {};
    limites.entradas = 1;
    EXPECT_EQ(lerZip(zip, limites).entradas.size(), 1u);

    const QString corrompido = dir.path() + QStringLiteral("/corrompido.zip");
    QFile f(zip);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray bytes = f.readAll();
    for (qsizetype i = 40; i < bytes.size() - 200; i += 7)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    testsupport::gravarArquivo(corrompido, bytes);
    c = lerZip(corrompido);
    EXPECT_FALSE(c.problemas.empty());

    testsupport::gravarArquivo(corrompido, "isto não é um zip");
    c = lerZip(corrompido);
    ASSERT_EQ(c.problemas.size(), 1u);
    EXPECT_TRUE(c.problemas[0].nome.isEmpty());
}

TEST(TipoDeArquivo, FilesThatAreNotNFeSayWhy)
{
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
