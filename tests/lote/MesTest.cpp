/*
 * Loads a month of NF-e documents as one batch and checks what follows from seeing them together:
 * the standing of each invoice, copies of one key, events without an invoice, sums and findings.
 * MesParaAssinar builds the folder, and its seven invoices are the ones counted throughout. The
 * longest test loads the same paths with whole models and again as records, and expects the same
 * CSV, spreadsheet and window lists from both. The last one covers reading an invoice again from
 * its file after the batch was loaded.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTextStream>

#include "lote/AssinaturasDoLote.h"
#include "lote/CargaLote.h"
#include "lote/Conferencia.h"
#include "lote/Planilha.h"
#include "lote/TabelasLote.h"
#include "lote/VisaoLote.h"
#include "nfe/NFe.h"
#include "nfe/NFeComponent.h"
#include "util/Errors.h"
#include "support/ExecucaoCli.h"
#include "support/Fixtures.h"
#include "support/MesParaAssinar.h"

using namespace lote;
using testsupport::MesParaAssinar;

namespace {

// Finds the first invoice whose file name ends with the text given. Callers start it with a slash,
// so that a longer file name with the same ending does not match. The pointer goes into
// lote.notas, so it is valid only while the batch lives and that vector is not changed; without a
// match it is null.
const NotaLote* notaDe(const Lote& lote, const QString& final)
{
    for (const NotaLote& n : lote.notas)
        if (n.arquivo.endsWith(final))
            return &n;
    return nullptr;
}

// An empty reason stands for a name that is not in the list, so a check on its content fails and
// does not crash.
QString motivoDe(const std::vector<Ocorrencia>& ocorrencias, const QString& final)
{
    for (const Ocorrencia& o : ocorrencias)
        if (o.nome.endsWith(final))
            return o.motivo;
    return {};
}

// Every cell of a table, as the grid shows it.
QStringList celulasDe(const TabelaGrade& t)
{
    QStringList r;
    for (int l = 0; l < t.linhas(); ++l)
        for (int c = 0; c < t.colunas(); ++c)
            r << t.texto(l, c);
    return r;
}

QString resumoCsv(const TabelasLote& t)
{
    QString texto;
    QTextStream s(&texto);
    escreverResumoCsv(t, s);
    s.flush();
    return texto;
}

} // namespace

TEST(Mes, EachDocumentHasTheStandingTheWholeBatchGivesIt)
{
    LEITOR_REQUIRE_SAMPLES();
    MesParaAssinar mes;
    const Lote lote = carregarLote({mes.raiz()});

    const struct {
        const char* arquivo;
        SituacaoDocumento situacao;
    } casos[] = {
        {"/a/nota1.xml", SituacaoDocumento::Autorizada},
        {"/b/nota2.xml", SituacaoDocumento::Cancelada},        // by an event file elsewhere in the folder
        {"/cancelada.xml", SituacaoDocumento::Cancelada},      // by its own protocol (101)
        {"/denegada.xml", SituacaoDocumento::Denegada},
        {"/homologacao.xml", SituacaoDocumento::Homologacao},
        {"/pacote.zip/interno.zip/c/nota3.xml", SituacaoDocumento::Autorizada},
        {"/danificada.xml", SituacaoDocumento::Autorizada},
    };
    for (const auto& c : casos) {
        const NotaLote* n = notaDe(lote, QString::fromLatin1(c.arquivo));
        // Stops before the pointer is used when a file is not among the invoices.
        ASSERT_NE(n, nullptr) << c.arquivo;
        EXPECT_EQ(n->situacao(), c.situacao) << c.arquivo;
    }
    // With each case found above, equal counts mean that the batch holds no other invoice.
    EXPECT_EQ(lote.notas.size(), std::size(casos));

    // The bare copy sorts first but the authorised one is kept, and the warning says so.
    EXPECT_EQ(notaDe(lote, QStringLiteral("/a/nota1-sem-protocolo.xml")), nullptr);
    // The set-aside copy is reported with the key they share and the file that was kept instead.
    const QString repetida = motivoDe(lote.repetidas, QStringLiteral("/a/nota1-sem-protocolo.xml"));
    EXPECT_TRUE(repetida.contains(mes.chaveA)) << repetida.toStdString();
    EXPECT_TRUE(repetida.contains(QStringLiteral("a/nota1.xml (com protocolo)"))) << repetida.toStdString();
    EXPECT_TRUE(lote.copiasDiferentes.empty());

    // The latest correction stands, whichever file came first.
    const TCartaCorrecao& cc = notaDe(lote, QStringLiteral("/a/nota1.xml"))->nfe().CartaCorrecao;
    // nSeqEvento orders the corrections of one invoice, and the highest is the one that stands.
    EXPECT_EQ(cc.nSeqEvento, 2);
    EXPECT_EQ(cc.xCorrecao, QStringLiteral("Onde se le volume 1, leia-se volume 2"));

    // An event whose invoice is not in the batch is kept apart with its file and key, not dropped.
    ASSERT_EQ(lote.eventosSemNota.size(), 1u);
    EXPECT_EQ(lote.eventosSemNota[0].evento.chNFe, QString::fromLatin1(MesParaAssinar::ChaveAusente));
    EXPECT_TRUE(lote.eventosSemNota[0].arquivo.endsWith(QStringLiteral("/eventos/sem-nota.xml")));
    EXPECT_EQ(lote.eventos, 4);

    // A truncated download is an error with where it ends, not a skipped file.
    EXPECT_TRUE(motivoDe(lote.falhas, QStringLiteral("/truncada.xml")).startsWith(QStringLiteral("o XML termina antes do fim (linha 1, coluna ")))
        << motivoDe(lote.falhas, QStringLiteral("/truncada.xml")).toStdString();
    // The truncated file belongs to the failures alone, and nothing else in the folder was passed
    // over.
    EXPECT_TRUE(lote.ignorados.empty());
}

TEST(Mes, SumsHoldTheCountedInvoicesOnlyAndABadOneSpoilsOnlyItself)
{
    LEITOR_REQUIRE_SAMPLES();
    MesParaAssinar mes;
    const Lote lote = carregarLote({mes.raiz()});
    const TabelasLote tabelas = montarTabelas(lote);

    // Every document is listed, the bad one too; only NotaA and NotaC are summed.
    EXPECT_EQ(tabelas.notasNaTabela, 7);
    // The seven split into two summed, four left out by their standing (nota2, cancelada, denegada
    // and homologacao) and one failure. danificada.xml has the standing of an authorised invoice,
    // but the CST 'XX' in its item 32 keeps it out of the summaries.
    EXPECT_EQ(tabelas.notasSomadas, 2);
    EXPECT_EQ(tabelas.foraDasSomas, 4);
    ASSERT_EQ(tabelas.falhas.size(), 1u);
    EXPECT_TRUE(tabelas.falhas[0].nome.endsWith(QStringLiteral("/danificada.xml")));
    EXPECT_EQ(tabelas.falhas[0].motivo, QStringLiteral("O CST do item 32 não é um número: 'XX'. A nota ficou fora dos resumos."));

    QStringList validas;
    for (const char* nome : MesParaAssinar::Autorizadas)
        validas << testsupport::samplePath(QString::fromLatin1(nome));
    // The reference is a batch of the authorised samples alone, read from their own files. Equal
    // summaries show that the bad invoice left nothing behind, not even the items before its item
    // 32.
    const Lote soValidas = carregarLote(validas);
    const QString esperado = resumoCsv(montarTabelas(soValidas));
    EXPECT_EQ(resumoCsv(tabelas), esperado);
    // Two empty summaries would compare equal too, so the reference must have a total line.
    EXPECT_TRUE(esperado.contains(QStringLiteral("\nTotal;R$ "))) << esperado.toStdString();
}

TEST(Mes, ChecksSayWhatTheMonthLeavesOut)
{
    LEITOR_REQUIRE_SAMPLES();
    MesParaAssinar mes;
    const Lote lote = carregarLote({mes.raiz()});
    QStringList vistos;
    // Keeps only the rules about an invoice's place in the batch. Findings on arithmetic, keys or
    // signatures depend on the samples and are left to other tests.
    for (const Achado& a : conferirLote(lote))
        if (a.regra == QLatin1String("situacao") || a.regra == QLatin1String("evento") || a.regra == QLatin1String("repetida"))
            vistos << a.regra + QLatin1Char(' ') + a.arquivo.section(QLatin1Char('/'), -1) + QLatin1Char(' ') + a.campo;
    // Sorted so that the comparison does not depend on the order of the files.
    vistos.sort();
    // No "repetida" line is expected, although the folder has a second copy of nota1: a copy gives
    // a finding only when its content differs.
    EXPECT_EQ(vistos, (QStringList{"evento sem-nota.xml chNFe", "situacao cancelada.xml tpEvento", "situacao denegada.xml cStat",
                                   "situacao homologacao.xml tpAmb", "situacao nota2.xml tpEvento"}));
}

TEST(Mes, CopiesOfOneKeyWithDifferentContentAreAFinding)
{
    LEITOR_REQUIRE_SAMPLES();
    QTemporaryDir dir;
    const QByteArray a = testsupport::readBytes(testsupport::samplePath(QString::fromLatin1(testsupport::NotaA)));
    QByteArray alterada = a;
    alterada.replace("<cStat>100</cStat>", "<cStat>101</cStat>");   // a cancelled copy outranks the authorised one
    // Puts a 9 before the invoice number and leaves the key in Id as it was. The two files
    // therefore still count as copies of one invoice, now with different data.
    alterada.replace("<nNF>", "<nNF>9");
    testsupport::gravarArquivo(dir.path() + QStringLiteral("/1.xml"), a);
    testsupport::gravarArquivo(dir.path() + QStringLiteral("/2.xml"), alterada);
    const Lote lote = carregarLote({dir.path()});
    ASSERT_EQ(lote.notas.size(), 1u);
    // 1.xml sorts first, so the copy kept was chosen by its standing and not by its place in the
    // folder.
    EXPECT_TRUE(lote.notas[0].arquivo.endsWith(QStringLiteral("/2.xml")));
    EXPECT_EQ(lote.notas[0].situacao(), SituacaoDocumento::Cancelada);
    ASSERT_EQ(lote.copiasDiferentes.size(), 1u);
    const std::vector<Achado> achados = conferirDoLote(lote);
    // The invoice kept is cancelled, yet the only finding here is the one about its copies:
    // conferirDoLote does not return what is found about the invoice itself.
    ASSERT_EQ(achados.size(), 1u);
    EXPECT_EQ(achados[0].regra, QStringLiteral("repetida"));
    // The message names the file that was set aside, since the finding would otherwise not say
    // where the other copy is.
    EXPECT_TRUE(achados[0].mensagem.contains(dir.path() + QStringLiteral("/1.xml")));
}

TEST(Mes, TheWindowsListTotalsTheCountedInvoicesAndSaysHowManyAreOut)
{
    LEITOR_REQUIRE_SAMPLES();
    MesParaAssinar mes;
    const Lote lote = carregarLote({mes.raiz()});
    // Filled by conferirLoteComNotas to tie each finding to its invoice. The tables need it
    // together with the findings, and both must come from the same call.
    std::vector<int> notaDoAchado;
    const std::vector<Achado> achados = conferirLoteComNotas(lote, notaDoAchado);
    const auto notas = tabelaDeNotas(lote, achados, notaDoAchado);
    // The expected total is added up from the models with the same test that decides which
    // invoices count.
    Currency esperado;
    for (const NotaLote& n : lote.notas)
        if (somadaNoLote(lote, n))
            esperado += n.nfe().Total.ICMSTot.vNF;
    // The first row stands for all the invoices together; the rows for single invoices come after
    // it.
    const LinhaNota& todas = notas->dados().front();
    EXPECT_EQ(todas.total, esperado);
    // The four are the number that foraDasSomas gives for this folder, where the damaged invoice
    // is a failure and not one of them.
    EXPECT_EQ(todas.destinatario, QStringLiteral("7 NF-e, 4 fora das somas"));
    int canceladas = 0;
    for (const LinhaNota& l : notas->dados())
        canceladas += l.situacao.startsWith(QStringLiteral("Cancelada (")) ? 1 : 0;
    // nota2.xml, cancelled by an event, and cancelada.xml, cancelled by its own protocol. The row
    // for all invoices does not start with this text.
    EXPECT_EQ(canceladas, 2);
}

// A command keeps each invoice as the record of what it prints, its model let go as soon as it
// is loaded, in memory or, past its share, in a temporary file; what it prints is what the whole
// batch prints, events read from an archive met after their invoice included.
TEST(Mes, KeptAsRecordsABatchPrintsWhatTheWholeBatchPrints)
{
    LEITOR_REQUIRE_SAMPLES();
    MesParaAssinar mes;
    const QString depois = mes.dir.path() + QStringLiteral("/depois.zip");
    testsupport::gravarZip(depois, {{"eventos/cancelamento-nota1.xml", testsupport::cancelamento(mes.chaveA)}});

    auto textos = [](const std::vector<Ocorrencia>& os) {
        QStringList r;
        for (const Ocorrencia& o : os)
            r << o.nome + QStringLiteral(": ") + o.motivo;
        return r;
    };
    // Every cell of every sheet as a spreadsheet reader reads it, with its format.
    auto celulas = [](const QString& xlsx) {
        // Compares what a reader gets from the spreadsheet, number formats, dimensions and filters
        // included, and not the bytes of the file.
        const testsupport::ExecucaoCli r = testsupport::executarPython(
            "import sys, openpyxl\n"
            "for ws in openpyxl.load_workbook(sys.argv[1]).worksheets:\n"
            "    print(ws.title, ws.dimensions, ws.auto_filter.ref)\n"
            "    for row in ws.iter_rows():\n"
            "        print([(c.value, c.number_format) for c in row])\n",
            {xlsx});
        // Without this check, two runs of the script that both failed would give equal empty texts
        // and pass as equal spreadsheets.
        EXPECT_EQ(r.status, 0) << r.erros.constData();
        return QString::fromUtf8(r.saida);
    };
    // The second batch adds the archive with a cancellation of nota1.xml. It comes after the
    // folder, so the event arrives when that invoice is already a record and its model is gone.
    for (const QStringList& caminhos : {QStringList{mes.raiz()}, QStringList{mes.raiz(), depois}}) {
        // Loaded without a recorder, this batch keeps its models and is the reference for
        // everything below.
        const Lote inteiro = carregarLote(caminhos);
        const TabelasLote tabelas = montarTabelas(inteiro);
        QString itens;
        QTextStream a(&itens);
        escreverItensCsv(inteiro, tabelas, a);
        a.flush();
        const QString planilha = mes.dir.path() + QStringLiteral("/inteiro.xlsx");
        ASSERT_EQ(escreverPlanilha(planilha, inteiro, tabelas, conferirLote(inteiro)), QString());

        // The usual share of memory first, then none, which sends the records to the temporary
        // file. Both must read back the same.
        for (const qint64 emMemoria : {Registros::EmMemoria, qint64(0)}) {
            SCOPED_TRACE((caminhos.join(QLatin1Char(' ')) + QStringLiteral(" em memória: %1").arg(emMemoria)).toStdString());
            OpcoesCarga opcoes;
            opcoes.registrar = registrarItens;
            opcoes.registrosEmMemoria = emMemoria;
            const Lote registrado = carregarLote(caminhos, opcoes);

            // The loop below indexes both batches with one counter, so a difference in size has to
            // stop the test here.
            ASSERT_EQ(registrado.notas.size(), inteiro.notas.size());
            for (std::size_t i = 0; i < inteiro.notas.size(); ++i) {
                EXPECT_FALSE(registrado.notas[i].componente) << "the model was kept";
                EXPECT_EQ(registrado.notas[i].arquivo, inteiro.notas[i].arquivo);
                EXPECT_EQ(registrado.notas[i].textoDaSituacao(), inteiro.notas[i].textoDaSituacao());
            }
            EXPECT_EQ(textos(registrado.repetidas), textos(inteiro.repetidas));
            EXPECT_EQ(textos(registrado.avisos), textos(inteiro.avisos));
            EXPECT_EQ(textos(registrado.falhas), textos(inteiro.falhas));
            EXPECT_EQ(textos(registrado.ignorados), textos(inteiro.ignorados));
            ASSERT_EQ(registrado.eventosSemNota.size(), inteiro.eventosSemNota.size());
            EXPECT_EQ(registrado.eventos, inteiro.eventos);

            const TabelasLote dosRegistros = montarTabelas(registrado, false);
            EXPECT_EQ(textos(dosRegistros.falhas), textos(tabelas.falhas));
            EXPECT_EQ(resumoCsv(dosRegistros), resumoCsv(tabelas));
            QString itensDosRegistros;
            QTextStream b(&itensDosRegistros);
            escreverItensCsvDosRegistros(registrado, b);
            b.flush();
            EXPECT_EQ(itensDosRegistros, itens);

            // A record holds only what one kind of output needs, so the batch is loaded again with
            // the recorder for the spreadsheet.
            opcoes.registrar = registrarPlanilha;
            const Lote paraPlanilha = carregarLote(caminhos, opcoes);
            const QString outra = mes.dir.path() + QStringLiteral("/registros.xlsx");
            // The writer returns its error as text, and an empty string means that the file was
            // written.
            ASSERT_EQ(escreverPlanilhaDosRegistros(outra, paraPlanilha, montarTabelas(paraPlanilha, false)), QString());
            EXPECT_EQ(celulas(outra), celulas(planilha));

            // The window's lists, header and findings from what it keeps, and each invoice's
            // model made again from the text kept beside the records, standing included.
            // The window checks the signatures once its lists are shown, on the texts kept.
            opcoes.registrar = registrarJanela;
            opcoes.guardarTextos = true;
            // Puts the signature check off until after the lists are built, as the window does.
            opcoes.assinaturas = false;
            Lote janela = carregarLote(caminhos, opcoes);
            opcoes.guardarTextos = false;
            opcoes.assinaturas = true;
            // Its lists as first shown, then with the signatures put in them.
            std::vector<int> deCadaAntes;
            const std::vector<Achado> achadosAntes = conferirLoteComNotas(janela, deCadaAntes);
            const auto notasNaTela = tabelaDeNotas(janela, achadosAntes, deCadaAntes);
            const auto achadosNaTela = tabelaDeAchados(janela, achadosAntes, deCadaAntes);
            // Row 0 is the one for all invoices, so row 1 is the first invoice. Until the
            // signatures are checked it shows a text that says so.
            EXPECT_EQ(notasNaTela->dados().at(1).assinatura, QStringLiteral("conferindo…"));
            // The order matters: the signatures are checked first, their results are then put in
            // the batch, and last in the two tables already on show. Those tables are changed in
            // place, not built again.
            const std::vector<AssinaturaDaNota> assinaturas = conferirAssinaturasDoLote(janela);
            aplicarAssinaturas(janela, assinaturas);
            acrescentarAssinaturas(janela, assinaturas, *notasNaTela, *achadosNaTela);
            std::vector<int> deCadaInteiro, deCadaJanela;
            const std::vector<Achado> achadosInteiro = conferirLoteComNotas(inteiro, deCadaInteiro);
            const std::vector<Achado> achadosJanela = conferirLoteComNotas(janela, deCadaJanela);
            EXPECT_EQ(deCadaJanela, deCadaInteiro);
            const auto notasInteiro = tabelaDeNotas(inteiro, achadosInteiro, deCadaInteiro);
            const auto achadosDoInteiro = tabelaDeAchados(inteiro, achadosInteiro, deCadaInteiro);
            // Two ways must lead to the same cells as the whole batch: lists built anew from the
            // batch once it has its signatures, and below, the lists first shown and completed
            // afterwards.
            EXPECT_EQ(celulasDe(*tabelaDeNotas(janela, achadosJanela, deCadaJanela)), celulasDe(*notasInteiro));
            EXPECT_EQ(celulasDe(*tabelaDeAchados(janela, achadosJanela, deCadaJanela)), celulasDe(*achadosDoInteiro));
            EXPECT_EQ(celulasDe(*notasNaTela), celulasDe(*notasInteiro));
            EXPECT_EQ(celulasDe(*achadosNaTela), celulasDe(*achadosDoInteiro));
            ASSERT_EQ(achadosNaTela->linhas(), achadosDoInteiro->linhas());
            // The invoice a row leads to is not part of the cells' text, so it is compared by
            // itself.
            for (std::size_t l = 0; l < achadosNaTela->dados().size(); ++l)
                EXPECT_EQ(achadosNaTela->dados()[l].nota, achadosDoInteiro->dados()[l].nota) << l;
            const TabelasLote tabelasJanela = montarTabelas(janela);
            const QString daJanela = mes.dir.path() + QStringLiteral("/janela.xlsx");
            ASSERT_EQ(escreverPlanilhaDosRegistros(daJanela, janela, tabelasJanela), QString());
            EXPECT_EQ(celulas(daJanela), celulas(planilha));
            EXPECT_EQ(celulasDe(*tabelaDeTodosOsItens(janela, tabelasJanela)), celulasDe(*tabelaDeTodosOsItens(inteiro, tabelas)));
            const CabecalhoLote c = cabecalhoDoLote(janela, tabelasJanela), esperado = cabecalhoDoLote(inteiro, tabelas);
            EXPECT_EQ(QStringList({c.notas, c.itens, c.periodo, c.fora, c.observacao}),
                      QStringList({esperado.notas, esperado.itens, esperado.periodo, esperado.fora, esperado.observacao}));
            for (std::size_t t = 0; t < c.totais.totais.size(); ++t)
                EXPECT_EQ(c.totais.totais[t].texto, esperado.totais.totais[t].texto);
            for (std::size_t i = 0; i < janela.notas.size(); ++i) {
                EXPECT_FALSE(janela.notas[i].componente) << "the model was kept";
                // notaComModelo returns a separate note with its model; the one in the batch stays
                // without, so going through the invoices does not fill the memory with models.
                NotaLote feita = notaComModelo(janela, i);
                ASSERT_TRUE(feita.componente);
                // Drops the record, so that the standing compared next has to come from the rest
                // of the rebuilt note.
                feita.ficha.reset();
                EXPECT_EQ(feita.textoDaSituacao(), inteiro.notas[i].textoDaSituacao());
                // One file may hold several invoices, and documento says which of the component's
                // is meant. Comparing the XML generated from each model covers the invoice's
                // content without listing its fields.
                EXPECT_EQ(feita.componente->NotasFiscais.GetItem(feita.documento).GerarXML(),
                          inteiro.notas[i].componente->NotasFiscais.GetItem(inteiro.notas[i].documento).GerarXML());
            }
        }
    }
    OpcoesCarga opcoes;
    opcoes.registrar = registrarItens;
    const Lote comOArquivo = carregarLote({mes.raiz(), depois}, opcoes);
    // Looked up by key, which the note still gives with its model gone.
    const auto notaA = std::find_if(comOArquivo.notas.begin(), comOArquivo.notas.end(),
                                    [&](const NotaLote& n) { return n.chave() == mes.chaveA; });
    ASSERT_NE(notaA, comOArquivo.notas.end());
    // The same invoice is authorised when the folder is loaded alone, so the change can only come
    // from the event in the second archive.
    EXPECT_EQ(notaA->situacao(), SituacaoDocumento::Cancelada);
}

TEST(Mes, TheWindowsInvoiceIsReadAgainFromItsFileAndAFileChangedSinceIsSaid)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("nota.xml"));
    const QByteArray bytes = testsupport::readBytes(testsupport::fixturePath(QStringLiteral("nfe-proc-assinada-400.xml")));
    testsupport::gravarArquivo(arquivo, bytes);
    OpcoesCarga opcoes;
    opcoes.registrar = registrarJanela;
    opcoes.guardarTextos = true;
    const Lote lote = carregarLote({dir.path()}, opcoes);
    ASSERT_EQ(lote.notas.size(), 1u);
    // Only the record and the means to find the text again are left, so the comparison below
    // cannot use a model kept from loading.
    EXPECT_FALSE(lote.notas[0].componente);
    const Lote inteiro = carregarLote({dir.path()});
    EXPECT_EQ(notaComModelo(lote, 0).componente->NotasFiscais.GetItem(0).GerarXML(),
              inteiro.notas[0].componente->NotasFiscais.GetItem(0).GerarXML());

    // Another text in the file's place is never shown as the invoice the lists describe, nor
    // checked as its signature.
    testsupport::gravarArquivo(arquivo, bytes + "\n");
    // An extra newline leaves the invoice's data as they were, yet it is enough to count as
    // another text. The signature is then reported as not verifiable, not as invalid, because
    // nothing was checked.
    const auto assinaturas = conferirAssinaturasDoLote(lote);
    ASSERT_EQ(assinaturas.size(), 1u);
    EXPECT_EQ(assinaturas[0].assinatura->estado, EstadoAssinatura::NaoVerificavel);
    EXPECT_EQ(assinaturas[0].texto, QStringLiteral("não verificável"));
    ASSERT_EQ(assinaturas[0].achados.size(), 1u);
    EXPECT_TRUE(assinaturas[0].achados[0].mensagem.contains(QStringLiteral("o arquivo mudou depois que o lote foi aberto")))
        << assinaturas[0].achados[0].mensagem.toStdString();
    // A try block is used because the exact message matters, not only the type. ADD_FAILURE marks
    // the test as failed if no exception comes.
    try {
        notaComModelo(lote, 0);
        ADD_FAILURE() << "a changed file was read as the invoice loaded";
    } catch (const util::Exception& e) {
        EXPECT_EQ(e.message(), lote.notas[0].arquivo + QStringLiteral(": o arquivo mudou depois que o lote foi aberto; abra o lote de novo."));
    }
}
