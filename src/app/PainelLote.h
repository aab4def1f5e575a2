#pragma once

#include <QWidget>

#include <memory>
#include <vector>

#include "lote/VisaoLote.h"

class GradeDados;
class ModeloTabela;
class QCheckBox;
class QComboBox;
class QTabWidget;
struct ResultadoLote;

// What the window shows of a batch beside its item grid: the list of invoices ("Todas as
// notas" first), the findings of the checks (filterable by check) and the files that were not
// read, each with its reason.
class PainelLote : public QWidget {
    Q_OBJECT
public:
    explicit PainelLote(QWidget* pai = nullptr);
    ~PainelLote() override;

    // Shows the batch's lists; the tables stay the result's, which must outlive the panel's use.
    void definir(ResultadoLote& resultado);
    void esvaziar();
    // The batch's findings changed (its signatures were checked): the lists show them, the
    // invoice chosen stays.
    void atualizarAchados(const ResultadoLote& resultado);

    // Chooses an invoice of the list (-1: "Todas as notas").
    void escolherNota(int nota);
    int notaEscolhida() const { return notaEscolhida_; }
    // Shows only the findings of one check (its window name; empty: all).
    void filtrarRegra(const QString& regra);

    QTabWidget* abas() const { return abas_; }
    GradeDados* gradeNotas() const { return gradeNotas_; }
    GradeDados* gradeAchados() const { return gradeAchados_; }
    GradeDados* gradeOcorrencias() const { return gradeOcorrencias_; }
    QComboBox* regras() const { return regras_; }
    // "Mostrar as notas fora das somas" (cancelled, denied, test environment among real ones):
    // unticked, the list keeps only "Todas as notas" and the invoices the month counts.
    QCheckBox* mostrarForaDasSomas() const { return mostrarFora_; }

signals:
    // -1 for "Todas as notas".
    void notaMudou(int nota);
    // A finding was double-clicked: its invoice and item (0 for the invoice as a whole).
    void achadoEscolhido(int nota, int item);

private:
    void trocarModelo(GradeDados* grade, ModeloTabela*& modelo, TabelaGrade* tabela);

    QTabWidget* abas_ = nullptr;
    GradeDados *gradeNotas_ = nullptr, *gradeAchados_ = nullptr, *gradeOcorrencias_ = nullptr;
    ModeloTabela *modeloNotas_ = nullptr, *modeloAchados_ = nullptr, *modeloOcorrencias_ = nullptr;
    QComboBox* regras_ = nullptr;
    QCheckBox* mostrarFora_ = nullptr;
    std::vector<bool> notaSomada_;
    lote::TabelaNotas* notas_ = nullptr;
    lote::TabelaAchados* achados_ = nullptr;
    // Empty tables shown before a batch is opened.
    std::unique_ptr<lote::TabelaNotas> notasVazia_;
    std::unique_ptr<lote::TabelaAchados> achadosVazia_;
    std::unique_ptr<lote::TabelaOcorrencias> ocorrenciasVazia_;
    int notaEscolhida_ = -1;
};
