#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

#include "app/dados/DadosDaNota.h"
#include "app/dados/TabelasJanela.h"

class GradeDados;
class InteracaoUsuario;
class ModeloTabela;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TNFe;
class TNFeComponent;
class DANFEJanela;

// The program's only window: opens one NF-e file and shows its items, header, totals and
// the sums by ICMS rate and by CFOP, and prints its DANFE to a PDF.
class TfrmMain : public QWidget {
    Q_OBJECT
public:
    // Without an interaction object the window uses the real message boxes, dialog and viewer.
    explicit TfrmMain(InteracaoUsuario* interacao = nullptr, QWidget* pai = nullptr);
    ~TfrmMain() override;

    // The command line the window reads when it is shown (the program's own by default).
    void definirArgumentos(const QStringList& argumentos) { argumentos_ = argumentos; }

    // Commands and events, each run to its end; an error it raises goes to the error box.
    void FormShow();
    void FormResize();
    void btn2Click();
    void btn_printClick();
    void dbgProdTitleClick(int coluna);
    void edtChaveChange();
    void dlgOpen_xmlCanClose(const QString& nomeArquivo);

    void Limpar();

    // What tests and the screenshot look at.
    TNFeComponent& NFeComponent1() { return *NFeComponent1_; }
    TabelaItens& cds_prod() { return *cds_prod_; }
    TabelaResumo& cds_resumo() { return *cds_resumo_; }
    TabelaResumo& cds_cfop() { return *cds_cfop_; }
    GradeDados* dbgProd() const { return dbgProd_; }
    GradeDados* dbgResumo() const { return dbgResumo_; }
    GradeDados* dbgCfop() const { return dbgCfop_; }
    QToolButton* btn_print() const { return btn_print_; }
    QToolButton* btn2() const { return btn2_; }
    QLineEdit* edtChave() const { return edtChave_; }
    QPlainTextEdit* mmo_obs() const { return mmo_obs_; }
    QLabel* rotulo(const QString& nome) const;
    QString chaveRegistrada() const { return chaveRegistrada_; }
    QString caminhoEscolhido() const { return caminhoEscolhido_; }

protected:
    void showEvent(QShowEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    template <class F> void protegido(F&& tratador);
    void montarTela();
    void carregarEExibir(const QString& caminho);
    void exibir(DadosDaNota& dados);
    void exibirCabecalho(const TextosCabecalho& textos);
    void excluirRegistro(GradeDados* grade);

    InteracaoUsuario* interacao_;
    std::unique_ptr<InteracaoUsuario> interacaoPadrao_;
    QStringList argumentos_;

    std::unique_ptr<TNFeComponent> NFeComponent1_;
    std::unique_ptr<DANFEJanela> NFeDANFeRL1_;
    std::unique_ptr<TabelaItens> cds_prod_;
    std::unique_ptr<TabelaResumo> cds_resumo_, cds_cfop_;
    ModeloTabela *ds_prod_ = nullptr, *ds_resumo_ = nullptr, *ds_cfop_ = nullptr;

    QString vfPathArq;
    // The file name of the last confirmed open dialog, and the key the window last showed.
    QString caminhoEscolhido_;
    QString chaveRegistrada_;

    QWidget *pnl1_ = nullptr, *pnl2_ = nullptr;
    QToolButton *btn_print_ = nullptr, *btn2_ = nullptr;
    GradeDados *dbgProd_ = nullptr, *dbgResumo_ = nullptr, *dbgCfop_ = nullptr;
    QGroupBox* grp1_ = nullptr;
    QLineEdit* edtChave_ = nullptr;
    QPlainTextEdit* mmo_obs_ = nullptr;
};
