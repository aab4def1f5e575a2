/*
 * Loads folders and files of invoices as a batch and checks where each entry ends up: among the
 * invoices, the ignored, the repeated or the failed. The table tests then print batches as CSV and
 * hold them against csvDaNota, which takes a single invoice through the window's own loading. What
 * is right for one invoice thus serves as the reference for several.
 */
#include <gtest/gtest.h>

#include <QTextStream>

#include "dados/CargaTabelas.h"
#include "dados/ExportarCsv.h"
#include "dados/TabelasJanela.h"
#include "lote/CargaLote.h"
#include "lote/TabelasLote.h"
#include "nfe/NFeComponent.h"
#include "support/LoteFixture.h"
#include "util/FormatSettings.h"

using namespace lote;
using testsupport::PastaDoMes;

namespace {

// Cuts the root and its slash, since the temporary folder changes from run to run: with the root
// "/tmp/x", "/tmp/x/a/nota1.xml" becomes "a/nota1.xml".
QStringList nomes(const std::vector<Ocorrencia>& o, const QString& raiz)
{
    QStringList r;
    for (const auto& x : o)
        r << x.nome.mid(raiz.size() + 1);
    return r;
}

// The window's tables of one invoice as CSV; the summaries with the total row the batch adds.
QString csvDaNota(const QString& caminho, bool resumo)
{
    TNFeComponent componente;
    TabelasDaNota t = carregarTabelas(componente.NotasFiscais, caminho);
    QString texto;
    QTextStream s(&texto);
    if (resumo) {
        escreverCsvComTotal(*t.cds_resumo, s);
        s << '\n';
        escreverCsvComTotal(*t.cds_cfop, s);
    } else {
        escreverCsv(*t.cds_prod, s);
    }
    s.flush();
    return texto;
}

} // namespace

TEST(CargaLote, MonthFolderSkipsWarnsAndFailsEachOnce)
{
    LEITOR_REQUIRE_SAMPLES();
    PastaDoMes mes;
    const QString r = mes.raiz();
    // One task and four must give the same lists in the same order, so the result may not depend
    // on which file finishes first.
    for (int tarefas : {1, 4}) {
        OpcoesCarga opcoes;
        opcoes.tarefas = tarefas;
        int chamadas = 0, ultimoTotal = 0;
        opcoes.progresso = [&](int feitos, int total, int) {
            ++chamadas;
            ultimoTotal = total;
            EXPECT_LE(feitos, total);
        };
        const Lote lote = carregarLote({r}, opcoes);
        SCOPED_TRACE(tarefas);
        QStringList notas;
        for (const NotaLote& n : lote.notas)
            notas << n.arquivo.mid(r.size() + 1);
        // The order is by path and not by folder depth: "a/b/nota2.xml" precedes "a/nota1.xml"
        // because "b" sorts before "n". An invoice inside a zip is named as if the archive were a
        // folder.
        EXPECT_EQ(notas, (QStringList{"a/b/nota2.xml", "a/nota1.xml", "notas.zip/c/nota3.xml"}));
        EXPECT_EQ(nomes(lote.ignorados, r), (QStringList{"evento.xml", "leia-me.txt", "outro.xml"}));
        EXPECT_EQ(nomes(lote.repetidas, r), QStringList{"copia.xml"});
        ASSERT_EQ(lote.repetidas.size(), 1u);
        // The reason must name both the shared key and the file that was kept, so the user can
        // find the pair.
        EXPECT_TRUE(lote.repetidas[0].motivo.contains(QStringLiteral("35180803102452000172550010000476051695511860")));
        EXPECT_TRUE(lote.repetidas[0].motivo.contains(r + QStringLiteral("/a/nota1.xml")));
        // The entry's name climbs out of the archive with "..", and it is reported as a failure
        // while the archive's other invoice still loads.
        EXPECT_EQ(nomes(lote.falhas, r), QStringList{"notas.zip/../x.xml"});
        // The lists hold 3 + 3 + 1 + 1 = 8 entries, but two of them come from notas.zip, which
        // counts as one file: 6 + 1 = 7. Progress is reported once per file in the same way.
        EXPECT_EQ(lote.arquivos, 7);
        EXPECT_EQ(chamadas, 7);
        EXPECT_EQ(ultimoTotal, 7);
        EXPECT_EQ(lote.notas[0].chave(), QStringLiteral("42210775277525000178550030000266631762885493"));
    }
}

TEST(CargaLote, AFileThatFailsToLoadIsReportedAndTheRestLoads)
{
    LEITOR_REQUIRE_SAMPLES();
    PastaDoMes mes;
    // An NF-e whose infNFe lost its identifier: the reader refuses it.
    QByteArray quebrada = testsupport::readBytes(testsupport::samplePath(QString::fromLatin1(testsupport::NotaA)));
    // If this text were not in the sample, nothing would be removed and the expected failure would
    // not appear, so the test cannot pass by accident.
    quebrada.replace("Id=\"NFe35180803102452000172550010000476051695511860\"", "");
    testsupport::gravarArquivo(mes.raiz() + QStringLiteral("/a/quebrada.xml"), quebrada);
    // Only the subfolder "a" is loaded, which holds nota1.xml and b/nota2.xml, hence two invoices
    // beside the broken one.
    const Lote lote = carregarLote({mes.raiz() + QStringLiteral("/a")});
    EXPECT_EQ(lote.notas.size(), 2u);
    ASSERT_EQ(lote.falhas.size(), 1u);
    EXPECT_TRUE(lote.falhas[0].nome.endsWith(QStringLiteral("/a/quebrada.xml")));
    EXPECT_EQ(lote.falhas[0].motivo, QStringLiteral("Não encontrei o atributo: Id."));
}

TEST(TabelasLote, OneInvoicePrintsAsTheWindowAndSeveralGainTheirColumns)
{
    LEITOR_REQUIRE_SAMPLES();
    util::FormatSettings::setCurrent(util::FormatSettings::brasil());
    const QString a = testsupport::samplePath(QString::fromLatin1(testsupport::NotaA));
    const QString b = testsupport::samplePath(QString::fromLatin1(testsupport::NotaB));

    // Takes the batch path from files to CSV, so that its text can be compared character by
    // character with csvDaNota.
    auto itens = [](const QStringList& entradas, bool resumo) {
        const Lote lote = carregarLote(entradas);
        const TabelasLote t = montarTabelas(lote);
        QString texto;
        QTextStream s(&texto);
        if (resumo)
            escreverResumoCsv(t, s);
        else
            escreverItensCsv(lote, t, s);
        s.flush();
        return texto;
    };
    EXPECT_EQ(itens({a}, false), csvDaNota(a, false));
    EXPECT_EQ(itens({a}, true), csvDaNota(a, true));

    const QStringList linhas = itens({a, b}, false).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList daA = csvDaNota(a, false).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QStringList daB = csvDaNota(b, false).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), 1 + 4 + 3);
    // With several invoices, seven identifying columns come before the window's own, whose header
    // and values must follow unchanged.
    EXPECT_EQ(linhas[0], QStringLiteral("Arquivo;Chave;Número;Emitente;Emissão;Modelo;Situação;") + daA[0]);
    EXPECT_TRUE(linhas[1].startsWith(a + QStringLiteral(";35180803102452000172550010000476051695511860;47605;")))
        << linhas[1].toStdString();
    EXPECT_TRUE(linhas[1].contains(QStringLiteral(";NF-e;Autorizada;"))) << linhas[1].toStdString();
    EXPECT_TRUE(linhas[1].endsWith(QLatin1Char(';') + daA[1]));
    EXPECT_TRUE(linhas[5].startsWith(b + QLatin1Char(';')));
    EXPECT_TRUE(linhas[7].endsWith(QLatin1Char(';') + daB[3]));
}

TEST(TabelasLote, SummariesAddUpAcrossInvoices)
{
    LEITOR_REQUIRE_SAMPLES();
    const QString a = testsupport::samplePath(QString::fromLatin1(testsupport::NotaA));
    const QString c = testsupport::samplePath(QString::fromLatin1(testsupport::NotaC));
    auto total = [](const QStringList& entradas) {
        const TabelasLote t = montarTabelas(carregarLote(entradas));
        // The sum stays in Currency and becomes a double once at the end, so the tolerance of half
        // a cent covers just that conversion.
        Currency soma;
        for (const LinhaResumo& l : t.cfop->dados())
            soma += l.total;
        return soma.toDouble();
    };
    EXPECT_NEAR(total({a, c}), total({a}) + total({c}), 0.005);
    // Without this, totals that were all zero would satisfy the addition above.
    EXPECT_GT(total({c}), 0);
}
