#include "app/GradeDados.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>
#include <vector>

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
    // Tab leaves the grid for the next control; the arrows move between cells.
    setTabKeyNavigation(false);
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
    connect(modelo, &QAbstractItemModel::modelReset, this, [this] {
        if (ajustarAoEspaco_ || modelo_->columnCount() != colunasAjustadas_)
            ajustarLarguras();
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
        if (atual.isValid())
            modelo_->tabela().irPara(atual.row());
    });
}

namespace {

// The width of the longest word of a title: what it needs when it may wrap.
int palavraMaisLarga(const QFontMetrics& fm, const QString& titulo)
{
    int maior = 0;
    for (const QString& palavra : titulo.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        maior = std::max(maior, fm.horizontalAdvance(palavra));
    return maior;
}

} // namespace

void GradeDados::ajustarLarguras()
{
    const QFontMetrics fm(font());
    const QFontMetrics fmTitulo(horizontalHeader()->font());
    const int n = modelo_->columnCount();
    colunasAjustadas_ = n;
    std::vector<int> natural(n), minimo(n), minimoQuebrando(n), valores(n, 0);
    int somaNatural = 0, somaMinimo = 0, somaQuebrando = 0;
    for (int c = 0; c < n; ++c) {
        const auto& coluna = modelo_->tabela().coluna(c);
        // No title is ever cut, whatever width the column was drawn with.
        const int titulo = fmTitulo.horizontalAdvance(coluna.titulo) + 14;
        natural[c] = coluna.larguraPixels > 0
            ? std::max(coluna.larguraPixels, titulo)
            : std::max(coluna.larguraCaracteres * fm.horizontalAdvance(QLatin1Char('0')) + 14, titulo);
        if (ajustarAoEspaco_)
            for (int l = 0; l < modelo_->rowCount(); ++l)
                valores[c] = std::max(valores[c], fm.horizontalAdvance(modelo_->tabela().texto(l, c)) + 10);
        minimo[c] = std::min(std::max(titulo, valores[c]), natural[c]);
        minimoQuebrando[c] = std::min(std::max(palavraMaisLarga(fmTitulo, coluna.titulo) + 14, valores[c]), minimo[c]);
        somaNatural += natural[c];
        somaMinimo += minimo[c];
        somaQuebrando += minimoQuebrando[c];
    }
    // A grid that must fit its area gives up the columns' spare room, never their values,
    // before it needs a scroll bar; when whole titles do not fit either, they go on two lines.
    const int espaco = viewport()->width();
    const bool quebrar = ajustarAoEspaco_ && somaMinimo > espaco;
    if (quebrar) {
        minimo = minimoQuebrando;
        somaMinimo = somaQuebrando;
    }
    const int alturaTitulo = quebrar ? 2 * fmTitulo.lineSpacing() + 6 : 0;
    if (horizontalHeader()->minimumHeight() != alturaTitulo) {
        horizontalHeader()->setMinimumHeight(alturaTitulo);
        horizontalHeader()->setMaximumHeight(quebrar ? alturaTitulo : QWIDGETSIZE_MAX);
    }
    double fator = 1;
    if (ajustarAoEspaco_ && somaNatural > espaco && somaNatural > somaMinimo)
        fator = std::clamp(static_cast<double>(espaco - somaMinimo) / (somaNatural - somaMinimo), 0.0, 1.0);
    for (int c = 0; c < n; ++c)
        setColumnWidth(c, minimo[c] + static_cast<int>((natural[c] - minimo[c]) * fator));
}

void GradeDados::definirAjusteAoEspaco(bool ajustar)
{
    ajustarAoEspaco_ = ajustar;
    horizontalHeader()->setStretchLastSection(ajustar);
    if (modelo_)
        ajustarLarguras();
}

void GradeDados::resizeEvent(QResizeEvent* evento)
{
    QTableView::resizeEvent(evento);
    if (modelo_ && ajustarAoEspaco_)
        ajustarLarguras();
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
