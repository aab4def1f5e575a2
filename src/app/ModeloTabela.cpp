#include "app/ModeloTabela.h"

ModeloTabela::ModeloTabela(TTabelaMemoria& tabela, QList<ColunaGrade> colunas, QObject* pai)
    : QAbstractTableModel(pai), tabela_(&tabela), colunas_(std::move(colunas)), linhas_(tabela.RecordCount())
{
    for (const auto& c : colunas_)
        indices_.append(tabela.indiceCampo(c.campo));
    tabela_->adicionarOuvinte(this);
}

ModeloTabela::~ModeloTabela() { tabela_->removerOuvinte(this); }

int ModeloTabela::rowCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : linhas_; }

int ModeloTabela::columnCount(const QModelIndex& pai) const { return pai.isValid() ? 0 : static_cast<int>(colunas_.size()); }

QVariant ModeloTabela::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid() || indice.row() >= tabela_->RecordCount())
        return {};
    const int campo = indices_[indice.column()];
    if (papel == Qt::DisplayRole)
        return tabela_->textoExibicao(indice.row(), campo);
    if (papel == Qt::TextAlignmentRole)
        return QVariant::fromValue(tabela_->campos()[campo].alinhamento | Qt::AlignVCenter);
    return {};
}

QVariant ModeloTabela::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || secao < 0 || secao >= colunas_.size())
        return QAbstractTableModel::headerData(secao, orientacao, papel);
    if (papel == Qt::DisplayRole)
        return colunas_[secao].titulo;
    if (papel == Qt::TextAlignmentRole)
        return QVariant::fromValue(colunas_[secao].alinhamentoTitulo | Qt::AlignVCenter);
    return {};
}

ModeloTabela::Lote::Lote(std::initializer_list<ModeloTabela*> modelos) : modelos_(modelos)
{
    for (auto* m : modelos_) {
        m->beginResetModel();
        m->emLote_ = true;
    }
}

ModeloTabela::Lote::~Lote()
{
    for (auto* m : modelos_) {
        m->emLote_ = false;
        m->linhas_ = m->tabela_->RecordCount();
        m->endResetModel();
        emit m->registroAtual(m->tabela_->registroAtual());
    }
}

void ModeloTabela::linhaInserida(int linha)
{
    if (emLote_)
        return;
    beginInsertRows({}, linha, linha);
    ++linhas_;
    endInsertRows();
}

void ModeloTabela::linhaAlterada(int linha)
{
    if (!emLote_)
        emit dataChanged(index(linha, 0), index(linha, columnCount() - 1));
}

void ModeloTabela::linhaRemovida(int linha)
{
    if (emLote_)
        return;
    beginRemoveRows({}, linha, linha);
    --linhas_;
    endRemoveRows();
}

void ModeloTabela::tabelaEsvaziada()
{
    if (emLote_)
        return;
    beginResetModel();
    linhas_ = 0;
    endResetModel();
}

void ModeloTabela::registroAtualMudou(int linha)
{
    if (!emLote_)
        emit registroAtual(linha);
}
