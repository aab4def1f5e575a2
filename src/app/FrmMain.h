#pragma once

#include <QMargins>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

#include "dados/DadosDaNota.h"
#include "dados/TabelasJanela.h"

class AssinaturasEmSegundoPlano;
class CargaEmSegundoPlano;
class ExportacaoJanela;
class GradeDados;
class ImpressaoJanela;
class InteracaoUsuario;
class PainelLote;
class PainelRodape;
class QPushButton;
class QSplitter;
class QStackedWidget;
struct ResultadoLote;
namespace lote {
struct NotaLote;
}
class ModeloTabela;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QStatusBar;
class QToolButton;
class TNFe;
class TNFeComponent;
class DANFEJanela;

// The program's only window: opens one NF-e file and shows its items, header, totals and
// the sums by ICMS rate and by CFOP (and by IBS/CBS classification when the invoice carries
// those taxes), and prints its DANFE to a PDF. Several files, a folder or a ZIP archive open as
// a batch: loaded in the background, listed above the item grid with "Todas as notas" first,
// each invoice shown as a file of its own would be.
class TfrmMain : public QWidget {
    Q_OBJECT
public:
    // Without an interaction object the window uses the real message boxes, dialog and viewer.
    explicit TfrmMain(InteracaoUsuario* interacao = nullptr, QWidget* pai = nullptr);
    ~TfrmMain() override;

    // The command line the window reads when it is shown (the program's own by default).
    void definirArgumentos(const QStringList& argumentos) { argumentos_ = argumentos; }
    // The folders the DANFE may go to, in order of preference (see pastasDoPDF).
    void definirPastasDoPDF(const QStringList& pastas);

    // The window's client rectangle on a screen whose free area is `area`, for a window frame
    // of `moldura`: the design size where it fits, never more than the area, centred in it.
    static QRect geometriaInicial(const QRect& area, const QMargins& moldura);
    // For a batch: nine tenths of the area each way, never less than the design size.
    static QRect geometriaDoLote(const QRect& area, const QMargins& moldura);

    // Commands and events, each run to its end; an error it raises goes to the error box.
    void FormShow();
    void btn2Click();
    void btn_printClick();
    void recarregar();
    void dbgProdTitleClick(int coluna);
    void edtChaveChange();
    void dlgOpen_xmlCanClose(const QString& nomeArquivo);

    void Limpar();

    // Opens what the user named: one XML file as ever, anything else (several files, folders,
    // ZIP archives) as a batch loaded in the background.
    void abrirCaminhos(const QStringList& caminhos);
    void abrirPasta();
    void cancelarCarga();
    bool carregando() const;
    // Whether the signatures of the batch on screen are still being checked.
    bool conferindoAssinaturas() const;
    // Shows an invoice of the open batch (-1: "Todas as notas").
    void mostrarNota(int nota);
    // Shows an invoice of the batch with one of its items current (0: none).
    void irParaAchado(int nota, int item);
    void filtrarItens(const QString& texto);
    // The grid shown (one invoice's, or every invoice's), as CSV or a workbook.
    void exportarCsv();
    void exportarPlanilha(bool tudo);
    // Every DANFE of the batch into a folder; returns the files written.
    QStringList imprimirTodas(const QString& pasta);

    // What tests and the screenshot look at.
    TNFeComponent& NFeComponent1() { return *NFeComponent1_; }
    TabelaItens& cds_prod() { return *cds_prod_; }
    TabelaResumo& cds_resumo() { return *cds_resumo_; }
    TabelaResumo& cds_cfop() { return *cds_cfop_; }
    TabelaResumoIBSCBS& cds_ibscbs() { return *cds_ibscbs_; }
    GradeDados* dbgProd() const { return dbgProd_; }
    GradeDados* dbgResumo() const { return dbgResumo_; }
    GradeDados* dbgCfop() const { return dbgCfop_; }
    GradeDados* dbgIBSCBS() const { return dbgIBSCBS_; }
    QToolButton* btn_print() const { return btn_print_; }
    QToolButton* btn2() const { return btn2_; }
    QLineEdit* edtChave() const { return edtChave_; }
    QPlainTextEdit* mmo_obs() const { return mmo_obs_; }
    QStatusBar* barraStatus() const { return barraStatus_; }
    QLabel* rotulo(const QString& nome) const;
    QString chaveRegistrada() const { return chaveRegistrada_; }
    QString caminhoEscolhido() const { return caminhoEscolhido_; }
    // The document shown, among those of the open file.
    int notaExibida() const { return notaExibida_; }
    // The open batch (null when one file is open) and the invoice of it shown (-1: all).
    const ResultadoLote* lote() const { return lote_.get(); }
    int notaDoLote() const { return notaLote_; }
    PainelLote* painelLote() const { return painelLote_; }
    GradeDados* dbgTodas() const { return dbgTodas_; }
    // The item grid in view: one invoice's or every invoice's.
    GradeDados* gradeDeItens() const;
    QLineEdit* edtFiltro() const { return edtFiltro_; }
    QToolButton* btnPasta() const { return btnPasta_; }
    QToolButton* btnRecentes() const { return btnRecentes_; }
    QMenu* menuRecentes() const { return menuRecentes_; }
    // The panels: the batch's lists, the item grid and the bottom panel one above the other;
    // the summaries of the bottom panel one above the other, or in tabs (see PainelRodape).
    QSplitter* divisor() const { return divisor_; }
    QSplitter* divisorResumos() const;
    PainelRodape* pnl2() const { return pnl2_; }
    QGroupBox* grp1() const { return grp1_; }
    // Opens a recent file or folder (as the "Recentes" menu does).
    void abrirRecente(const QString& caminho);
    // Writes what the window remembers (size, panels, columns); done when it closes.
    void lembrarEstado();
    QPushButton* btnCancelar() const { return btnCancelar_; }
    QProgressBar* progresso() const { return progresso_; }
    CargaEmSegundoPlano* carga() const { return carga_; }

protected:
    void showEvent(QShowEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void dragEnterEvent(QDragEnterEvent* evento) override;
    void dropEvent(QDropEvent* evento) override;

private:
    // The invoice of the batch on screen (notaLote_), with its model.
    const lote::NotaLote& notaDoLoteExibida();
    // Runs a handler; an error it raises goes to the error box.
    void protegido(const std::function<void()>& tratador);
    // The screen's construction (MontagemTela.cpp): controls, layout, tab order, connections.
    void montarTela();
    void montarAtalhos();
    void carregarEExibir(const QString& caminho);
    int escolherNota();
    void exibir(DadosDaNota& dados);
    void exibirCabecalho(const TextosCabecalho& textos);
    void exibirTotaisReforma(const TextosCabecalho& textos);
    // The invoice box keeps its drawn width, and grows only as much as a total too long for it
    // needs (a month's sums in the trillions): a total is never cut.
    void ajustarLarguraDosDados();
    void exibirResumoIBSCBS();
    // "Todas as notas" in the invoice box: counts, totals summed, what was left out.
    void exibirCabecalhoDoLote();
    void definirLegendas(bool lote);
    void restaurarEstado();
    void montarRecentes();
    // A file read apart from what is shown: the component holding its documents, or nothing
    // when it holds none to show (the reason already said).
    std::unique_ptr<TNFeComponent> lerArquivo(const QString& caminho);
    void excluirRegistro(GradeDados* grade);
    static QRect centrada(const QRect& area, const QMargins& moldura, const QSize& cliente);
    void iniciarLote(const QStringList& caminhos);
    void cargaTerminou(bool cancelada);
    // Checks the signatures of the batch on screen when they were not yet; they then go into its
    // lists (assinaturasConferidas).
    void conferirAssinaturasDoLote();
    void assinaturasConferidas();
    // An export of the batch waits for its signatures, which it writes: false when the batch
    // is left without them, said by textoDasAssinaturasNaoConferidas.
    bool esperarAssinaturas();
    QString textoDasAssinaturasNaoConferidas() const;
    void sairDoLote();
    void marcarGtins(ModeloTabela* modelo);

    InteracaoUsuario* interacao_;
    std::unique_ptr<InteracaoUsuario> interacaoPadrao_;
    QStringList argumentos_;

    std::unique_ptr<TNFeComponent> NFeComponent1_;
    std::unique_ptr<DANFEJanela> NFeDANFeRL1_;
    std::unique_ptr<TabelaItens> cds_prod_;
    std::unique_ptr<TabelaResumo> cds_resumo_, cds_cfop_;
    std::unique_ptr<TabelaResumoIBSCBS> cds_ibscbs_;
    ModeloTabela *ds_prod_ = nullptr, *ds_resumo_ = nullptr, *ds_cfop_ = nullptr, *ds_ibscbs_ = nullptr;

    QString vfPathArq;
    // The file name of the last confirmed open dialog, the file last opened (F5 opens it
    // again), and the key the window last showed.
    QString caminhoEscolhido_;
    QString arquivoAberto_;
    QString chaveRegistrada_;
    int notaExibida_ = 0;

    QWidget* pnl1_ = nullptr;
    PainelRodape* pnl2_ = nullptr;
    QToolButton *btn_print_ = nullptr, *btn2_ = nullptr;
    GradeDados *dbgProd_ = nullptr, *dbgResumo_ = nullptr, *dbgCfop_ = nullptr, *dbgIBSCBS_ = nullptr;
    QGroupBox* grp1_ = nullptr;
    // The invoice box's drawn width, and its totals, which may make it wider.
    static constexpr int LarguraDosDados = 406;
    QGridLayout* totais_ = nullptr;
    // The legends of the 2026 reform's totals, shown with their values.
    QList<QLabel*> legendasReforma_;
    QLineEdit* edtChave_ = nullptr;
    QPlainTextEdit* mmo_obs_ = nullptr;
    QStatusBar* barraStatus_ = nullptr;
    QProgressBar* progresso_ = nullptr;

    // The batch: its loader, its result (which owns the tables the panel and grid show, so it
    // outlives them) and what of it is shown.
    CargaEmSegundoPlano* carga_ = nullptr;
    // Its signatures, checked once its lists are on screen.
    AssinaturasEmSegundoPlano* assinaturas_ = nullptr;
    std::shared_ptr<ResultadoLote> lote_;
    int notaLote_ = -1;
    // The invoice of the batch on screen, with its model made again from its file: the batch
    // keeps only what its lists show.
    std::unique_ptr<lote::NotaLote> modeloDoLote_;
    QRect geometriaPosta_;      // where the window last put itself; the user has not moved it since
    bool estadoRestaurado_ = false;
    std::unique_ptr<ImpressaoJanela> impressao_;
    std::unique_ptr<ExportacaoJanela> exportacao_;
    PainelLote* painelLote_ = nullptr;
    QSplitter* divisor_ = nullptr;
    QWidget* barraLote_ = nullptr;
    QStackedWidget* pilhaItens_ = nullptr;
    GradeDados* dbgTodas_ = nullptr;
    ModeloTabela* ds_todas_ = nullptr;
    std::unique_ptr<TabelaGrade> todasVazia_;
    QLineEdit* edtFiltro_ = nullptr;
    QToolButton *btnPasta_ = nullptr, *btnExportar_ = nullptr, *btnRecentes_ = nullptr;
    QMenu* menuRecentes_ = nullptr;
    QList<QAction*> acoesDoLote_;
    QPushButton* btnCancelar_ = nullptr;
};
