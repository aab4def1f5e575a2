/*
 * Lets Qt views show a TabelaGrade by listening to it and turning its notices into the matching
 * model signals. After construction, the cached linhas_ that views see changes only inside a reset
 * or a begin/end removal pair, while texts and columns are read live from the table. The table is
 * not owned and must still be alive when the model leaves it, since trocarTabela and the
 * destructor both call it.
 */
#include "app/ModeloTabela.h"

#include <QColor>

#include <limits>

ModeloTabela::ModeloTabela(TabelaGrade& tabela, QObject* pai)
    : QAbstractTableModel(pai), tabela_(&tabela), linhas_(tabela.linhas())
{
    tabela_->adicionarOuvinte(this);
}

ModeloTabela::~ModeloTabela() { tabela_->removerOuvinte(this); }

void ModeloTabela::trocarTabela(TabelaGrade& tabela)
{
    beginResetModel();
    tabela_->removerOuvinte(this);
    tabela_ = &tabela;
    tabela_->adicionarOuvinte(this);
    linhas_ = tabela_->linhas();
    endResetModel();
    // Sent after endResetModel, so a receiver that follows the record already finds the new
    // table's rows in the model.
    emit registroAtual(tabela_->atual());
}

int ModeloTabela::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : linhas_; }

int ModeloTabela::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : tabela_->colunas(); }

QVariant ModeloTabela::data(const QModelIndex& indice, int papel) const
{
    // The live row count is tested, not linhas_: a view asking for a row the table has already
    // dropped gets an empty value.
    if (!indice.isValid() || indice.row() >= tabela_->linhas())
        return {};
    if (papel == Qt::DisplayRole)
        return tabela_->texto(indice.row(), indice.column());
    if (papel == Qt::TextAlignmentRole)
        return QVariant::fromValue(tabela_->coluna(indice.column()).alinhamento | Qt::AlignVCenter);
    if (papel == PapelOrdem)
        return chaveDeOrdem(*tabela_, indice.row(), indice.column());
    if (problema_ && (papel == Qt::BackgroundRole || papel == Qt::ToolTipRole)) {
        const QString problema = problema_(indice.row(), indice.column());
        if (problema.isEmpty())
            return {};
        return papel == Qt::BackgroundRole ? QVariant(QColor(255, 190, 190)) : QVariant(problema);
    }
    return {};
}

QVariant ModeloTabela::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= tabela_->colunas())
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    if (papel == Qt::DisplayRole)
        return tabela_->coluna(secao).titulo;
    if (papel == Qt::TextAlignmentRole)
        // A title given two lines by a narrow grid wraps between its words.
        return QVariant::fromValue(tabela_->coluna(secao).alinhamentoTitulo | Qt::AlignVCenter | Qt::TextWordWrap);
    return {};
}

void ModeloTabela::linhasTrocadas()
{
    beginResetModel();
    linhas_ = tabela_->linhas();
    endResetModel();
}

void ModeloTabela::valoresMudaram()
{
    // An empty table has no last cell, and linhas_ - 1 would give an invalid index.
    if (linhas_ > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(linhas_ - 1, columnCount() - 1));
}

void ModeloTabela::linhaRemovida(int linha)
{
    beginRemoveRows({}, linha, linha);
    --linhas_;
    endRemoveRows();
}

void ModeloTabela::registroAtualMudou(int linha) { emit registroAtual(linha); }
