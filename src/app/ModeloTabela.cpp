#include "app/ModeloTabela.h"

ModeloTabela::ModeloTabela(TabelaGrade& tabela, QObject* pai)
    : QAbstractTableModel(pai), tabela_(&tabela), linhas_(tabela.linhas())
{
    tabela_->adicionarOuvinte(this);
}

ModeloTabela::~ModeloTabela() { tabela_->removerOuvinte(this); }

int ModeloTabela::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : linhas_; }

int ModeloTabela::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : tabela_->colunas(); }

QVariant ModeloTabela::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= tabela_->linhas())
        return {};
    if (papel == Qt::DisplayRole)
        return tabela_->texto(indice.row(), indice.column());
    if (papel == Qt::TextAlignmentRole)
        return QVariant::fromValue(tabela_->coluna(indice.column()).alinhamento | Qt::AlignVCenter);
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

void ModeloTabela::linhaRemovida(int linha)
{
    beginRemoveRows({}, linha, linha);
    --linhas_;
    endRemoveRows();
}

void ModeloTabela::registroAtualMudou(int linha) { emit registroAtual(linha); }
