#pragma once

#include <QAbstractTableModel>

#include "app/dados/TabelaGrade.h"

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

signals:
    // The table moved its current record; the grid follows.
    void registroAtual(int linha);

private:
    void linhasTrocadas() override;
    void linhaRemovida(int linha) override;
    void registroAtualMudou(int linha) override;

    TabelaGrade* tabela_;
    int linhas_ = 0;
};
