#pragma once

#include <QAbstractTableModel>

#include <functional>

#include "dados/TabelaGrade.h"

// A read-only view model over one of the window's tables: one row per record, the table's
// columns and texts. It follows the table's changes as they happen.
class ModeloTabela : public QAbstractTableModel, private OuvinteTabela {
    Q_OBJECT
public:
    explicit ModeloTabela(TabelaGrade& tabela, QObject* pai = nullptr);
    ~ModeloTabela() override;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

    TabelaGrade& tabela() const { return *tabela_; }
    // Shows another table (which must outlive the model, or the next change of table).
    void trocarTabela(TabelaGrade& tabela);

    // The role a sorting view orders by: the number of a numeric cell, the text of the others.
    static constexpr int PapelOrdem = Qt::UserRole + 1;
    // What is wrong with a cell (empty when nothing): such a cell is marked and says it.
    void definirProblemaDaCelula(std::function<QString(int linha, int coluna)> problema)
    {
        problema_ = std::move(problema);
    }

signals:
    // The table moved its current record; the grid follows.
    void registroAtual(int linha);

private:
    void linhasTrocadas() override;
    void valoresMudaram() override;
    void linhaRemovida(int linha) override;
    void registroAtualMudou(int linha) override;

    TabelaGrade* tabela_;
    int linhas_ = 0;
    std::function<QString(int, int)> problema_;
};
