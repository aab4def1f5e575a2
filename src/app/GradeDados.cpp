#include "app/GradeDados.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

#include "app/ModeloTabela.h"

GradeDados::GradeDados(QWidget* pai) : QTableView(pai)
{
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(true);
    setShowGrid(true);
    setWordWrap(false);
    // Title cells in the active-caption colour of the desktop, titles in the system font.
    horizontalHeader()->setFont(QApplication::font());
    horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background-color: #99b4d1; color: black; border: 0px; "
        "border-right: 1px solid #6d8aa8; border-bottom: 1px solid #6d8aa8; padding: 1px 3px; }"));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &GradeDados::tituloClicado);
}

void GradeDados::definirModelo(ModeloTabela* modelo)
{
    modelo_ = modelo;
    setModel(modelo);
    ajustarLarguras();
    connect(modelo, &ModeloTabela::registroAtual, this, &GradeDados::seguirTabela);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
        if (atual.isValid())
            modelo_->tabela().irPara(atual.row());
    });
}

void GradeDados::ajustarLarguras()
{
    const QFontMetrics fm(font());
    const QFontMetrics fmTitulo(horizontalHeader()->font());
    for (int c = 0; c < modelo_->columnCount(); ++c) {
        const auto& coluna = modelo_->tabela().coluna(c);
        int largura = coluna.larguraPixels;
        if (largura <= 0)
            largura = std::max(coluna.larguraCaracteres * fm.horizontalAdvance(QLatin1Char('0')),
                               fmTitulo.horizontalAdvance(coluna.titulo)) + 14;
        setColumnWidth(c, largura);
    }
}

void GradeDados::seguirTabela(int linha)
{
    if (linha < 0 || linha >= modelo_->rowCount())
        return;
    const int coluna = std::max(0, currentIndex().column());
    const QModelIndex alvo = modelo_->index(linha, coluna);
    if (currentIndex() != alvo)
        selectionModel()->setCurrentIndex(alvo, QItemSelectionModel::ClearAndSelect);
}

void GradeDados::keyPressEvent(QKeyEvent* evento)
{
    if (evento->key() == Qt::Key_Delete && evento->modifiers() == Qt::ControlModifier) {
        if (modelo_ && modelo_->rowCount() > 0)
            emit exclusaoPedida();
        return;
    }
    QTableView::keyPressEvent(evento);
}
