#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include <deque>

#include "app/FrmMain.h"
#include "app/GradeDados.h"
#include "app/InteracaoUsuario.h"
#include "nfe/NFeComponent.h"
#include "support/Fixtures.h"

namespace {

QApplication& aplicacao()
{
    static int argc = 1;
    static char nome[] = "test_app";
    static char* argv[] = {nome, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Records what the window would have shown or opened; answers the dialogs from a script.
class InteracaoDeTeste : public InteracaoUsuario {
public:
    QStringList mensagens, erros, confirmacoes, abertos;
    std::deque<std::optional<QString>> escolhas;
    bool respostaConfirmacao = true;

    void mensagem(QWidget*, const QString& texto) override { mensagens << texto; }
    void erro(QWidget*, const QString& texto) override { erros << texto; }
    bool confirmar(QWidget*, const QString& texto) override
    {
        confirmacoes << texto;
        return respostaConfirmacao;
    }
    std::optional<QString> escolherArquivo(QWidget*, const QString& filtro, const QString&) override
    {
        EXPECT_EQ(filtro, QStringLiteral("xml (*.xml)"));
        if (escolhas.empty())
            return std::nullopt;
        auto e = escolhas.front();
        escolhas.pop_front();
        return e;
    }
    void abrirComProgramaAssociado(const QString& caminho) override { abertos << caminho; }
};

const QString DoisItens = testsupport::fixturePath(QStringLiteral("janela-dois-itens.xml"));
const QString SemNFe = testsupport::fixturePath(QStringLiteral("janela-sem-nfe.xml"));

class Janela : public ::testing::Test {
protected:
    void abrirCom(const QStringList& argumentos)
    {
        frm.definirArgumentos(argumentos);
        frm.show();
        QApplication::processEvents();
    }
    QString texto(const char* rotulo) { return frm.rotulo(QString::fromLatin1(rotulo))->text(); }
    void teclar(QWidget* w, int tecla, Qt::KeyboardModifiers mod, const QString& t = {})
    {
        QKeyEvent ev(QEvent::KeyPress, tecla, mod, t);
        QApplication::sendEvent(w, &ev);
    }
    int coluna(const char* titulo)
    {
        for (int c = 0; c < frm.cds_prod().colunas(); ++c)
            if (frm.cds_prod().coluna(c).titulo == QLatin1String(titulo))
                return c;
        ADD_FAILURE() << "sem coluna " << titulo;
        return -1;
    }

    // Widgets need the application object before they are made.
    bool comAplicacao_ = (aplicacao(), true);
    InteracaoDeTeste ui;
    TfrmMain frm{&ui};
};

} // namespace

TEST_F(Janela, SemArgumentoFicaVaziaEComAsGradesCortadas)
{
    abrirCom({QStringLiteral("leitor-ean")});
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Leitor de EAN dos arquivos XML"));
    EXPECT_TRUE(ui.mensagens.isEmpty());
    EXPECT_FALSE(frm.btn_print()->isVisible());
    EXPECT_TRUE(frm.btn2()->isVisible());
    EXPECT_EQ(frm.frameGeometry().width(), 1170);
    EXPECT_EQ(frm.dbgResumo()->width(), 1145);
    EXPECT_GT(frm.dbgResumo()->geometry().right(), frm.width());   // clipped by the window
    EXPECT_EQ(frm.dbgProd()->width(), frm.width());
    EXPECT_EQ(texto("lbl_total_nota"), QString());
    EXPECT_EQ(frm.dbgCfop()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("CFOP"));
    EXPECT_EQ(frm.dbgResumo()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Aliquota"));
}

TEST_F(Janela, ArgumentoQueNaoEArquivo)
{
    abrirCom({QStringLiteral("leitor-ean"), QStringLiteral("/nao/existe.xml"), DoisItens});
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
    // The summaries leave the item table, and so the grid, on the last item.
    EXPECT_EQ(frm.cds_prod().atual(), 1);
    EXPECT_EQ(frm.dbgProd()->currentIndex().row(), 1);
    EXPECT_EQ(frm.dbgProd()->model()->index(0, coluna("NCM")).data().toString(), QStringLiteral("1012100"));
    EXPECT_EQ(frm.dbgProd()->model()->index(0, coluna("Subtotal")).data().toString(), QStringLiteral("R$ 10,25"));
}

TEST_F(Janela, AbrirPeloDialogoECancelar)
{
    abrirCom({QStringLiteral("leitor-ean")});
    ui.escolhas = {std::nullopt, DoisItens, std::nullopt};

    frm.btn2()->click();   // cancelled before any choice
    EXPECT_EQ(ui.mensagens, QStringList{QStringLiteral("Arquivo não encontrado!")});
    EXPECT_FALSE(frm.btn_print()->isVisible());

    frm.btn2()->click();
    EXPECT_EQ(frm.caminhoEscolhido(), DoisItens);
    EXPECT_EQ(frm.cds_prod().linhas(), 2);
    EXPECT_TRUE(frm.btn_print()->isVisible());

    frm.cds_prod().irPara(0);
    frm.cds_prod().excluirAtual();
    frm.btn2()->click();   // cancelled after a choice: the same file again
    EXPECT_EQ(ui.mensagens.size(), 1);
    EXPECT_EQ(frm.cds_prod().linhas(), 2);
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
    frm.cds_prod().irPara(0);
    emit frm.dbgProd()->horizontalHeader()->sectionClicked(coluna("Subtotal"));
    EXPECT_EQ(ui.mensagens, QStringList{QStringLiteral("10,75")});
    EXPECT_EQ(frm.cds_prod().atual(), 1);

    ui.mensagens.clear();
    for (const char* campo : {"Quantidade", "Descricao", "credicms"})
        emit frm.dbgProd()->horizontalHeader()->sectionClicked(coluna(campo));
    EXPECT_TRUE(ui.mensagens.isEmpty());

    emit frm.dbgProd()->horizontalHeader()->sectionClicked(coluna("Valor Icms"));
    EXPECT_EQ(ui.mensagens, QStringList{QStringLiteral("1,85")});
}

TEST_F(Janela, CtrlDeleteApagaORegistroDaGradeSemRecalcular)
{
    abrirCom({QStringLiteral("leitor-ean"), DoisItens});
    ui.respostaConfirmacao = false;
    teclar(frm.dbgProd(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(ui.confirmacoes, QStringList{QStringLiteral("Delete record?")});
    EXPECT_EQ(frm.cds_prod().linhas(), 2);

    ui.respostaConfirmacao = true;
    teclar(frm.dbgProd(), Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(frm.cds_prod().linhas(), 1);
    EXPECT_EQ(frm.dbgProd()->model()->rowCount(), 1);
    EXPECT_EQ(frm.cds_resumo().linhas(), 2);
    EXPECT_EQ(texto("lbl_total_nota"), QStringLiteral("R$ 10,75"));
    emit frm.dbgProd()->horizontalHeader()->sectionClicked(coluna("Subtotal"));
    EXPECT_EQ(ui.mensagens.last(), QStringLiteral("10,25"));
}

TEST_F(Janela, ArquivoSemNFeDepoisDeUmaNotaBoa)
{
    abrirCom({QStringLiteral("leitor-ean"), DoisItens});
    ui.escolhas = {SemNFe};
    frm.btn2()->click();
    EXPECT_EQ(ui.erros, QStringList{QStringLiteral("Argument out of range.")});
    EXPECT_EQ(frm.cds_prod().linhas(), 0);
    EXPECT_EQ(frm.cds_resumo().linhas(), 0);
    EXPECT_EQ(frm.edtChave()->text(), QString());
    EXPECT_TRUE(frm.btn_print()->isVisible());

    frm.btn_print()->click();
    EXPECT_EQ(ui.erros.size(), 2);
    EXPECT_EQ(ui.erros.last(), QStringLiteral("Argument out of range."));
    EXPECT_TRUE(ui.abertos.isEmpty());
}

TEST_F(Janela, ImprimirGravaOPdfEPedeParaAbrir)
{
    abrirCom({QStringLiteral("leitor-ean"), DoisItens});
    frm.btn_print()->click();
    ASSERT_TRUE(ui.erros.isEmpty()) << ui.erros.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(ui.abertos.size(), 1);
    const QString esperado = QCoreApplication::applicationDirPath() + QLatin1Char('/') + frm.chaveRegistrada()
                             + QStringLiteral("-nfe.pdf");
    EXPECT_EQ(ui.abertos[0], esperado);
    QFile pdf(esperado);
    ASSERT_TRUE(pdf.exists());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    pdf.close();
    pdf.remove();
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
