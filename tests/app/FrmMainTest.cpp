#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <deque>

#include "app/FrmMain.h"
#include "app/GradeDados.h"
#include "app/InteracaoUsuario.h"
#include "app/RotuloElidido.h"
#include "app/Traducoes.h"
#include "nfe/NFeComponent.h"
#include "support/Fixtures.h"
#include "JanelaTeste.h"

using namespace janelateste;


TEST_F(Janela, SemArgumentoFicaVaziaETudoCabeNaJanela)
{
    abrirCom({QStringLiteral("leitor-ean")});
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Leitor de EAN dos arquivos XML"));
    EXPECT_TRUE(ui.mensagens.isEmpty());
    EXPECT_FALSE(frm.btn_print()->isVisible());
    EXPECT_TRUE(frm.btn2()->isVisible());
    // Every control lies inside the window, whatever the screen gave it.
    for (QWidget* w : {static_cast<QWidget*>(frm.dbgResumo()), static_cast<QWidget*>(frm.dbgCfop()),
                       static_cast<QWidget*>(frm.btn2()), static_cast<QWidget*>(frm.dbgProd())}) {
        const QRect r(w->mapTo(&frm, QPoint(0, 0)), w->size());
        EXPECT_TRUE(frm.rect().contains(r)) << w->objectName().toStdString();
    }
    EXPECT_TRUE(frm.screen()->availableGeometry().contains(frm.geometry()));
    EXPECT_EQ(texto("lbl_total_nota"), QString());
    EXPECT_EQ(frm.dbgCfop()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("CFOP"));
    EXPECT_EQ(frm.dbgResumo()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Aliquota"));
}

TEST(JanelaTamanho, DesenhoOndeCabeSenaoATelaCentrada)
{
    struct Caso { QRect area; QMargins moldura; QRect esperado; };
    const Caso casos[] = {
        // The drawn size (1170 wide outside, 716 high inside), centred.
        {{0, 0, 1920, 1080}, {0, 0, 0, 0}, {375, 182, 1170, 716}},
        {{0, 0, 1366, 768}, {4, 30, 4, 4}, {102, 39, 1162, 716}},
        // A smaller screen: the window takes what it lacks, frame included.
        {{0, 0, 1024, 768}, {4, 30, 4, 4}, {4, 39, 1016, 716}},
        {{0, 0, 1024, 600}, {4, 30, 4, 4}, {4, 30, 1016, 566}},
        {{0, 0, 1024, 740}, {0, 0, 0, 0}, {0, 12, 1024, 716}},
        // A free area that does not start at the corner (a panel at the left or top).
        {{64, 27, 1302, 741}, {0, 0, 0, 0}, {130, 39, 1170, 716}},
    };
    for (const auto& k : casos)
        EXPECT_EQ(TfrmMain::geometriaInicial(k.area, k.moldura), k.esperado) << k.area.width() << "x" << k.area.height();
}

TEST_F(Janela, ArgumentoQueNaoEArquivo)
{
    abrirCom({QStringLiteral("leitor-ean"), QStringLiteral("/nao/existe.xml")});
    EXPECT_EQ(ui.mensagens, QStringList{QStringLiteral("Arquivo não encontrado!\r\nCaminho: /nao/existe.xml")});
    EXPECT_EQ(frm.cds_prod().linhas(), 0);
    EXPECT_FALSE(frm.btn_print()->isVisible());
}

TEST_F(Janela, ArgumentoComArquivoMostraANota)
{
    abrirCom({QStringLiteral("leitor-ean"), DoisItens});
    ASSERT_TRUE(ui.erros.isEmpty()) << ui.erros.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(frm.cds_prod().linhas(), 2);
    EXPECT_EQ(frm.cds_resumo().linhas(), 2);   // "18" and "F"
    EXPECT_EQ(frm.cds_cfop().linhas(), 2);
    EXPECT_TRUE(frm.btn_print()->isVisible());
    const QString chave = frm.NFeComponent1().NotasFiscais.GetItem(0).NFe.infNFe.ID.mid(3);
    EXPECT_EQ(chave.size(), 44);
    EXPECT_EQ(frm.edtChave()->text(), chave);
    EXPECT_EQ(texto("lbl_emitente"), QStringLiteral("Emitente de Teste Ltda"));
    EXPECT_EQ(texto("lbl_destinatario"), QStringLiteral("Destinatário de Teste"));
    EXPECT_EQ(texto("lbl_numero"), QStringLiteral("1234"));
    EXPECT_EQ(texto("lbl_dt"), QStringLiteral("02/03/2017"));
    EXPECT_EQ(texto("lbl_total_nota"), QStringLiteral("R$ 10,75"));
    EXPECT_EQ(texto("lbl_valor_icms"), QStringLiteral("R$ 1,85"));
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("janela-dois-itens.xml - Leitor de EAN dos arquivos XML"));
    EXPECT_EQ(frm.rotulo(QStringLiteral("lbl_emitente"))->toolTip(), QStringLiteral("Emitente de Teste Ltda"));
    // After an open the last item is current.
    EXPECT_EQ(frm.cds_prod().atual(), 1);
    EXPECT_EQ(frm.dbgProd()->currentIndex().row(), 1);
    EXPECT_EQ(frm.dbgProd()->model()->index(0, coluna("NCM")).data().toString(), QStringLiteral("01012100"));
    EXPECT_EQ(frm.dbgProd()->model()->index(0, coluna("Subtotal")).data().toString(), QStringLiteral("R$ 10,25"));
}

TEST_F(Janela, AbrirPeloDialogoECancelar)
{
    abrirCom({QStringLiteral("leitor-ean")});
    ui.escolhas = {std::nullopt, DoisItens, std::nullopt, QStringLiteral("/nao/existe.xml")};

    frm.btn2()->click();   // cancelled before any choice: nothing happens
    EXPECT_TRUE(ui.mensagens.isEmpty());
    EXPECT_FALSE(frm.btn_print()->isVisible());

    frm.btn2()->click();
    EXPECT_EQ(frm.caminhoEscolhido(), DoisItens);
    EXPECT_EQ(frm.cds_prod().linhas(), 2);
    EXPECT_TRUE(frm.btn_print()->isVisible());

    frm.cds_prod().irPara(0);
    frm.cds_prod().excluirAtual();
    frm.btn2()->click();   // cancelled after a choice: nothing is read again
    EXPECT_EQ(frm.cds_prod().linhas(), 1);
    EXPECT_TRUE(ui.mensagens.isEmpty());

    frm.btn2()->click();   // a chosen file that is gone
    EXPECT_EQ(ui.mensagens, QStringList{QStringLiteral("Arquivo não encontrado!")});
    EXPECT_EQ(frm.cds_prod().linhas(), 1);
    EXPECT_TRUE(ui.erros.isEmpty());
}

TEST_F(Janela, ChaveRecusaEdicaoDepoisDeMostrarUmaNota)
{
    abrirCom({QStringLiteral("leitor-ean")});
    teclar(frm.edtChave(), Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(frm.edtChave()->text(), QStringLiteral("a"));   // nothing recorded yet

    ui.escolhas = {DoisItens};
    frm.btn2()->click();
    const QString chave = frm.chaveRegistrada();
    ASSERT_EQ(chave.size(), 44);
    teclar(frm.edtChave(), Qt::Key_Backspace, Qt::NoModifier);
    teclar(frm.edtChave(), Qt::Key_7, Qt::NoModifier, QStringLiteral("7"));
    EXPECT_EQ(frm.edtChave()->text(), chave);
}

TEST_F(Janela, SomaDeUmaColunaDeDinheiroAoClicarNoTitulo)
{
    abrirCom({QStringLiteral("leitor-ean"), DoisItens});
    frm.resize(500, frm.height());
    QApplication::processEvents();
    frm.cds_prod().irPara(0);
    QScrollBar* barra = frm.dbgProd()->horizontalScrollBar();
    barra->setValue(barra->maximum() / 2);
    const int rolagem = barra->value();
    ASSERT_GT(rolagem, 0);
    emit frm.dbgProd()->horizontalHeader()->sectionClicked(coluna("Subtotal"));
    EXPECT_EQ(ui.mensagens, QStringList{QStringLiteral("Soma de Subtotal: 10,75")});
    // The sum moves neither the current row nor the view.
    EXPECT_EQ(frm.cds_prod().atual(), 0);
    EXPECT_EQ(barra->value(), rolagem);

    ui.mensagens.clear();
    for (const char* campo : {"Quantidade", "Descricao", "credicms"})
        emit frm.dbgProd()->horizontalHeader()->sectionClicked(coluna(campo));
    EXPECT_TRUE(ui.mensagens.isEmpty());

    emit frm.dbgProd()->horizontalHeader()->sectionClicked(coluna("Valor Icms"));
    EXPECT_EQ(ui.mensagens, QStringList{QStringLiteral("Soma de Valor Icms: 1,85")});
}

TEST_F(Janela, CtrlDeleteApagaORegistroDaGradeSemRecalcular)
{
    abrirCom({QStringLiteral("leitor-ean"), DoisItens});
    ui.respostaConfirmacao = false;
    teclar(frm.dbgProd(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ui.confirmacoes, QStringList{QStringLiteral("Excluir o registro?")});
    EXPECT_EQ(frm.cds_prod().linhas(), 2);

    ui.respostaConfirmacao = true;
    teclar(frm.dbgProd(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(frm.cds_prod().linhas(), 1);
    EXPECT_EQ(frm.dbgProd()->model()->rowCount(), 1);
    EXPECT_EQ(frm.cds_resumo().linhas(), 2);
    EXPECT_EQ(texto("lbl_total_nota"), QStringLiteral("R$ 10,75"));
    emit frm.dbgProd()->horizontalHeader()->sectionClicked(coluna("Subtotal"));
    EXPECT_EQ(ui.mensagens.last(), QStringLiteral("Soma de Subtotal: 10,25"));
}

TEST_F(Janela, ArquivoSemNFeDepoisDeUmaNotaBoa)
{
    abrirCom({QStringLiteral("leitor-ean"), DoisItens});
    ui.escolhas = {SemNFe};
    frm.btn2()->click();
    EXPECT_EQ(ui.erros, QStringList{QStringLiteral("O arquivo não contém uma NF-e.")});
    EXPECT_EQ(frm.cds_prod().linhas(), 0);
    EXPECT_EQ(frm.cds_resumo().linhas(), 0);
    EXPECT_EQ(frm.edtChave()->text(), QString());
    EXPECT_TRUE(frm.btn_print()->isVisible());

    frm.btn_print()->click();
    EXPECT_EQ(ui.erros.size(), 2);
    EXPECT_EQ(ui.erros.last(), QStringLiteral("O arquivo não contém uma NF-e."));
    EXPECT_TRUE(ui.abertos.isEmpty());
}

TEST_F(Janela, ImprimirGravaOPdfNaPrimeiraPastaQueAceitaEDizOnde)
{
    // A folder under a plain file cannot be made, even by the administrator: it stands for
    // the folder of a copy installed for the whole system.
    QTemporaryDir tmp;
    const QString arquivo = tmp.filePath(QStringLiteral("arquivo"));
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString documentos = tmp.filePath(QStringLiteral("Documentos"));
    frm.definirPastasDoPDF({arquivo + QStringLiteral("/programa"), documentos, tmp.path()});
    abrirCom({QStringLiteral("leitor-ean"), DoisItens});
    frm.btn_print()->click();
    ASSERT_TRUE(ui.erros.isEmpty()) << ui.erros.join(QLatin1Char('|')).toStdString();
    const QString esperado = documentos + QLatin1Char('/') + frm.chaveRegistrada() + QStringLiteral("-nfe.pdf");
    EXPECT_EQ(ui.abertos, QStringList{esperado});
    EXPECT_EQ(frm.barraStatus()->currentMessage(), QStringLiteral("DANFE gravado em ") + esperado);
    EXPECT_TRUE(testsupport::readBytes(esperado).startsWith("%PDF"));
    EXPECT_TRUE(ui.perguntas.isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);   // the busy cursor is gone

    // No viewer: the window says where the file is and offers its folder.
    ui.haVisualizador = false;
    frm.btn_print()->click();
    ASSERT_EQ(ui.perguntas.size(), 1);
    EXPECT_TRUE(ui.perguntas[0].contains(esperado));
    EXPECT_TRUE(ui.perguntas[0].contains(QStringLiteral("Nenhum programa para abrir PDF")));
    EXPECT_EQ(ui.pastasAbertas, QStringList{documentos});
    ui.respostaPergunta = false;
    frm.btn_print()->click();
    EXPECT_EQ(ui.pastasAbertas.size(), 1);

    // Nowhere to write: an error that names the folders tried, nothing opened.
    frm.definirPastasDoPDF({arquivo + QStringLiteral("/a")});
    ui.abertos.clear();
    frm.btn_print()->click();
    ASSERT_EQ(ui.erros.size(), 1);
    EXPECT_TRUE(ui.erros[0].contains(arquivo + QStringLiteral("/a"))) << ui.erros[0].toStdString();
    EXPECT_TRUE(ui.abertos.isEmpty());
}

TEST_F(Janela, ArquivoComVariasNotasDeixaEscolher)
{
    ui.notaEscolhida = 1;
    abrirCom({QStringLiteral("leitor-ean"), DuasNotas});
    ASSERT_TRUE(ui.erros.isEmpty()) << ui.erros.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(ui.listasDeNotas.size(), 1);
    EXPECT_EQ(ui.listasDeNotas[0].size(), 2);
    EXPECT_TRUE(ui.listasDeNotas[0][1].contains(QStringLiteral("NF-e 50"))) << ui.listasDeNotas[0][1].toStdString();
    EXPECT_EQ(frm.notaExibida(), 1);
    EXPECT_EQ(texto("lbl_numero"), QStringLiteral("50"));

    ui.notaEscolhida.reset();   // cancelled: the first one
    frm.recarregar();
    EXPECT_EQ(texto("lbl_numero"), QStringLiteral("2"));
}

TEST_F(Janela, TecladoTabPercorreOsControlesEAtalhos)
{
    abrirCom({QStringLiteral("leitor-ean"), DoisItens});
    frm.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
    frm.dbgProd()->setFocus();
    const QList<QWidget*> ordem = {frm.edtChave(), frm.mmo_obs(), frm.dbgResumo(), frm.dbgCfop(), frm.btn_print(),
                                   frm.btnPasta(), frm.btn2(), frm.dbgProd()};
    for (QWidget* esperado : ordem) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), esperado) << esperado->objectName().toStdString();
    }
    for (int i = ordem.size() - 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), ordem[i]) << ordem[i]->objectName().toStdString();
    }

    // The observation can be read and selected, not changed; Tab leaves it.
    EXPECT_TRUE(frm.mmo_obs()->isReadOnly());
    const QString obs = frm.mmo_obs()->toPlainText();
    frm.mmo_obs()->setFocus();
    QTest::keyClicks(frm.mmo_obs(), QStringLiteral("xyz"));
    EXPECT_EQ(frm.mmo_obs()->toPlainText(), obs);

    // Ctrl+O opens, F5 reads the same file again, Ctrl+P prints, Ctrl+Q closes.
    ui.escolhas = {DoisItens};
    QTest::keyClick(&frm, Qt::Key_O, Qt::ControlModifier);
    EXPECT_TRUE(ui.escolhas.empty());
    frm.cds_prod().irPara(0);
    frm.cds_prod().excluirAtual();
    QTest::keyClick(&frm, Qt::Key_F5);
    EXPECT_EQ(frm.cds_prod().linhas(), 2);
    QTemporaryDir pasta;
    frm.definirPastasDoPDF({pasta.path()});
    QTest::keyClick(&frm, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(ui.abertos.size(), 1);
    QTest::keyClick(&frm, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(frm.isVisible());
    EXPECT_TRUE(ui.erros.isEmpty()) << ui.erros.join(QLatin1Char('|')).toStdString();
    for (QToolButton* b : {frm.btn2(), frm.btn_print()})
        EXPECT_TRUE(b->toolTip().contains(QStringLiteral("Ctrl+"))) << b->toolTip().toStdString();
}

TEST_F(Janela, GradeMostraALinhaAtualDepoisDeAbrir)
{
    LEITOR_REQUIRE_SAMPLES();
    abrirCom({QStringLiteral("leitor-ean"),
              testsupport::samplePath(QStringLiteral("v400-proc-normal-88itens-icms00-40-icmsufdest.xml"))});
    ASSERT_TRUE(ui.erros.isEmpty()) << ui.erros.join(QLatin1Char('|')).toStdString();
    const QModelIndex atual = frm.dbgProd()->currentIndex();
    EXPECT_EQ(atual.row(), frm.cds_prod().linhas() - 1);
    EXPECT_TRUE(frm.dbgProd()->viewport()->rect().intersects(frm.dbgProd()->visualRect(atual)));
}

TEST(RotuloElidido, TextoLongoTerminaEmReticenciasComODicaCompleta)
{
    RotuloElidido r;
    const QString nome = QStringLiteral("COMERCIO DE PRODUTOS ALIMENTICIOS E BEBIDAS DO VALE DO RIO DOCE LTDA");
    r.definirTexto(nome);
    r.resize(120, 20);
    EXPECT_TRUE(r.textoVisivel().endsWith(QChar(0x2026))) << r.textoVisivel().toStdString();
    EXPECT_EQ(r.toolTip(), nome);
    EXPECT_EQ(r.text(), nome);
    EXPECT_EQ(r.minimumSizeHint().width(), 0);   // a layout may give it any width
    r.resize(2000, 20);
    EXPECT_EQ(r.textoVisivel(), nome);
}

TEST(Traducoes, DialogosEBotoesEmPortugues)
{
    ASSERT_TRUE(carregarTraducoes(*QCoreApplication::instance()));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("Abrir"));
}

// An invoice from an alphanumeric CNPJ: the key box and the printed PDF's name keep its letters.
TEST_F(Janela, ChaveComLetrasNaCaixaENoPdf)
{
    const QString chave = QStringLiteral("35261112ABC34501DE35550010000043211000043218");
    abrirCom({QStringLiteral("leitor-ean"), testsupport::fixturePath(QStringLiteral("nfe-cnpj-alfanumerico.xml"))});
    ASSERT_TRUE(ui.erros.isEmpty()) << ui.erros.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(frm.edtChave()->text(), chave);
    frm.btn_print()->click();
    ASSERT_EQ(ui.abertos.size(), 1);
    EXPECT_EQ(ui.abertos[0], QCoreApplication::applicationDirPath() + QLatin1Char('/') + chave + QStringLiteral("-nfe.pdf"));
    QFile::remove(ui.abertos[0]);
}

TEST_F(Janela, ResumosCabemNaSuaAreaComOTotalVisivel)
{
    abrirCom({QStringLiteral("leitor-ean"), DoisItens});
    struct Caso { int largura; bool duasLinhas; };
    for (const Caso k : {Caso{1162, false}, Caso{1016, true}}) {
        frm.resize(k.largura, 716);
        QApplication::processEvents();
        for (GradeDados* g : {frm.dbgResumo(), frm.dbgCfop()}) {
            int soma = 0;
            for (int c = 0; c < g->model()->columnCount(); ++c)
                soma += g->columnWidth(c);
            EXPECT_LE(soma, g->viewport()->width()) << k.largura << " " << g->objectName().toStdString();
            const QFontMetrics fm(g->horizontalHeader()->font());
            EXPECT_EQ(g->horizontalHeader()->height() >= 2 * fm.lineSpacing(), k.duasLinhas) << k.largura;
        }
    }
}

// A 2026 invoice shows its reform totals, its new item columns and the sums by IBS/CBS class;
// opening an older invoice afterwards takes all of them away again.
TEST_F(Janela, NotaDe2026MostraIBSCBSEIS)
{
    const QString reforma = testsupport::fixturePath(QStringLiteral("reforma-2026-normal.xml"));
    abrirCom({QStringLiteral("leitor-ean"), reforma});
    ASSERT_TRUE(ui.erros.isEmpty()) << ui.erros.join(QLatin1Char('|')).toStdString();
    const struct {
        const char* rotulo;
        const char* texto;
    } totais[] = {{"lbl_valor_ibs", "R$ 0,16"}, {"lbl_valor_cbs", "R$ 1,44"}, {"lbl_valor_is", "R$ 10,00"},
                  {"lbl_total_nftot", "R$ 261,60"}};
    for (const auto& t : totais) {
        EXPECT_EQ(texto(t.rotulo), QString::fromUtf8(t.texto)) << t.rotulo;
        EXPECT_TRUE(frm.rotulo(QString::fromLatin1(t.rotulo))->isVisible()) << t.rotulo;
    }
    EXPECT_TRUE(frm.rotulo(QStringLiteral("lbl36"))->isVisible());
    const int ibs = coluna("Valor IBS");
    ASSERT_GE(ibs, 0);
    EXPECT_EQ(frm.dbgProd()->model()->index(2, ibs).data().toString(), QString());   // CST 410: no values
    frm.dbgProdTitleClick(ibs);
    EXPECT_EQ(ui.mensagens.value(0), QStringLiteral("Soma de Valor IBS: 0,16"));
    EXPECT_EQ(frm.cds_ibscbs().linhas(), 3);
    EXPECT_TRUE(frm.dbgIBSCBS()->isVisible());

    const int colunasAntes = frm.cds_prod().colunas();
    frm.definirArgumentos({QStringLiteral("leitor-ean"), DoisItens});
    frm.FormShow();
    QApplication::processEvents();
    EXPECT_EQ(frm.cds_prod().colunas(), colunasAntes - 8);
    EXPECT_EQ(frm.dbgProd()->model()->columnCount(), colunasAntes - 8);
    for (const auto& t : totais)
        EXPECT_FALSE(frm.rotulo(QString::fromLatin1(t.rotulo))->isVisible()) << t.rotulo;
    EXPECT_FALSE(frm.rotulo(QStringLiteral("lbl36"))->isVisible());
    EXPECT_FALSE(frm.dbgIBSCBS()->isVisible());
    EXPECT_FALSE(frm.rotulo(QStringLiteral("lbl_finalidade"))->isVisible());

    // A debit note says so beside the title.
    frm.definirArgumentos({QStringLiteral("leitor-ean"), testsupport::fixturePath(QStringLiteral("reforma-2026-nota-debito.xml"))});
    frm.FormShow();
    QApplication::processEvents();
    EXPECT_EQ(texto("lbl_finalidade"), QStringLiteral("Nota de débito"));
    EXPECT_TRUE(frm.rotulo(QStringLiteral("lbl_finalidade"))->isVisible());
    EXPECT_FALSE(frm.rotulo(QStringLiteral("lbl_valor_is"))->isVisible());
}
