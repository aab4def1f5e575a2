#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "DanfeTeste.h"
#include "danfe/FormatacaoDANFE.h"
#include "support/ExecucaoCli.h"
#include "support/Fixtures.h"
#include "support/MesParaAssinar.h"

namespace {

// The command-line tool writes one PDF per document of each file and prints their paths.
TEST(ComandoDanfe, UmPDFPorDocumento)
{
    LEITOR_REQUIRE_SAMPLES();
    const QString cli = QStringLiteral(LEITOR_BIN_DIR "/leitor-ean-cli");
    if (!QFile::exists(cli))
        GTEST_SKIP() << "leitor-ean-cli not built";
    QTemporaryDir pasta;
    QProcess p;
    // Without a runtime folder Qt has a note to print; the tool keeps it off its error output.
    QProcessEnvironment ambiente = testsupport::ambienteDeTeste();
    ambiente.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    p.setProcessEnvironment(ambiente);
    p.start(cli, {QStringLiteral("danfe"), testsupport::samplePath(QStringLiteral("v310-envinfe-2nfe-simples-lacres.xml")),
                  QStringLiteral("-o"), pasta.path()});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardError(), QByteArray());
    const QStringList caminhos = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(caminhos.size(), 2);
    for (const QString& c : caminhos) {
        EXPECT_TRUE(c.startsWith(pasta.path() + '/'));
        EXPECT_TRUE(c.endsWith(QStringLiteral("-nfe.pdf")));
        EXPECT_TRUE(QFile::exists(c));
    }

    QProcess falha;
    falha.setProcessEnvironment(testsupport::ambienteDeTeste());
    falha.start(cli, {QStringLiteral("danfe"), pasta.path() + QStringLiteral("/nao-existe.xml")});
    ASSERT_TRUE(falha.waitForFinished(60000));
    EXPECT_NE(falha.exitCode(), 0);
}

// Names in a script no installed font has, one of them a megabyte of character references, do
// not stop the batch: each invoice gets its DANFE, a name is drawn (as boxes when it must be)
// and copies out whole, the user is told, and no temporary file is left in the folder.
TEST(ComandoDanfe, NomeSemFonteNaoInterrompeOLote)
{
    const QString cli = QStringLiteral(LEITOR_BIN_DIR "/leitor-ean-cli");
    if (!QFile::exists(cli))
        GTEST_SKIP() << "leitor-ean-cli not built";
    QTemporaryDir pasta, entradas;
    const QString semFonte = testsupport::fixturePath(QStringLiteral("nfe-nome-sem-fonte.xml"));
    const QString enorme = entradas.filePath(QStringLiteral("nome-enorme.xml"));
    {
        QByteArray xml = testsupport::readBytes(testsupport::fixturePath(QStringLiteral("nfe-proc-assinada-400.xml")));
        xml.replace("<xNome>Cliente</xNome>", "<xNome>" + QByteArray("&#x915;").repeated(150000) + "</xNome>");
        QFile f(enorme);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml);
    }
    QProcess p;
    p.setProcessEnvironment(testsupport::ambienteDeTeste());
    p.start(cli, {QStringLiteral("danfe"), semFonte, enorme, testsupport::fixturePath(QStringLiteral("itens-v400-produtos.xml")),
                  QStringLiteral("-o"), pasta.path()});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0);
    const QString erros = QString::fromUtf8(p.readAllStandardError());
    const QStringList caminhos = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(caminhos.size(), 3) << erros.toStdString();
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
    for (const QString& pdf : caminhos)
        EXPECT_EQ(danfeteste::problemasQpdf(pdf), QString());
    for (const QString& linha : erros.split('\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(linha.startsWith(semFonte + QStringLiteral(": aviso: caractere"))
                    || linha.startsWith(enorme + QStringLiteral(": aviso: caractere")))
            << linha.toStdString();
    if (QFontDatabase::families(QFontDatabase::Devanagari).isEmpty()) {
        EXPECT_TRUE(erros.contains(QStringLiteral("\u0915 (U+0915)"))) << erros.toStdString();
    }
    if (!danfeteste::temPrograma(QStringLiteral("pdftotext")))
        return;
    const QString texto =
        danfeteste::textoPDF(pasta.filePath(QStringLiteral("35170512345678000195550010000012351123456784-nfe.pdf")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Cliente \u0915\u0941\u092E\u093E\u0930 \u0D12"))) << texto.toStdString();
}

// Where the system's fonts are Type 1 (which a PDF writer cannot take as they are), the text
// comes out in TrueType fonts that have its characters: every font of the file is embedded
// TrueType, the file checks clean and the text, Greek symbols too, reads back. Runs where a
// Type 1 font is installed (fontconfig), or the one named by LEITOR_TESTE_FONTE_TYPE1.
TEST(ComandoDanfe, FontesType1SaemComoTrueType)
{
    const QString cli = QStringLiteral(LEITOR_BIN_DIR "/leitor-ean-cli");
    if (!QFile::exists(cli) || !danfeteste::temPrograma(QStringLiteral("pdffonts")))
        GTEST_SKIP() << "leitor-ean-cli or pdffonts missing";
    QString fonte = qEnvironmentVariable("LEITOR_TESTE_FONTE_TYPE1");
    if (fonte.isEmpty())
        fonte = danfeteste::executar(QStringLiteral("fc-list"), {QStringLiteral(":fontformat=Type 1"), QStringLiteral("file")})
                    .section(QLatin1Char(':'), 0, 0)
                    .trimmed();
    if (fonte.isEmpty() || !QFile::exists(fonte))
        GTEST_SKIP() << "no Type 1 font here";
    const QString familia =
        danfeteste::executar(QStringLiteral("fc-query"), {QStringLiteral("-f"), QStringLiteral("%{family[0]}"), fonte});
    QTemporaryDir pasta;
    QDir(pasta.path()).mkdir(QStringLiteral("fontes"));
    QFile::copy(fonte, pasta.filePath(QStringLiteral("fontes/") + QFileInfo(fonte).fileName()));
    // The Type 1 family first for every family the DANFE asks for.
    QString regras;
    for (const char* pedida : {"Arial", "Times New Roman", "Courier New"})
        regras += QStringLiteral("<match target=\"pattern\"><test name=\"family\"><string>%1</string></test>"
                                 "<edit name=\"family\" mode=\"prepend\" binding=\"strong\"><string>%2</string></edit></match>\n")
                      .arg(QString::fromLatin1(pedida), familia.toHtmlEscaped());
    QFile conf(pasta.filePath(QStringLiteral("fonts.conf")));
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write(QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n<include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
                              "<dir>%1</dir>\n<cachedir>%2</cachedir>\n%3</fontconfig>\n")
                   .arg(pasta.filePath(QStringLiteral("fontes")), pasta.filePath(QStringLiteral("cache")), regras)
                   .toUtf8());
    conf.close();

    QProcess p;
    QProcessEnvironment ambiente = testsupport::ambienteDeTeste();
    ambiente.insert(QStringLiteral("FONTCONFIG_FILE"), conf.fileName());
    p.setProcessEnvironment(ambiente);
    p.start(cli, {QStringLiteral("danfe"), testsupport::fixturePath(QStringLiteral("nfe-simbolos-gregos.xml")),
                  QStringLiteral("-o"), pasta.path()});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString pdf = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    const QStringList fontes = danfeteste::executar(QStringLiteral("pdffonts"), {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(fontes.isEmpty());
    for (const QString& linha : fontes)
        EXPECT_TRUE(linha.contains(QStringLiteral("CID TrueType"))) << linha.toStdString();
    EXPECT_EQ(danfeteste::problemasQpdf(pdf), QString());
    const QString texto = danfeteste::textoPDF(pdf);
    EXPECT_TRUE(texto.contains(QStringLiteral("Loja \u03D5 \u03D1 Exemplo"))) << texto.toStdString();
}

// A carta de correção's event file prints its own one-page A4 document: alone, with the key,
// the author's CNPJ, the sequence, date, protocol, text and conditions; with its invoice in the
// same run, with the invoice's parties too. Another event alone is named and prints nothing.
TEST(ComandoDanfe, CartaDeCorrecaoImpressa)
{
    const QString cli = QStringLiteral(LEITOR_BIN_DIR "/leitor-ean-cli");
    if (!QFile::exists(cli))
        GTEST_SKIP() << "leitor-ean-cli not built";
    const QString nota = testsupport::fixturePath(QStringLiteral("nfe-proc-assinada-400.xml"));
    const QString chave = QStringLiteral("35170512345678000195550010000012341123456780");
    QTemporaryDir entradas;
    const QString carta = entradas.filePath(QStringLiteral("carta.xml"));
    const QString cancelamento = entradas.filePath(QStringLiteral("cancelamento.xml"));
    testsupport::gravarArquivo(carta, testsupport::cartaDeCorrecao(chave, 3, "Onde se l\xc3\xaa CFOP 5102, leia-se CFOP 5405"));
    testsupport::gravarArquivo(cancelamento, testsupport::cancelamento(chave));
    const QString textoCondicoes = QStringLiteral("A Carta de Correcao e disciplinada pelo paragrafo 1o-A do art. 7o do Convenio S/N");

    struct Caso {
        QStringList entradas;
        int status;
        QStringList sufixos;      // of the files written, in order
        bool comPartes;           // the carta names the invoice's parties
    };
    const Caso casos[] = {
        {{carta}, 0, {QStringLiteral("-cce-3.pdf")}, false},
        {{nota, carta}, 0, {QStringLiteral("-nfe.pdf"), QStringLiteral("-cce-3.pdf")}, true},
        {{cancelamento}, 1, {}, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.entradas.join(QLatin1Char(' ')).toStdString());
        QTemporaryDir pasta;
        const testsupport::ExecucaoCli r = testsupport::executarCli(QStringList{QStringLiteral("danfe")} + caso.entradas
                                                                    + QStringList{QStringLiteral("-o"), pasta.path()});
        EXPECT_EQ(r.status, caso.status) << r.erros.toStdString();
        const QStringList caminhos = QString::fromUtf8(r.saida).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        ASSERT_EQ(caminhos.size(), caso.sufixos.size()) << r.erros.toStdString();
        for (qsizetype i = 0; i < caminhos.size(); ++i)
            EXPECT_EQ(caminhos[i], pasta.filePath(chave + caso.sufixos[i]));
        if (caso.sufixos.isEmpty()) {
            EXPECT_TRUE(r.erros.contains("Cancelamento (110111) da NF-e")) << r.erros.toStdString();
            EXPECT_TRUE(QDir(pasta.path()).isEmpty());
            continue;
        }
        const QString pdf = caminhos.constLast();
        EXPECT_EQ(danfeteste::problemasQpdf(pdf), QString());
        if (!danfeteste::temPrograma(QStringLiteral("pdftotext")))
            continue;
        EXPECT_TRUE(danfeteste::executar(QStringLiteral("pdfinfo"), {pdf}).contains(
            QRegularExpression(QStringLiteral("Pages:\\s+1\\n[\\s\\S]*Page size:\\s+59[0-9.]+ x 84[0-9.]+ pts"))));
        const QString texto = danfeteste::textoPDF(pdf);
        for (const QString& esperado : {QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"), AgruparChave(chave),
                                        QStringLiteral("03.102.452/0001-72"), QStringLiteral("1351800000003"),
                                        QStringLiteral("20/08/2018 10:00:00"), QStringLiteral("Onde se lê CFOP 5102, leia-se CFOP 5405"),
                                        textoCondicoes})
            EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
        EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("SEQUÊNCIA DO EVENTO[\\s\\S]*\\b3\\b"))));
        EXPECT_EQ(texto.contains(QStringLiteral("Loja Exemplo")), caso.comPartes);
        EXPECT_EQ(texto.contains(QStringLiteral("Cliente")), caso.comPartes);
    }
}

} // namespace

// Two files whose invoices the authority knows by one key (the second's own Id edited) are two
// documents of the batch: each gets its PDF, the second under another name, with a warning.
TEST(ComandoDanfe, ChavesQueColidemGravamDoisArquivos)
{
    const QString cli = QStringLiteral(LEITOR_BIN_DIR "/leitor-ean-cli");
    if (!QFile::exists(cli))
        GTEST_SKIP() << "leitor-ean-cli not built";
    QTemporaryDir pasta;
    const QByteArray nota = testsupport::readBytes(testsupport::fixturePath(QStringLiteral("nfe-proc-assinada-400.xml")));
    QByteArray outra = nota;
    outra.replace("Id=\"NFe35170512345678000195550010000012341123456780\"", "Id=\"NFe35170512345678000195550010000012341123456799\"");
    ASSERT_NE(outra, nota);
    testsupport::gravarArquivo(pasta.filePath(QStringLiteral("a.xml")), nota);
    testsupport::gravarArquivo(pasta.filePath(QStringLiteral("b.xml")), outra);
    const testsupport::ExecucaoCli r = testsupport::executarCli(
        {QStringLiteral("danfe"), pasta.filePath(QStringLiteral("a.xml")), pasta.filePath(QStringLiteral("b.xml")),
         QStringLiteral("-o"), pasta.path()});
    EXPECT_EQ(r.status, 0) << r.erros.constData();
    const QStringList caminhos = QString::fromUtf8(r.saida).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(caminhos.size(), 2);
    EXPECT_NE(caminhos[0], caminhos[1]);
    EXPECT_TRUE(caminhos[1].endsWith(QStringLiteral("-nfe-2.pdf"))) << caminhos[1].toStdString();
    for (const QString& c : caminhos)
        EXPECT_TRUE(QFile::exists(c));
    EXPECT_TRUE(QString::fromUtf8(r.erros).contains(QStringLiteral("já foi gravado por outro documento com a mesma chave")))
        << r.erros.constData();

    // A read-only PDF in the way is refused, not replaced.
    QFile::setPermissions(caminhos[0], QFileDevice::ReadOwner);
    const QByteArray antes = testsupport::readBytes(caminhos[0]);
    const testsupport::ExecucaoCli denovo =
        testsupport::executarCli({QStringLiteral("danfe"), pasta.filePath(QStringLiteral("a.xml")), QStringLiteral("-o"), pasta.path()});
    EXPECT_EQ(denovo.status, 1);
    EXPECT_TRUE(QString::fromUtf8(denovo.erros).contains(QStringLiteral("somente leitura"))) << denovo.erros.constData();
    EXPECT_EQ(testsupport::readBytes(caminhos[0]), antes);
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".pdf")).size(), 2);
}
