// The window with many invoices: opening several files, a folder, a ZIP and a drop; the list
// with "Todas as notas"; an invoice of a batch shown as that file alone; cancel; the grid's
// order, filter and copy; the findings; the signatures and their chain setting; printing and
// exporting the batch.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUrl>

#include <atomic>

#include "JanelaTeste.h"
#include "app/CargaEmSegundoPlano.h"
#include "app/ConfiguracoesJanela.h"
#include "app/GradeDados.h"
#include "app/ModeloTabela.h"
#include "app/PainelLote.h"
#include "app/PainelRodape.h"
#include "lote/AssinaturasDoLote.h"
#include "nfe/NFe.h"
#include "support/AssinadorNFe.h"
#include "support/ExecucaoCli.h"
#include "support/GeradorNFe.h"
#include "support/LoteFixture.h"
#include "support/MesParaAssinar.h"
#include "support/Programas.h"
#include "support/TextoDoSistema.h"
#include "util/Errors.h"

using namespace janelateste;
using testsupport::PastaDoMes;

namespace {

// Runs the event loop until the background load has handed its result to the window, and, unless
// told otherwise, its signatures, checked after it is shown, are in its lists.
void esperarCarga(TfrmMain& frm, bool assinaturas = true)
{
    QElapsedTimer t;
    t.start();
    while ((frm.carregando() || (assinaturas && frm.conferindoAssinaturas())) && t.elapsed() < 120000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_FALSE(frm.carregando());
    if (assinaturas)
        ASSERT_FALSE(frm.conferindoAssinaturas());
}

// Every text a table shows, row by row.
QStringList textos(const TabelaGrade& t)
{
    QStringList r;
    for (int l = 0; l < t.linhas(); ++l) {
        QStringList linha;
        for (int c = 0; c < t.colunas(); ++c)
            linha << t.texto(l, c);
        r << linha.join(QLatin1Char('|'));
    }
    return r;
}

QStringList cabecalho(TfrmMain& frm)
{
    QStringList r{frm.edtChave()->text(), frm.mmo_obs()->toPlainText()};
    for (const char* nome : {"lbl_emitente", "lbl_destinatario", "lbl_numero", "lbl_dt", "lbl_bc_icms", "lbl_valor_icms",
                             "lbl_total_prod", "lbl_total_nota", "lbl_situacao"})
        r << frm.rotulo(QString::fromLatin1(nome))->text();
    return r;
}

int colunaDe(const TabelaGrade& t, const char* titulo)
{
    for (int c = 0; c < t.colunas(); ++c)
        if (t.coluna(c).titulo == QString::fromUtf8(titulo))
            return c;
    ADD_FAILURE() << "sem coluna " << titulo;
    return -1;
}

// The file with its first item's EAN given a wrong check digit.
QString comGtinErrado(const QTemporaryDir& dir)
{
    QByteArray xml = testsupport::readBytes(DoisItens);
    xml.replace("<cEAN>7891234567895</cEAN>", "<cEAN>7891234567890</cEAN>");
    const QString caminho = dir.filePath(QStringLiteral("gtin-errado.xml"));
    testsupport::gravarArquivo(caminho, xml);
    return caminho;
}

class JanelaLote : public Janela {
protected:
    const TabelaGrade& notas() { return frm.painelLote()->gradeNotas()->modelo()->tabela(); }
    const TabelaGrade& todas() { return frm.dbgTodas()->modelo()->tabela(); }
};

} // namespace

TEST_F(JanelaLote, VariosArgumentosListamAsNotasETodasAsNotasSomaTudo)
{
    abrirCom({QStringLiteral("leitor-ean"), DoisItens, DuasNotas, SemNFe, QStringLiteral("/nao/existe.xml")});
    esperarCarga(frm);
    ASSERT_NE(frm.lote(), nullptr);
    EXPECT_TRUE(ui.erros.isEmpty());
    EXPECT_TRUE(ui.mensagens.isEmpty());
    EXPECT_TRUE(frm.painelLote()->isVisible());
    ASSERT_EQ(frm.lote()->lote.notas.size(), 3u);
    // "Todas as notas", then one row per invoice, in the order the files were given.
    ASSERT_EQ(notas().linhas(), 4);
    EXPECT_EQ(notas().texto(0, colunaDe(notas(), "Emitente")), QStringLiteral("Todas as notas"));
    EXPECT_EQ(notas().texto(1, 0), QStringLiteral("1234"));
    const int total = colunaDe(notas(), "Total da nota");
    EXPECT_EQ(notas().texto(1, total), QStringLiteral("R$ 10,75"));
    // "Todas as notas" stays first, the invoices ordered under it either way.
    GradeDados* lista = frm.painelLote()->gradeNotas();
    for (const Qt::SortOrder ordem : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        lista->ordenar(total, ordem);
        EXPECT_EQ(lista->linhaDaTabela(0), 0);
        const Currency a = *notas().dinheiro(lista->linhaDaTabela(1), total), b = *notas().dinheiro(lista->linhaDaTabela(3), total);
        EXPECT_TRUE(ordem == Qt::AscendingOrder ? a.raw() <= b.raw() : a.raw() >= b.raw());
    }
    // The missing file and the one without an invoice are listed with their reasons, not put
    // in message boxes.
    const TabelaGrade& naoLidos = frm.painelLote()->gradeOcorrencias()->modelo()->tabela();
    ASSERT_EQ(naoLidos.linhas(), 2);
    EXPECT_EQ(naoLidos.texto(0, 1), QStringLiteral("/nao/existe.xml"));
    EXPECT_EQ(naoLidos.texto(0, 2), QStringLiteral("arquivo não encontrado"));
    EXPECT_EQ(naoLidos.texto(1, 1), SemNFe);
    EXPECT_FALSE(naoLidos.texto(1, 2).isEmpty());

    // "Todas as notas" is shown first: every item with its invoice, sums across them.
    EXPECT_EQ(frm.notaDoLote(), -1);
    EXPECT_EQ(frm.gradeDeItens(), frm.dbgTodas());
    // The batch holds what its lists show, not the models: an invoice's is made again when asked.
    int itens = 0;
    for (std::size_t i = 0; i < frm.lote()->lote.notas.size(); ++i) {
        EXPECT_FALSE(frm.lote()->lote.notas[i].componente);
        itens += lote::notaComModelo(frm.lote()->lote, i).nfe().Det.Count();
    }
    EXPECT_EQ(todas().linhas(), itens);
    EXPECT_EQ(todas().texto(0, colunaDe(todas(), "Número")), QStringLiteral("1234"));
    EXPECT_EQ(textos(frm.cds_resumo()), textos(*frm.lote()->tabelas.resumo));
    EXPECT_EQ(textos(frm.cds_cfop()), textos(*frm.lote()->tabelas.cfop));
    const int subtotal = colunaDe(todas(), "Subtotal");
    frm.dbgTodas()->horizontalHeader()->sectionClicked(subtotal);
    ASSERT_EQ(ui.mensagens.size(), 1);
    EXPECT_EQ(ui.mensagens[0], QStringLiteral("Soma de Subtotal: %1").arg(textoDaSoma(*somaDaColuna(todas(), subtotal))));
}

TEST_F(JanelaLote, EscolherUmaNotaMostraOMesmoQueAbrirOArquivoSozinho)
{
    InteracaoDeTeste ui2;
    TfrmMain sozinha(&ui2);
    sozinha.definirArgumentos({QStringLiteral("leitor-ean"), DoisItens});
    sozinha.show();
    QApplication::processEvents();
    ASSERT_EQ(sozinha.cds_prod().linhas(), 2);

    abrirCom({QStringLiteral("leitor-ean"), DuasNotas, DoisItens});
    esperarCarga(frm);
    frm.painelLote()->escolherNota(2);
    EXPECT_EQ(frm.notaDoLote(), 2);
    EXPECT_EQ(frm.gradeDeItens(), frm.dbgProd());
    EXPECT_EQ(textos(frm.cds_prod()), textos(sozinha.cds_prod()));
    EXPECT_EQ(textos(frm.cds_resumo()), textos(sozinha.cds_resumo()));
    EXPECT_EQ(textos(frm.cds_cfop()), textos(sozinha.cds_cfop()));
    EXPECT_EQ(cabecalho(frm), cabecalho(sozinha));
    EXPECT_EQ(frm.cds_prod().atual(), sozinha.cds_prod().atual());
    EXPECT_TRUE(frm.btn_print()->isVisible());

    // Printing that invoice writes its DANFE, named as the file alone would name it.
    QTemporaryDir pasta;
    frm.definirPastasDoPDF({pasta.path()});
    frm.btn_print()->click();
    ASSERT_EQ(ui.abertos.size(), 1);
    EXPECT_EQ(QFileInfo(ui.abertos[0]).fileName(), sozinha.chaveRegistrada() + QStringLiteral("-nfe.pdf"));
    EXPECT_TRUE(QFileInfo(ui.abertos[0]).size() > 1000);

    // Back to all invoices.
    frm.painelLote()->escolherNota(-1);
    EXPECT_EQ(frm.gradeDeItens(), frm.dbgTodas());
    EXPECT_TRUE(frm.edtChave()->text().isEmpty());
}

TEST_F(JanelaLote, PastaComZipEArrastarParaAJanela)
{
    LEITOR_REQUIRE_SAMPLES();
    const PastaDoMes mes;
    abrirCom({QStringLiteral("leitor-ean")});
    ui.pastas = {mes.raiz()};
    frm.btnPasta()->click();
    esperarCarga(frm);
    ASSERT_NE(frm.lote(), nullptr);
    // nota1, nota2 and the ZIP's nota3; the copy is used once; the rest is listed with reasons.
    EXPECT_EQ(frm.lote()->lote.notas.size(), 3u);
    const TabelaGrade& naoLidos = frm.painelLote()->gradeOcorrencias()->modelo()->tabela();
    const QString tudo = textos(naoLidos).join(QLatin1Char('\n'));
    for (const char* nome : {"copia.xml", "evento.xml", "outro.xml", "leia-me.txt", "../x.xml"})
        EXPECT_TRUE(tudo.contains(QString::fromUtf8(nome))) << nome << "\n" << tudo.toStdString();
    EXPECT_TRUE(ui.erros.isEmpty());

    // A ZIP and a file dropped together open as one batch.
    QMimeData dados;
    dados.setUrls({QUrl::fromLocalFile(mes.raiz() + QStringLiteral("/notas.zip")), QUrl::fromLocalFile(DoisItens)});
    QDragEnterEvent entrada(QPoint(10, 10), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frm, &entrada);
    EXPECT_TRUE(entrada.isAccepted());
    QDropEvent soltar(QPointF(10, 10), Qt::CopyAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frm, &soltar);
    esperarCarga(frm);
    ASSERT_NE(frm.lote(), nullptr);
    ASSERT_EQ(frm.lote()->lote.notas.size(), 2u);
    EXPECT_TRUE(frm.lote()->lote.notas[0].arquivo.endsWith(QStringLiteral("notas.zip/c/nota3.xml")));

    // One XML file dropped opens as the open dialog opens it: no list.
    QMimeData um;
    um.setUrls({QUrl::fromLocalFile(DoisItens)});
    QDragEnterEvent entradaUm(QPoint(10, 10), Qt::CopyAction, &um, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frm, &entradaUm);
    QDropEvent soltarUm(QPointF(10, 10), Qt::CopyAction, &um, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&frm, &soltarUm);
    EXPECT_FALSE(frm.carregando());
    EXPECT_EQ(frm.lote(), nullptr);
    EXPECT_FALSE(frm.painelLote()->isVisible());
    EXPECT_EQ(frm.cds_prod().linhas(), 2);

    // Dropped files that hold no invoice leave the window as it was and are named once.
    for (const QStringList& lixo : {QStringList{mes.raiz() + QStringLiteral("/leia-me.txt")},
                                    QStringList{mes.raiz() + QStringLiteral("/evento.xml"), mes.raiz() + QStringLiteral("/outro.xml")}}) {
        ui.mensagens.clear();
        QMimeData m;
        QList<QUrl> urls;
        for (const QString& c : lixo)
            urls << QUrl::fromLocalFile(c);
        m.setUrls(urls);
        QDragEnterEvent e(QPoint(10, 10), Qt::CopyAction, &m, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frm, &e);
        QDropEvent d(QPointF(10, 10), Qt::CopyAction, &m, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frm, &d);
        esperarCarga(frm);
        EXPECT_EQ(frm.cds_prod().linhas(), 2);
        EXPECT_FALSE(frm.edtChave()->text().isEmpty());
        ASSERT_EQ(ui.mensagens.size(), 1);
        for (const QString& c : lixo)
            EXPECT_TRUE(ui.mensagens[0].contains(QFileInfo(c).fileName())) << ui.mensagens[0].toStdString();
        EXPECT_TRUE(ui.erros.isEmpty());
    }
}

TEST_F(JanelaLote, CancelarACargaDeixaAJanelaComoEstava)
{
    QTemporaryDir dir;
    const QByteArray xml = testsupport::readBytes(DoisItens);
    for (int i = 0; i < 400; ++i)
        testsupport::gravarArquivo(dir.filePath(QStringLiteral("n%1.xml").arg(i, 3, 10, QLatin1Char('0'))), xml);
    abrirCom({QStringLiteral("leitor-ean"), DoisItens});
    ASSERT_EQ(frm.cds_prod().linhas(), 2);
    ui.pastas = {dir.path()};
    frm.btnPasta()->click();
    EXPECT_TRUE(frm.carregando());
    EXPECT_TRUE(frm.btnCancelar()->isVisible());
    // The window answers while loading: the open commands wait, cancel stops it.
    frm.btnPasta()->click();
    EXPECT_TRUE(ui.pastas.empty());
    frm.btnCancelar()->click();
    esperarCarga(frm);
    EXPECT_EQ(frm.lote(), nullptr);
    EXPECT_FALSE(frm.btnCancelar()->isVisible());
    EXPECT_EQ(frm.cds_prod().linhas(), 2);
    EXPECT_FALSE(frm.edtChave()->text().isEmpty());
    EXPECT_TRUE(frm.barraStatus()->currentMessage().contains(QStringLiteral("cancelada")));

    // A window closed while loading stops the load and waits for it.
    {
        InteracaoDeTeste ui2;
        TfrmMain outra(&ui2);
        outra.abrirCaminhos({dir.path()});
        EXPECT_TRUE(outra.carregando());
    }
}

TEST_F(JanelaLote, OrdenarFiltrarECopiar)
{
    abrirCom({QStringLiteral("leitor-ean"), DoisItens, DuasNotas});
    esperarCarga(frm);
    GradeDados* g = frm.dbgTodas();
    const TabelaGrade& t = todas();
    const int subtotal = colunaDe(t, "Subtotal"), descricao = colunaDe(t, "Descricao"), ean = colunaDe(t, "EAN");
    ASSERT_GT(t.linhas(), 3);

    // Money ordered as money, not as text; the table keeps its own order.
    g->ordenar(subtotal, Qt::DescendingOrder);
    Currency anterior = *t.dinheiro(g->linhaDaTabela(0), subtotal);
    for (int r = 1; r < g->linhasVisiveis(); ++r) {
        const Currency v = *t.dinheiro(g->linhaDaTabela(r), subtotal);
        EXPECT_LE(v.raw(), anterior.raw()) << r;
        anterior = v;
    }
    EXPECT_EQ(t.texto(0, descricao), QStringLiteral("Produto um"));
    // Choosing a line of the ordered view makes the right record current.
    g->setCurrentIndex(g->model()->index(0, 0));
    EXPECT_EQ(t.atual(), g->linhaDaTabela(0));
    g->ordenar(-1);
    EXPECT_EQ(g->linhaDaTabela(0), 0);

    // The filter looks at code, EAN, description, NCM and CFOP, in any case.
    frm.edtFiltro()->setText(QStringLiteral("produto DOIS"));
    ASSERT_EQ(g->linhasVisiveis(), 1);
    EXPECT_EQ(t.texto(g->linhaDaTabela(0), descricao), QStringLiteral("Produto dois"));
    frm.edtFiltro()->setText(QStringLiteral("7891234567895"));
    ASSERT_EQ(g->linhasVisiveis(), 1);
    EXPECT_EQ(t.texto(g->linhaDaTabela(0), ean), QStringLiteral("7891234567895"));
    frm.edtFiltro()->setText(QStringLiteral("Emitente de Teste"));   // an invoice column: not searched
    EXPECT_EQ(g->linhasVisiveis(), 0);
    frm.edtFiltro()->clear();
    EXPECT_EQ(g->linhasVisiveis(), t.linhas());

    // Copy: the selected block as tab-separated lines, in view order.
    g->selectionModel()->clear();
    for (int r : {0, 1})
        for (int c : {ean, descricao})
            g->selectionModel()->select(g->model()->index(r, c), QItemSelectionModel::Select);
    const QString esperado = t.texto(0, ean) + QLatin1Char('\t') + t.texto(0, descricao) + QLatin1Char('\n') + t.texto(1, ean)
                             + QLatin1Char('\t') + t.texto(1, descricao) + QLatin1Char('\n');
    EXPECT_EQ(g->textoDaSelecao(), esperado);
    teclar(g, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), esperado);

    // The view exported as CSV: the rows shown, in their order.
    QTemporaryDir dir;
    frm.edtFiltro()->setText(QStringLiteral("Produto"));
    const int visiveis = g->linhasVisiveis();
    ui.destinos = {dir.filePath(QStringLiteral("itens.csv")), dir.filePath(QStringLiteral("notas.xlsx"))};
    frm.exportarCsv();
    const QStringList linhas = QString::fromUtf8(testsupport::readBytes(dir.filePath(QStringLiteral("itens.csv"))))
                                   .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(linhas.size(), visiveis + 1);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("Arquivo;Chave;Número;Emitente;Emissão;Modelo;Situação;Codigo;EAN")));
    frm.exportarPlanilha(true);
    EXPECT_GT(QFileInfo(dir.filePath(QStringLiteral("notas.xlsx"))).size(), 1000);
    EXPECT_TRUE(ui.erros.isEmpty()) << ui.erros.join(QLatin1Char('\n')).toStdString();

    // The invoice shown, alone, from its model made again: one invoice and its items.
    frm.painelLote()->escolherNota(0);
    const QString uma = dir.filePath(QStringLiteral("uma.xlsx"));
    ui.destinos = {uma};
    frm.exportarPlanilha(false);
    const testsupport::ExecucaoCli lida = testsupport::executarPython(
        "import sys, openpyxl\n"
        "wb = openpyxl.load_workbook(sys.argv[1])\n"
        "print(wb['Notas'].max_row, wb['Itens'].max_row)\n",
        {uma});
    EXPECT_EQ(lida.status, 0) << lida.erros.constData();
    EXPECT_EQ(lida.saida.trimmed(), QByteArray("2 ") + QByteArray::number(frm.cds_prod().linhas() + 1));

    // A folder chosen where the workbook was to go: the error names it, in Portuguese.
    ui.destinos = {dir.path()};
    try {
        frm.exportarPlanilha(true);
        ADD_FAILURE() << "a folder was accepted as the workbook";
    } catch (const util::Exception& e) {
        EXPECT_EQ(e.message(), dir.path() + QStringLiteral(": a planilha não foi gravada: o caminho é uma pasta, não um arquivo (")
                                   + testsupport::textoDoSistema(EISDIR) + QLatin1Char(')'));
    }
}

TEST_F(JanelaLote, AchadosFiltradosPorRegraLevamANotaEAoItemEOGtinErradoFicaMarcado)
{
    QTemporaryDir dir;
    const QString errado = comGtinErrado(dir);
    abrirCom({QStringLiteral("leitor-ean"), DuasNotas, errado});
    esperarCarga(frm);
    PainelLote* p = frm.painelLote();
    GradeDados* achados = p->gradeAchados();
    const TabelaGrade& t = achados->modelo()->tabela();
    ASSERT_GT(t.linhas(), 0);
    p->regras()->setCurrentIndex(p->regras()->findText(QStringLiteral("GTIN")));
    ASSERT_EQ(achados->linhasVisiveis(), 1);
    const int l = achados->linhaDaTabela(0);
    EXPECT_EQ(t.texto(l, colunaDe(t, "Campo")), QStringLiteral("cEAN"));
    EXPECT_EQ(t.texto(l, colunaDe(t, "Item")), QStringLiteral("1"));
    EXPECT_EQ(t.texto(l, colunaDe(t, "Esperado")), QStringLiteral("7891234567895"));

    // The list orders by findings as numbers, whatever columns it hides.
    GradeDados* lista = p->gradeNotas();
    const TabelaGrade& n = lista->modelo()->tabela();
    const int colAchados = colunaDe(n, "Achados");
    lista->ordenar(colAchados, Qt::DescendingOrder);
    for (int r = 2; r < lista->linhasVisiveis(); ++r) {
        const auto antes = n.numero(lista->linhaDaTabela(r - 1), colAchados), depois = n.numero(lista->linhaDaTabela(r), colAchados);
        ASSERT_TRUE(antes && depois);
        EXPECT_GE(antes->raw(), depois->raw());
    }

    // In "Todas as notas" the bad EAN is marked where it shows.
    const int eanTodas = colunaDe(todas(), "EAN");
    int marcadas = 0;
    for (int r = 0; r < todas().linhas(); ++r)
        if (frm.dbgTodas()->model()->index(r, eanTodas).data(Qt::BackgroundRole).isValid())
            ++marcadas;
    EXPECT_EQ(marcadas, 1);

    // A double click goes to the invoice and its item.
    emit achados->doubleClicked(achados->model()->index(0, 0));
    EXPECT_EQ(frm.notaDoLote(), 2);
    EXPECT_EQ(frm.cds_prod().atual(), 0);
    const int ean = colunaDe(frm.cds_prod(), "EAN");
    const QModelIndex celula = frm.dbgProd()->model()->index(0, ean);
    EXPECT_EQ(frm.dbgProd()->currentIndex(), celula);
    EXPECT_TRUE(celula.data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(celula.data(Qt::ToolTipRole).toString(), QStringLiteral("dígito verificador do GTIN inválido"));
    EXPECT_FALSE(frm.dbgProd()->model()->index(1, ean).data(Qt::BackgroundRole).isValid());   // "SEM GTIN"
}

TEST_F(JanelaLote, ImprimirComTodasAsNotasGravaCadaDanfeNumaPasta)
{
    abrirCom({QStringLiteral("leitor-ean"), DoisItens, DuasNotas});
    esperarCarga(frm);
    ASSERT_EQ(frm.notaDoLote(), -1);
    QTemporaryDir pasta;
    ui.pastas = {std::nullopt, pasta.path()};
    frm.btn_print()->click();   // no folder chosen: nothing written
    EXPECT_TRUE(QDir(pasta.path()).entryList(QDir::Files).isEmpty());
    frm.btn_print()->click();
    const QStringList pdfs = QDir(pasta.path()).entryList({QStringLiteral("*-nfe.pdf")}, QDir::Files);
    EXPECT_EQ(pdfs.size(), 3);
    EXPECT_TRUE(ui.abertos.isEmpty());
    EXPECT_TRUE(frm.barraStatus()->currentMessage().startsWith(QStringLiteral("3 de 3 DANFE gravados")));
    EXPECT_FALSE(frm.progresso()->isVisible());
}

TEST(JanelaTamanho, UmLoteOcupaNoveDecimosDaTelaENuncaMenosQueODesenho)
{
    struct Caso { QRect area; QMargins moldura; QRect esperado; };
    const Caso casos[] = {
        {{0, 0, 1920, 1080}, {0, 0, 0, 0}, {96, 54, 1728, 972}},
        {{0, 0, 1366, 768}, {0, 0, 0, 0}, {68, 26, 1229, 716}},
        {{0, 0, 1024, 768}, {0, 0, 0, 0}, {0, 26, 1024, 716}},
        {{0, 0, 1920, 1080}, {4, 30, 4, 4}, {100, 84, 1720, 938}},
    };
    for (const auto& k : casos)
        EXPECT_EQ(TfrmMain::geometriaDoLote(k.area, k.moldura), k.esperado) << k.area.width() << "x" << k.area.height();
}

// A batch with 2026 invoices: the list's IBS/CBS column shows each one's IBS plus CBS and their
// sum on "Todas as notas", which also shows the sums by IBS/CBS classification of every item.
TEST_F(JanelaLote, NotasDe2026NaListaEEmTodasAsNotas)
{
    abrirCom({QStringLiteral("leitor-ean"), DoisItens, testsupport::fixturePath(QStringLiteral("reforma-2026-normal.xml")),
              testsupport::fixturePath(QStringLiteral("reforma-2026-nota-debito.xml"))});
    esperarCarga(frm);
    ASSERT_EQ(notas().linhas(), 4);
    const int ibscbs = colunaDe(notas(), "IBS/CBS");
    ASSERT_GE(ibscbs, 0);
    EXPECT_EQ(notas().texto(0, ibscbs), QStringLiteral("R$ 1,90"));
    EXPECT_EQ(notas().texto(1, ibscbs), QString());
    EXPECT_EQ(notas().texto(2, ibscbs), QStringLiteral("R$ 1,60"));
    EXPECT_EQ(notas().texto(3, ibscbs), QStringLiteral("R$ 0,30"));
    EXPECT_EQ(textos(frm.cds_ibscbs()),
              (QStringList{"000|000001|R$ 130,00|R$ 0,13|R$ 1,17|R$ 10,00", "200|200034|R$ 100,00|R$ 0,06|R$ 0,54|R$ 0,00",
                           "410|410001|R$ 0,00|R$ 0,00|R$ 0,00|R$ 0,00"}));
    frm.pnl2()->irParaResumo(frm.dbgIBSCBS());
    EXPECT_TRUE(frm.dbgIBSCBS()->isVisible());
    frm.painelLote()->escolherNota(0);
    frm.pnl2()->irParaResumo(frm.dbgIBSCBS());
    EXPECT_FALSE(frm.dbgIBSCBS()->isVisible());
}

TEST_F(JanelaLote, AssinaturaDeCadaNotaNaListaEOsAchadosComACadeiaDaConfiguracao)
{
    QTemporaryDir dir;
    const auto cert = testsupport::certificado({.cn = QStringLiteral("EMPRESA TESTE:12345678000195")});
    const QByteArray boa = testsupport::comDigValDaAssinatura(testsupport::assinarNFe(gerarNFe(1), cert.get()));
    const QString caminhoBoa = dir.filePath(QStringLiteral("boa.xml")), alterada = dir.filePath(QStringLiteral("alterada.xml"));
    testsupport::gravarArquivo(caminhoBoa, boa);
    testsupport::gravarArquivo(alterada, gerador_nfe::variar(boa, 1).replace("<xProd>", "<xProd>X"));
    const QString outraRaiz = dir.filePath(QStringLiteral("outra.pem"));
    testsupport::gravarArquivo(outraRaiz, testsupport::pemDe({testsupport::certificado(
                                              {.cn = QStringLiteral("AC OUTRA"), .de = testsupport::utc(2020, 1, 1),
                                               .ate = testsupport::utc(2030, 1, 1), .autoridade = true})}));
    struct Caso {
        QString cadeia;
        const char* assinaturaDaBoa;
        QStringList achados;   // "arquivo: mensagem" of the check "Assinatura"
        QString aviso;         // in "Não lidos"
    };
    const QString naoEmitido = QStringLiteral("boa.xml: certificado não reconhecido pela cadeia de confiança informada: "
                                              "o certificado não foi emitido pelas autoridades da cadeia informada");
    const QString alteradaAchado = QStringLiteral("alterada.xml: o conteúdo foi alterado depois da assinatura");
    const Caso casos[] = {
        {QString(), "válida", {alteradaAchado}, QString()},
        {outraRaiz, "válida, com ressalvas", {alteradaAchado, naoEmitido}, QString()},
        {dir.filePath(QStringLiteral("falta.pem")), "válida", {alteradaAchado},
         QStringLiteral("cadeia de certificação não usada: ")},
    };
    for (const Caso& c : casos) {
        configuracoes::definirCaminhoDaCadeia(c.cadeia);
        frm.show();
        frm.abrirCaminhos({caminhoBoa, alterada});
        // The list comes first; the invoice chosen meanwhile stays chosen when the signatures
        // come, and a workbook asked for meanwhile waits for them.
        esperarCarga(frm, false);
        frm.painelLote()->escolherNota(1);
        const QString planilha = dir.filePath(QStringLiteral("lote.xlsx"));
        ui.destinos = {planilha};
        frm.exportarPlanilha(true);
        EXPECT_FALSE(frm.conferindoAssinaturas());
        EXPECT_EQ(frm.notaDoLote(), 1);
        EXPECT_EQ(frm.painelLote()->notaEscolhida(), 1);
        const testsupport::ExecucaoCli lida = testsupport::executarPython(
            "import sys, openpyxl\n"
            "ws = openpyxl.load_workbook(sys.argv[1])['Notas']\n"
            "c = [x.value for x in ws[1]].index('Assinatura')\n"
            "print('|'.join(r[c].value for r in ws.iter_rows(min_row=2)))\n",
            {planilha});
        EXPECT_EQ(lida.status, 0) << lida.erros.constData();
        EXPECT_EQ(QString::fromUtf8(lida.saida.trimmed()), QString::fromUtf8(c.assinaturaDaBoa) + QStringLiteral("|inválida"));
        const int assinatura = colunaDe(notas(), "Assinatura");
        ASSERT_EQ(notas().linhas(), 3);
        EXPECT_EQ(notas().texto(1, assinatura), QString::fromUtf8(c.assinaturaDaBoa)) << c.cadeia.toStdString();
        EXPECT_EQ(notas().texto(2, assinatura), QStringLiteral("inválida"));
        const TabelaGrade& t = frm.painelLote()->gradeAchados()->modelo()->tabela();
        QStringList achados;
        for (int l = 0; l < t.linhas(); ++l)
            if (t.texto(l, colunaDe(t, "Regra")) == QLatin1String("Assinatura"))
                achados << QFileInfo(t.texto(l, colunaDe(t, "Arquivo"))).fileName() + QStringLiteral(": ") +
                               t.texto(l, colunaDe(t, "Mensagem"));
        achados.sort();
        EXPECT_EQ(achados, c.achados) << c.cadeia.toStdString();
        const TabelaGrade& naoLidos = frm.painelLote()->gradeOcorrencias()->modelo()->tabela();
        const QString aviso = naoLidos.linhas() > 0 ? naoLidos.texto(0, 2) : QString();
        EXPECT_TRUE(c.aviso.isEmpty() ? aviso.isEmpty() : aviso.startsWith(c.aviso)) << aviso.toStdString();
    }
    configuracoes::definirCaminhoDaCadeia(QString());
}

// An invoice whose carta de correção came in the batch prints it too, beside its DANFE, with the
// invoice's parties.
TEST_F(JanelaLote, ImprimirNotaComCartaDeCorrecaoGravaACarta)
{
    const QString chave = QStringLiteral("35170512345678000195550010000012341123456780");
    QTemporaryDir entradas;
    const QString carta = entradas.filePath(QStringLiteral("carta.xml"));
    testsupport::gravarArquivo(carta, testsupport::cartaDeCorrecao(chave, 2, "Onde se le CFOP 5102, leia-se CFOP 5405"));
    abrirCom({QStringLiteral("leitor-ean"), testsupport::fixturePath(QStringLiteral("nfe-proc-assinada-400.xml")), carta});
    esperarCarga(frm);
    frm.painelLote()->escolherNota(0);
    QTemporaryDir pasta;
    frm.definirPastasDoPDF({pasta.path()});
    frm.btn_print()->click();
    ASSERT_EQ(ui.abertos.size(), 1);
    EXPECT_EQ(QFileInfo(ui.abertos[0]).fileName(), chave + QStringLiteral("-nfe.pdf"));
    const QString pdfCarta = pasta.filePath(chave + QStringLiteral("-cce-2.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdfCarta));
    // The status bar names both files.
    EXPECT_TRUE(frm.barraStatus()->currentMessage().endsWith(QStringLiteral("; carta de correção em ") + QDir::toNativeSeparators(pdfCarta)))
        << frm.barraStatus()->currentMessage().toStdString();
    if (!testsupport::temPrograma(QStringLiteral("pdftotext")))
        return;
    const QString texto = testsupport::executarPrograma(QStringLiteral("pdftotext"), {pdfCarta, QStringLiteral("-")}).value_or(QString());
    EXPECT_TRUE(texto.contains(QStringLiteral("CARTA DE CORREÇÃO ELETRÔNICA"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Onde se le CFOP 5102, leia-se CFOP 5405")));
    EXPECT_TRUE(texto.contains(QStringLiteral("Loja Exemplo")));
}

// "Todas as notas" fills the invoice box: how many invoices and items, the totals of those the
// month counts, how many were left out and why (a test-environment invoice among real ones).
TEST_F(JanelaLote, TodasAsNotasTemCabecalhoComContagensTotaisEOQueFicouDeFora)
{
    const QString reforma = testsupport::fixturePath(QStringLiteral("reforma-2026-normal.xml"));
    abrirCom({QStringLiteral("leitor-ean"), reforma, DoisItens});
    esperarCarga(frm);
    ASSERT_NE(frm.lote(), nullptr);
    ASSERT_EQ(frm.notaDoLote(), -1);
    EXPECT_EQ(frm.grp1()->title(), QStringLiteral("  :: Todas as notas ::  "));
    EXPECT_EQ(frm.rotulo(QStringLiteral("lbl20"))->text(), QStringLiteral("Notas ............:"));
    EXPECT_EQ(frm.rotulo(QStringLiteral("lbl_emitente"))->text(), QStringLiteral("2 NF-e, 1 nas somas"));
    EXPECT_EQ(frm.rotulo(QStringLiteral("lbl_numero"))->text(), QString::number(todas().linhas()));
    EXPECT_EQ(frm.rotulo(QStringLiteral("lbl_destinatario"))->text(), QStringLiteral("1: 1 Homologação (sem valor fiscal)"));
    EXPECT_TRUE(frm.mmo_obs()->toPlainText().contains(DoisItens)) << frm.mmo_obs()->toPlainText().toStdString();
    // The totals are those of the invoice summed alone, as the list's first row says.
    EXPECT_EQ(frm.rotulo(QStringLiteral("lbl_total_nota"))->text(), QStringLiteral("R$ 250,00"));
    EXPECT_EQ(frm.rotulo(QStringLiteral("lbl_total_nota"))->text(), notas().texto(0, colunaDe(notas(), "Total da nota")));
    EXPECT_EQ(frm.rotulo(QStringLiteral("lbl_valor_ibs"))->text(), QStringLiteral("R$ 0,16"));
    EXPECT_EQ(frm.rotulo(QStringLiteral("lbl_total_nftot"))->text(), QStringLiteral("R$ 261,60"));

    // The invoices left out can be hidden from the list, and come back to be shown.
    GradeDados* lista = frm.painelLote()->gradeNotas();
    EXPECT_EQ(lista->linhasVisiveis(), 3);
    frm.painelLote()->mostrarForaDasSomas()->setChecked(false);
    ASSERT_EQ(lista->linhasVisiveis(), 2);
    EXPECT_EQ(lista->linhaDaTabela(1), 1);   // the 2026 invoice, the one summed
    frm.painelLote()->mostrarForaDasSomas()->setChecked(true);
    EXPECT_EQ(lista->linhasVisiveis(), 3);

    // An invoice of the batch brings back its own captions and values.
    frm.painelLote()->escolherNota(1);
    EXPECT_EQ(frm.grp1()->title(), QStringLiteral("  :: Dados da nota ::  "));
    EXPECT_EQ(frm.rotulo(QStringLiteral("lbl20"))->text(), QStringLiteral("Emitente .......:"));
    EXPECT_EQ(frm.rotulo(QStringLiteral("lbl_total_nota"))->text(), QStringLiteral("R$ 10,75"));
    // The status bar counts files as files.
    EXPECT_TRUE(frm.barraStatus()->currentMessage().startsWith(QStringLiteral("2 NF-e lidas")))
        << frm.barraStatus()->currentMessage().toStdString();
}

// Cancelling stops the folder walk and the archive reading themselves: with the flag up, no
// entry of a folder of many files or of a big archive is collected.
TEST(CargaCancelada, ParaAoPercorrerAPastaEAoLerOZip)
{
    QTemporaryDir dir;
    const QByteArray xml = testsupport::readBytes(DoisItens);
    std::vector<std::pair<QByteArray, QByteArray>> noZip;
    for (int i = 0; i < 300; ++i) {
        testsupport::gravarArquivo(dir.filePath(QStringLiteral("pasta/n%1.xml").arg(i)), xml);
        noZip.push_back({QStringLiteral("z%1.xml").arg(i).toLatin1(), xml});
    }
    const QString zip = dir.filePath(QStringLiteral("grande.zip"));
    testsupport::gravarZip(zip, noZip);
    for (const QString& caminho : {dir.filePath(QStringLiteral("pasta")), zip}) {
        std::atomic<bool> cancelar{false};
        lote::OpcoesCarga opcoes;
        opcoes.cancelar = &cancelar;
        EXPECT_EQ(montarResultado({caminho}, opcoes).lote.arquivos, 300);
        cancelar = true;
        const ResultadoLote r = montarResultado({caminho}, opcoes);
        EXPECT_TRUE(r.lote.cancelado);
        EXPECT_EQ(r.lote.arquivos, 0) << caminho.toStdString();
        EXPECT_TRUE(r.lote.notas.empty());
    }
}

// The status bar counts the files not read as files, apart from the warnings (a repeated copy).
TEST(CargaTexto, ArquivosNaoLidosContadosComoArquivos)
{
    QTemporaryDir dir;
    const QByteArray nota = testsupport::readBytes(DoisItens);
    testsupport::gravarArquivo(dir.filePath(QStringLiteral("nota.xml")), nota);
    testsupport::gravarArquivo(dir.filePath(QStringLiteral("nota-copia.xml")), nota);
    testsupport::gravarArquivo(dir.filePath(QStringLiteral("leia-me.txt")), "notas de dezembro\n");
    testsupport::gravarArquivo(dir.filePath(QStringLiteral("cortado.xml")), nota.left(nota.size() / 2));
    testsupport::gravarArquivo(dir.filePath(QStringLiteral("outro.xml")), "<?xml version=\"1.0\"?>\n<clientes/>");
    const ResultadoLote r = montarResultado({dir.path()});
    const QString texto = textoDaCarga(r);
    EXPECT_TRUE(texto.startsWith(QStringLiteral("1 NF-e lidas, 2 itens, "))) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QStringLiteral("; 3 arquivos não lidos e 1 aviso (veja \"Não lidos\").")))
        << texto.toStdString();
}

// The signatures come into a batch already shown: each invoice's line changes where it is (the
// list keeps its current row), and their findings join the list of findings in their place.
TEST(CargaTexto, AssinaturasConferidasDepoisMudamAsLinhasNoLugar)
{
    QTemporaryDir dir;
    const auto cert = testsupport::certificado({.cn = QStringLiteral("EMPRESA TESTE:12345678000195")});
    const QByteArray boa = testsupport::comDigValDaAssinatura(testsupport::assinarNFe(gerarNFe(1), cert.get()));
    testsupport::gravarArquivo(dir.filePath(QStringLiteral("a-boa.xml")), boa);
    testsupport::gravarArquivo(dir.filePath(QStringLiteral("b-alterada.xml")),
                               gerador_nfe::variar(boa, 1).replace("<xProd>", "<xProd>X"));
    ResultadoLote r = montarResultado({dir.path()});
    ASSERT_EQ(r.notas->linhas(), 3);
    const int assinatura = colunaDe(*r.notas, "Assinatura");
    EXPECT_EQ(r.notas->texto(1, assinatura), QStringLiteral("conferindo…"));
    const int achadosAntes = r.tabelaAchados->linhas();
    r.notas->irPara(2);
    aplicarAssinaturas(r, lote::conferirAssinaturasDoLote(r.lote));
    EXPECT_EQ(r.notas->atual(), 2);
    EXPECT_EQ(r.notas->texto(1, assinatura), QStringLiteral("válida"));
    EXPECT_EQ(r.notas->texto(2, assinatura), QStringLiteral("inválida"));
    const int achados = colunaDe(*r.notas, "Achados");
    EXPECT_EQ(r.notas->texto(2, achados).toInt(), r.notas->texto(1, achados).toInt() + 1);
    ASSERT_EQ(r.tabelaAchados->linhas(), achadosAntes + 1);
    EXPECT_TRUE(textoDaCarga(r).contains(QStringLiteral("%1 achados").arg(achadosAntes + 1))) << textoDaCarga(r).toStdString();
    bool achou = false;
    for (const lote::LinhaAchado& a : r.tabelaAchados->dados())
        achou = achou || (a.regra == QLatin1String("Assinatura") && a.nota == 1 &&
                          a.mensagem == QStringLiteral("o conteúdo foi alterado depois da assinatura"));
    EXPECT_TRUE(achou);
}
