#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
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
#include <optional>

#include "app/FrmMain.h"
#include "app/ConfiguracoesJanela.h"
#include "app/GradeDados.h"
#include "app/InteracaoUsuario.h"
#include "app/ModeloTabela.h"
#include "app/PainelRodape.h"
#include "app/RotuloElidido.h"
#include "app/Traducoes.h"
#include "lote/CargaLote.h"
#include "lote/VisaoLote.h"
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

// A file that holds no invoice to show changes nothing on screen (items, summaries, key, title,
// what Ctrl+P prints) and says why in the words the batch's "Não lidos" uses.
TEST_F(Janela, AberturaQueFalhaNaoMudaANotaEDizOMotivoDoLote)
{
    QTemporaryDir dir;
    const QByteArray nota = testsupport::readBytes(DoisItens);
    struct Caso {
        const char* nome;
        QByteArray bytes;
    };
    const Caso casos[] = {
        {"sem-nfe.xml", testsupport::readBytes(SemNFe)},
        {"texto.xml", "notas de dezembro\n"},
        {"cortado.xml", nota.left(nota.size() / 2)},
        {"evento.xml", "<?xml version=\"1.0\"?><procEventoNFe versao=\"1.00\"><evento/></procEventoNFe>"},
        {"grande.xml", {}},
    };
    abrirCom({QStringLiteral("leitor-ean"), DoisItens});
    const QString titulo = frm.windowTitle(), chave = frm.chaveRegistrada();
    const int resumo = frm.cds_resumo().linhas();
    ASSERT_GT(resumo, 0);
    for (const Caso& k : casos) {
        const QString caminho = dir.filePath(QString::fromLatin1(k.nome));
        testsupport::gravarArquivo(caminho, k.bytes);
        if (k.bytes.isEmpty()) {
            // Past the loader's size limit, without writing its bytes.
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.resize(20 * 1024 * 1024));
        }
        const lote::Lote sozinho = lote::carregarLote({caminho});
        ASSERT_TRUE(sozinho.notas.empty()) << k.nome;
        const QString motivo = !sozinho.ignorados.empty() ? sozinho.ignorados[0].motivo : sozinho.falhas.at(0).motivo;
        ui.mensagens.clear();
        ui.escolhas = {caminho};
        frm.btn2()->click();
        ASSERT_EQ(ui.mensagens.size(), 1) << k.nome;
        EXPECT_EQ(ui.mensagens[0], QStringLiteral("%1 não foi aberto: %2").arg(caminho, motivo)) << k.nome;
        EXPECT_FALSE(motivo.contains(QStringLiteral("Argument out of range"))) << k.nome;
        EXPECT_TRUE(ui.erros.isEmpty()) << k.nome << ui.erros.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(frm.cds_prod().linhas(), 2) << k.nome;
        EXPECT_EQ(frm.cds_resumo().linhas(), resumo) << k.nome;
        EXPECT_EQ(frm.edtChave()->text(), chave) << k.nome;
        EXPECT_EQ(frm.windowTitle(), titulo) << k.nome;
    }

    // Printing prints the invoice still shown.
    QTemporaryDir pdf;
    frm.definirPastasDoPDF({pdf.path()});
    frm.btn_print()->click();
    EXPECT_TRUE(ui.erros.isEmpty()) << ui.erros.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ui.abertos, QStringList{pdf.path() + QLatin1Char('/') + chave + QStringLiteral("-nfe.pdf")});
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

    // No viewer: the window says where the file is (in a text that can be copied) and offers
    // its folder.
    ui.haVisualizador = false;
    frm.btn_print()->click();
    ASSERT_EQ(ui.avisosGravados.size(), 1);
    EXPECT_TRUE(ui.avisosGravados[0].contains(esperado));
    EXPECT_TRUE(ui.avisosGravados[0].contains(QStringLiteral("Nenhum programa para abrir PDF")));
    EXPECT_EQ(ui.pastaOferecida, QList<bool>{true});
    EXPECT_EQ(ui.pastasAbertas, QStringList{documentos});
    ui.verPasta = false;
    frm.btn_print()->click();
    EXPECT_EQ(ui.pastasAbertas.size(), 1);
    // Nothing to show a folder with: the path alone, no button, no error.
    ui.haMostradorDePastas = false;
    frm.btn_print()->click();
    EXPECT_EQ(ui.pastaOferecida.last(), false);
    EXPECT_TRUE(ui.avisosGravados.last().contains(esperado));
    // A folder that will not show: the path again, never a failure.
    ui.haMostradorDePastas = true;
    ui.verPasta = true;
    ui.pastaAbre = false;
    ui.mensagens.clear();
    frm.btn_print()->click();
    ASSERT_EQ(ui.mensagens.size(), 1);
    EXPECT_TRUE(ui.mensagens[0].contains(esperado)) << ui.mensagens[0].toStdString();
    EXPECT_TRUE(ui.erros.isEmpty());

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
    // At the size the window was drawn for, the summaries stand beside the invoice's data.
    frm.resize(1170, 716);
    QApplication::processEvents();
    frm.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
    frm.dbgProd()->setFocus();
    // The filter and export bar comes before the items, for one invoice as for a batch.
    const QList<QWidget*> ordem = {frm.edtChave(), frm.mmo_obs(), frm.dbgResumo(), frm.dbgCfop(), frm.btn_print(),
                                   frm.btnRecentes(), frm.btnPasta(), frm.btn2(), frm.edtFiltro(),
                                   frm.findChild<QWidget*>(QStringLiteral("btnExportar")), frm.dbgProd()};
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
    abrirCom({QStringLiteral("leitor-ean")});
    // Wide, as at 1024 x 768, and narrower than any screen the program is meant for: the titles
    // stay whole, on two lines when one is too little; a 2026 invoice's wider summaries too.
    const QString reforma = testsupport::fixturePath(QStringLiteral("reforma-2026-normal.xml"));
    struct Caso { QString arquivo; int largura; std::optional<bool> duasLinhas; };
    // Where the summaries do not fit beside the invoice's data they take the panel's whole width.
    for (const Caso& k : {Caso{DoisItens, 1162, false}, Caso{DoisItens, 1016, std::nullopt}, Caso{DoisItens, 780, std::nullopt},
                          Caso{reforma, 1016, true}, Caso{reforma, 780, true}}) {
        frm.abrirCaminhos({k.arquivo});
        frm.resize(k.largura, 716);
        QApplication::processEvents();
        for (GradeDados* g : {frm.dbgResumo(), frm.dbgCfop()}) {
            frm.pnl2()->irParaResumo(g);
            QApplication::processEvents();
            int soma = 0;
            for (int c = 0; c < g->model()->columnCount(); ++c)
                soma += g->columnWidth(c);
            EXPECT_LE(soma, g->viewport()->width()) << k.largura << " " << g->objectName().toStdString();
            const QFontMetrics fm(g->horizontalHeader()->font());
            // The lines the titles were given, and what each title needs on that many.
            const int linhas = std::max(1, (g->horizontalHeader()->height() - 6) / fm.lineSpacing());
            if (k.duasLinhas)
                EXPECT_EQ(linhas >= 2, *k.duasLinhas) << k.largura;
            for (int c = 0; c < g->model()->columnCount(); ++c) {
                const QString titulo = g->model()->headerData(c, Qt::Horizontal).toString();
                const QStringList palavras = titulo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                auto parte = [&](int de, int ate) { return fm.horizontalAdvance(palavras.mid(de, ate - de).join(QLatin1Char(' '))); };
                const int n = static_cast<int>(palavras.size());
                int precisa = fm.horizontalAdvance(titulo);
                for (int i = 1; i < n && linhas >= 2; ++i) {
                    precisa = std::min(precisa, std::max(parte(0, i), parte(i, n)));
                    for (int j = i + 1; j < n && linhas >= 3; ++j)
                        precisa = std::min(precisa, std::max({parte(0, i), parte(i, j), parte(j, n)}));
                }
                EXPECT_GE(g->columnWidth(c), precisa) << k.largura << " " << titulo.toStdString();
            }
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
    frm.pnl2()->irParaResumo(frm.dbgIBSCBS());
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
    frm.pnl2()->irParaResumo(frm.dbgIBSCBS());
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

// Every column orders by its kind, through the model's sort role: rates and numbers as numbers,
// dates as dates, money as money, codes as text.
TEST(GradeOrdem, CadaColunaPeloSeuTipo)
{
    auto ordem = [](GradeDados& g, int coluna) {
        g.ordenar(coluna);
        QStringList r;
        for (int l = 0; l < g.linhasVisiveis(); ++l)
            r << g.model()->index(l, coluna).data().toString();
        return r;
    };
    std::unique_ptr<TabelaResumo> resumo = criarCdsResumo();
    std::vector<LinhaResumo> linhas;
    const struct {
        const char* chave;
        qint64 total;
    } valores[] = {{"12", 100}, {"4,5", 9}, {"F", 1000}, {"7", 20}, {"18", 3}};
    for (const auto& v : valores) {
        LinhaResumo l;
        l.chave = QString::fromLatin1(v.chave);
        l.totalprod = Currency::fromInt(v.total);
        linhas.push_back(l);
    }
    resumo->definir(std::move(linhas));
    GradeDados gradeResumo;
    ModeloTabela modeloResumo(*resumo);
    gradeResumo.definirModelo(&modeloResumo);
    EXPECT_EQ(ordem(gradeResumo, 0), (QStringList{QStringLiteral("4,5"), QStringLiteral("7"), QStringLiteral("12"),
                                                 QStringLiteral("18"), QStringLiteral("F")}));
    EXPECT_EQ(ordem(gradeResumo, 1), (QStringList{QStringLiteral("R$ 3,00"), QStringLiteral("R$ 9,00"), QStringLiteral("R$ 20,00"),
                                                 QStringLiteral("R$ 100,00"), QStringLiteral("R$ 1.000,00")}));

    std::unique_ptr<lote::TabelaNotas> notas = lote::tabelaDeNotas({}, {}, {});
    std::vector<lote::LinhaNota> ln;
    const struct {
        const char *numero, *serie, *emissao;
    } ns[] = {{"999999999", "10", "01/01/2020"}, {"992346", "2", "01/10/2014"}, {"97388", "1", "02/03/2017"}};
    for (const auto& n : ns) {
        lote::LinhaNota l;
        l.numero = QString::fromLatin1(n.numero);
        l.serie = QString::fromLatin1(n.serie);
        l.emissao = QString::fromLatin1(n.emissao);
        ln.push_back(l);
    }
    notas->definir(std::move(ln));
    GradeDados gradeNotas;
    ModeloTabela modeloNotas(*notas);
    gradeNotas.definirModelo(&modeloNotas);
    EXPECT_EQ(ordem(gradeNotas, 0), (QStringList{QStringLiteral("97388"), QStringLiteral("992346"), QStringLiteral("999999999")}));
    EXPECT_EQ(ordem(gradeNotas, 1), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("10")}));
    EXPECT_EQ(ordem(gradeNotas, 2),
              (QStringList{QStringLiteral("01/10/2014"), QStringLiteral("02/03/2017"), QStringLiteral("01/01/2020")}));
}

// A screen reader can tell every grid, box and button apart; the filter works on one invoice.
TEST_F(Janela, NomesAcessiveisEFiltroNumaNotaSo)
{
    abrirCom({QStringLiteral("leitor-ean"), DoisItens});
    QStringList grades;
    for (QWidget* w : frm.findChildren<QWidget*>()) {
        const bool controle = qobject_cast<GradeDados*>(w) || qobject_cast<QGroupBox*>(w) || qobject_cast<QAbstractButton*>(w)
                              || qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QComboBox*>(w);
        // The toolkit's own parts (a tab bar's scroll arrows) are not the window's controls.
        if (!controle || w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))
            || qobject_cast<QTabBar*>(w->parentWidget()))
            continue;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        EXPECT_FALSE(w->accessibleDescription().isEmpty()) << w->objectName().toStdString();
        if (qobject_cast<GradeDados*>(w))
            grades << w->accessibleName();
    }
    EXPECT_EQ(grades.size(), 8);
    grades.removeDuplicates();
    EXPECT_EQ(grades.size(), 8);
    EXPECT_NE(frm.edtChave()->accessibleName(), frm.mmo_obs()->accessibleName());

    // One invoice filters too, without minding accents or case.
    ASSERT_TRUE(frm.edtFiltro()->isVisible());
    frm.edtFiltro()->setText(QStringLiteral("PRODUTÓ DOIS"));
    EXPECT_EQ(frm.dbgProd()->linhasVisiveis(), 1);
    frm.edtFiltro()->clear();
    EXPECT_EQ(frm.dbgProd()->linhasVisiveis(), 2);
}

// What one window remembers the next finds: its size, its panels, its columns' widths and order,
// the files opened last (ten at most, the latest first).
TEST(JanelaLembra, TamanhoPaineisColunasERecentesDeUmaJanelaParaAOutra)
{
    esquecerConfiguracoes();
    QList<int> paineis;
    {
        InteracaoDeTeste ui;
        TfrmMain a(&ui);
        a.definirArgumentos({QStringLiteral("leitor-ean"), DoisItens});
        a.show();
        QApplication::processEvents();
        ASSERT_EQ(a.cds_prod().linhas(), 2);
        a.resize(900, 700);
        QApplication::processEvents();
        a.divisor()->setSizes({0, 280, 380});
        paineis = a.divisor()->sizes();
        a.dbgProd()->setColumnWidth(2, 333);
        a.dbgProd()->horizontalHeader()->moveSection(0, 3);
        a.close();
    }
    InteracaoDeTeste ui;
    TfrmMain b(&ui);
    b.definirArgumentos({QStringLiteral("leitor-ean")});
    b.show();
    QApplication::processEvents();
    EXPECT_EQ(b.size(), QSize(900, 700));
    EXPECT_EQ(b.divisor()->sizes(), paineis);
    EXPECT_EQ(b.dbgProd()->columnWidth(2), 333);
    EXPECT_EQ(b.dbgProd()->horizontalHeader()->visualIndex(0), 3);
    emit b.menuRecentes()->aboutToShow();
    ASSERT_FALSE(b.menuRecentes()->actions().isEmpty());
    QAction* primeiro = b.menuRecentes()->actions().constFirst();
    EXPECT_TRUE(primeiro->text().contains(QFileInfo(DoisItens).fileName())) << primeiro->text().toStdString();
    primeiro->trigger();
    EXPECT_EQ(b.cds_prod().linhas(), 2);
    EXPECT_TRUE(ui.mensagens.isEmpty());

    for (int i = 0; i < 12; ++i)
        configuracoes::lembrarRecente(QStringLiteral("/tmp/nota%1.xml").arg(i));
    const QStringList recentes = configuracoes::recentes();
    ASSERT_EQ(recentes.size(), 10);
    EXPECT_EQ(recentes.first(), QStringLiteral("/tmp/nota11.xml"));
    // One no longer there says so and leaves the list.
    b.abrirRecente(recentes.first());
    EXPECT_EQ(ui.mensagens.size(), 1);
    EXPECT_FALSE(configuracoes::recentes().contains(recentes.first()));
    esquecerConfiguracoes();
}

// Each summary shows all its rows when the panel has room; a taller window gives the bottom
// panel room too, not only the item grid.
TEST_F(Janela, CadaResumoMostraTodasAsLinhasQuandoHaEspaco)
{
    abrirCom({QStringLiteral("leitor-ean"), testsupport::fixturePath(QStringLiteral("reforma-2026-normal.xml"))});
    frm.resize(790, 560);
    QApplication::processEvents();
    const int rodape = frm.pnl2()->height();
    frm.resize(790, 790);
    QApplication::processEvents();
    EXPECT_GT(frm.pnl2()->height(), rodape);
    for (const int altura : {560, 790}) {
        frm.resize(790, altura);
        QApplication::processEvents();
        frm.divisor()->setSizes({0, 120, frm.divisor()->height() - 120});
        QApplication::processEvents();
        for (GradeDados* g : {frm.dbgResumo(), frm.dbgCfop(), frm.dbgIBSCBS()}) {
            // In tabs, each summary is seen in its own.
            frm.pnl2()->irParaResumo(g);
            QApplication::processEvents();
            ASSERT_TRUE(g->isVisible()) << altura << " " << g->objectName().toStdString();
            const int ultima = g->model()->rowCount() - 1;
            ASSERT_GE(ultima, 0);
            EXPECT_TRUE(g->viewport()->rect().contains(g->visualRect(g->model()->index(ultima, 0))))
                << altura << " " << g->objectName().toStdString();
        }
    }
}

// Where the summaries do not all fit one above the other they go into tabs beside the invoice's
// data; where their columns do not fit beside it, the data becomes a tab too. In each way every
// summary, brought in view, shows all its rows and all its columns.
TEST_F(Janela, ResumosEmAbasQuandoNaoCabemUmSobreOOutro)
{
    const QString reforma = testsupport::fixturePath(QStringLiteral("reforma-2026-normal.xml"));
    abrirCom({QStringLiteral("leitor-ean")});
    using A = PainelRodape::Arranjo;
    // A month's sums by rate hold many rows: `aliquotas` of them in place of the invoice's own.
    // 1016: a 1024-pixel screen less a window's frame, where one 2026 invoice's summaries still
    // fit beside its data.
    const struct {
        int largura, aliquotas;
        A arranjo;
    } casos[] = {{1170, 0, A::Empilhados}, {1170, 12, A::Abas}, {790, 0, A::AbasLargas}, {790, 12, A::AbasLargas},
                 {1016, 0, A::Empilhados}, {1170, 0, A::Empilhados}};
    for (const auto& k : casos) {
        frm.abrirCaminhos({reforma});
        frm.resize(k.largura, 716);
        QApplication::processEvents();
        frm.divisor()->setSizes({0, frm.divisor()->height() - 400, 400});
        if (k.aliquotas > 0) {
            std::vector<LinhaResumo> linhas(static_cast<std::size_t>(k.aliquotas));
            for (std::size_t i = 0; i < linhas.size(); ++i) {
                linhas[i].chave = QString::number(i + 1);
                linhas[i].totalprod = Currency::fromInt(123456);
                linhas[i].total = Currency::fromInt(123456);
            }
            frm.cds_resumo().definir(std::move(linhas));
            frm.pnl2()->pedirAjuste();
        }
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(frm.pnl2()->arranjo(), k.arranjo) << k.largura << " " << k.aliquotas;
        EXPECT_EQ(frm.pnl2()->abas()->indexOf(frm.grp1()) >= 0, k.arranjo == A::AbasLargas) << k.largura;
        for (GradeDados* g : {frm.dbgResumo(), frm.dbgCfop(), frm.dbgIBSCBS()}) {
            frm.pnl2()->irParaResumo(g);
            QApplication::processEvents();
            ASSERT_TRUE(g->isVisible()) << k.largura << " " << g->objectName().toStdString();
            const QModelIndex ultima = g->model()->index(g->model()->rowCount() - 1, g->model()->columnCount() - 1);
            EXPECT_TRUE(g->viewport()->rect().contains(g->visualRect(ultima)))
                << k.largura << " " << k.aliquotas << " " << g->objectName().toStdString();
            EXPECT_FALSE(g->horizontalScrollBar()->isVisible()) << k.largura << " " << g->objectName().toStdString();
        }
    }
}

// A total too long for the invoice box (a month's sums in the trillions) widens it, never cut;
// an ordinary invoice has the box at its drawn width again.
TEST_F(Janela, TotalLongoAlargaACaixaSemCortar)
{
    QTemporaryDir dir;
    const QString grande = dir.filePath(QStringLiteral("grande.xml"));
    QByteArray xml = testsupport::readBytes(DoisItens);
    for (const char* campo : {"vBC", "vICMS", "vProd", "vNF"})
        xml.replace(QByteArray("<") + campo + ">", QByteArray("<") + campo + ">1000000000");
    testsupport::gravarArquivo(grande, xml);
    abrirCom({QStringLiteral("leitor-ean"), DoisItens});
    const int desenhada = frm.grp1()->width();
    frm.abrirCaminhos({grande});
    QApplication::processEvents();
    const QLabel* total = frm.rotulo(QStringLiteral("lbl_total_nota"));
    EXPECT_EQ(total->text(), QStringLiteral("R$ 100.000.000.010,75"));
    for (const char* valor : {"lbl_bc_icms", "lbl_valor_icms", "lbl_total_prod"})
        EXPECT_GE(frm.rotulo(QString::fromLatin1(valor))->width(), frm.rotulo(QString::fromLatin1(valor))->sizeHint().width()) << valor;
    EXPECT_GE(total->width(), total->sizeHint().width());
    EXPECT_GT(frm.grp1()->width(), desenhada);
    frm.abrirCaminhos({DoisItens});
    QApplication::processEvents();
    EXPECT_EQ(frm.grp1()->width(), desenhada);
}

// A summary fitted to its room narrows its columns down to their values, never past them: an
// amount wider than its column was drawn for widens it, and the grid scrolls instead.
TEST(GradeAjustada, ValorNuncaCortado)
{
    std::unique_ptr<TabelaResumo> resumo = criarCdsResumo();
    std::vector<LinhaResumo> linhas(2);
    linhas[0].chave = QStringLiteral("18");
    linhas[0].frete = Currency::fromInt(1);
    linhas[1].chave = QStringLiteral("0");
    linhas[1].frete = Currency::fromInt(1000000000005LL);
    resumo->definir(std::move(linhas));
    ModeloTabela modelo(*resumo);
    for (const int largura : {300, 2000}) {
        GradeDados g;
        g.definirModelo(&modelo);
        g.definirAjusteAoEspaco(true);
        g.resize(largura, 200);
        g.show();
        QApplication::processEvents();
        const QFontMetrics fm(g.font());
        for (int l = 0; l < g.model()->rowCount(); ++l)
            for (int c = 0; c < g.model()->columnCount(); ++c)
                EXPECT_GT(g.columnWidth(c), fm.horizontalAdvance(g.model()->index(l, c).data().toString()))
                    << largura << " " << g.model()->index(l, c).data().toString().toStdString();
    }
}
