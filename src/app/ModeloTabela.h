#pragma once

#include <QAbstractTableModel>
#include <QList>

#include <initializer_list>
#include <vector>

#include "app/dados/TabelaMemoria.h"

// A read-only view model over an in-memory table: one row per record, the grid's columns,
// the texts the table gives for display. It follows the table's changes as they happen.
class ModeloTabela : public QAbstractTableModel, private OuvinteTabela {
    Q_OBJECT
public:
    ModeloTabela(TTabelaMemoria& tabela, QList<ColunaGrade> colunas, QObject* pai = nullptr);
    ~ModeloTabela() override;

    int rowCount(const QModelIndex& pai = {}) const override;
    int columnCount(const QModelIndex& pai = {}) const override;
    QVariant data(const QModelIndex& indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel = Qt::DisplayRole) const override;

    TTabelaMemoria& tabela() const { return *tabela_; }
    const ColunaGrade& coluna(int c) const { return colunas_[c]; }
    const DefinicaoCampo& campoDaColuna(int c) const { return tabela_->campos()[indices_[c]]; }

    // While a whole file fills the table the view is told once, at the end, instead of once
    // per field of every record.
    class Lote {
    public:
        explicit Lote(std::initializer_list<ModeloTabela*> modelos);
        ~Lote();
        Lote(const Lote&) = delete;
        Lote& operator=(const Lote&) = delete;

    private:
        std::vector<ModeloTabela*> modelos_;
    };

signals:
    // The table moved its current record; the grid follows.
    void registroAtual(int linha);

private:
    void linhaInserida(int linha) override;
    void linhaAlterada(int linha) override;
    void linhaRemovida(int linha) override;
    void tabelaEsvaziada() override;
    void registroAtualMudou(int linha) override;

    TTabelaMemoria* tabela_;
    QList<ColunaGrade> colunas_;
    QList<int> indices_;
    int linhas_ = 0;
    bool emLote_ = false;
};
