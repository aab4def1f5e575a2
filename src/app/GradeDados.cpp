#include "app/GradeDados.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStyle>
#include <QSortFilterProxyModel>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

#include "app/ModeloTabela.h"
#include "dados/ExportarCsv.h"
#include "dados/TextosCampo.h"

// The view's order and filter over a table, leaving the table as it is.
class FiltroGrade : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    void definir(const QString& texto, const QList<int>& colunas, bool igual)
    {
        texto_ = igual ? texto : textoDeBusca(texto);
        colunas_ = colunas;
        igual_ = igual;
        invalidateRowsFilter();
    }
    bool primeiraFixa = false;
    void definirLinhas(std::function<bool(int)> aceita)
    {
        aceita_ = std::move(aceita);
        invalidateRowsFilter();
    }

protected:
    bool lessThan(const QModelIndex& a, const QModelIndex& b) const override
    {
        if (primeiraFixa && (a.row() == 0 || b.row() == 0)) {
            const bool crescente = sortOrder() == Qt::AscendingOrder;
            return a.row() == 0 ? crescente : !crescente;
        }
        return QSortFilterProxyModel::lessThan(a, b);
    }


    bool filterAcceptsRow(int linha, const QModelIndex&) const override
    {
        if (aceita_ && !aceita_(linha))
            return false;
        if (texto_.isEmpty())
            return true;
        for (const int c : colunas_) {
            const QString valor = sourceModel()->index(linha, c).data().toString();
            if (igual_ ? valor == texto_ : textoDeBusca(valor).contains(texto_))
                return true;
        }
        return false;
    }

private:
    std::function<bool(int)> aceita_;
    QString texto_;
    QList<int> colunas_;
    bool igual_ = false;
};

GradeDados::GradeDados(QWidget* pai) : QTableView(pai)
{
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Several cells can be selected, to copy them into a spreadsheet.
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Tab leaves the grid for the next control; the arrows move between cells.
    setTabKeyNavigation(false);
    setShowGrid(true);
    setWordWrap(false);
    // Title cells in the active-caption colour of the desktop, titles in the system font.
    horizontalHeader()->setFont(QApplication::font());
    horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background-color: #99b4d1; color: black; border: 0px; "
        "border-right: 1px solid #6d8aa8; border-bottom: 1px solid #6d8aa8; padding: 1px 3px; }"));
    // Columns can be dragged into another order (remembered with their widths).
    horizontalHeader()->setSectionsMovable(true);
    // Where the keyboard is shows plainly: the grid with the focus gets a thick border.
    setStyleSheet(QStringLiteral("GradeDados { border: 1px solid #8a9ba8; }"
                                 "GradeDados:focus { border: 2px solid #1565c0; }"));
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &GradeDados::tituloClicado);
    // Clicking a title sums its column, so ordering is offered by the title's menu.
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QHeaderView::customContextMenuRequested, this, &GradeDados::menuDoTitulo);
}

void GradeDados::definirModelo(ModeloTabela* modelo)
{
    modelo_ = modelo;
    filtro_ = new FiltroGrade(this);
    filtro_->setSortRole(ModeloTabela::PapelOrdem);
    filtro_->setSortLocaleAware(true);
    filtro_->setSourceModel(modelo);
    setModel(filtro_);
    ajustarLarguras();
    connect(modelo, &ModeloTabela::registroAtual, this, &GradeDados::seguirTabela);
    connect(modelo, &QAbstractItemModel::modelReset, this, [this] {
        // Another table brings other columns.
        if (ajustarAoEspaco_ || colunasAjustadas_ != modelo_->columnCount())
            ajustarLarguras();
    });
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
        if (atual.isValid())
            modelo_->tabela().irPara(linhaDaTabela(atual.row()));
    });
}

namespace {

// The width a title needs on `linhas` lines (one to three): the narrowest of its breaks between
// words, so that no title is ever left a line more than the header has room for.
int larguraEmLinhas(const QFontMetrics& fm, const QString& titulo, int linhas)
{
    const QStringList palavras = titulo.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    auto parte = [&](qsizetype de, qsizetype ate) { return fm.horizontalAdvance(palavras.mid(de, ate - de).join(QLatin1Char(' '))); };
    const qsizetype n = palavras.size();
    int menor = fm.horizontalAdvance(titulo);
    if (linhas >= 2)
        for (qsizetype i = 1; i < n; ++i) {
            menor = std::min(menor, std::max(parte(0, i), parte(i, n)));
            if (linhas >= 3)
                for (qsizetype j = i + 1; j < n; ++j)
                    menor = std::min(menor, std::max({parte(0, i), parte(i, j), parte(j, n)}));
        }
    return menor;
}

} // namespace

GradeDados::Medidas GradeDados::medir() const
{
    const QFontMetrics fm(font());
    const QFontMetrics fmTitulo(horizontalHeader()->font());
    const int n = modelo_->columnCount();
    Medidas m;
    m.natural.assign(n, 0);
    m.minimos.assign(MaximoDeLinhas, std::vector<int>(n));
    m.somaMinimos.assign(MaximoDeLinhas, 0);
    std::vector<int> valores(n, 0);
    // What a cell keeps around its text: the style's margin on each side, the grid's line, and
    // a pixel for the text's fractional width, which the whole-pixel advance leaves out.
    const int margemDoValor = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1 + 1;
    for (int c = 0; c < n; ++c) {
        const auto& coluna = modelo_->tabela().coluna(c);
        // No title is ever cut, whatever width the column was drawn with.
        const int titulo = fmTitulo.horizontalAdvance(coluna.titulo) + 14;
        m.natural[c] = coluna.larguraPixels > 0
            ? std::max(coluna.larguraPixels, titulo)
            : std::max(coluna.larguraCaracteres * fm.horizontalAdvance(QLatin1Char('0')) + 14, titulo);
        if (ajustarAoEspaco_) {
            for (int l = 0; l < modelo_->rowCount(); ++l)
                valores[c] = std::max(valores[c], fm.horizontalAdvance(modelo_->tabela().texto(l, c)) + margemDoValor);
            // A value wider than the column was drawn for (a sum of many millions) widens it: the
            // grid scrolls rather than cut an amount.
            m.natural[c] = std::max(m.natural[c], valores[c]);
        }
        for (int k = 0; k < MaximoDeLinhas; ++k) {
            m.minimos[k][c] = std::min(std::max(larguraEmLinhas(fmTitulo, coluna.titulo, k + 1) + 14, valores[c]), m.natural[c]);
            m.somaMinimos[k] += m.minimos[k][c];
        }
        m.somaNatural += m.natural[c];
    }
    return m;
}

int GradeDados::linhasDeTitulo(const Medidas& m, int espaco) const
{
    // A line more only where it narrows something: values wider than their titles do not gain
    // from it, and the columns then scroll.
    int linhas = 1;
    while (ajustarAoEspaco_ && linhas < MaximoDeLinhas && m.somaMinimos[linhas - 1] > espaco
           && m.somaMinimos[linhas] < m.somaMinimos[linhas - 1])
        ++linhas;
    return linhas;
}

int GradeDados::alturaDoTitulo(int linhas) const
{
    return linhas > 1 ? linhas * QFontMetrics(horizontalHeader()->font()).lineSpacing() + 6
                      : horizontalHeader()->sizeHint().height();
}

int GradeDados::larguraNecessaria() const
{
    if (!modelo_)
        return 0;
    const Medidas m = medir();
    return *std::min_element(m.somaMinimos.begin(), m.somaMinimos.end()) + 2 * frameWidth();
}

int GradeDados::alturaNecessaria(int largura) const
{
    if (!modelo_)
        return 0;
    const Medidas m = medir();
    const int espaco = largura - 2 * frameWidth();
    const int linhas = linhasDeTitulo(m, espaco);
    const bool rolagem = m.somaMinimos[linhas - 1] > espaco;
    return 2 * frameWidth() + alturaDoTitulo(linhas) + std::max(1, modelo_->rowCount()) * verticalHeader()->defaultSectionSize()
        + 1 + (rolagem ? horizontalScrollBar()->sizeHint().height() : 0);
}

void GradeDados::ajustarLarguras()
{
    colunasAjustadas_ = modelo_->columnCount();
    const Medidas m = medir();
    // A grid that must fit its area gives up the columns' spare room, never their values,
    // before it needs a scroll bar; when whole titles do not fit either, they go on two lines,
    // or three.
    int espaco = viewport()->width();
    // Rows taller than the grid bring a vertical scroll bar, whose width the columns lose: counted
    // now, or the bar's coming would push the last column out and add a horizontal bar as well.
    const int alturaDasLinhas = height() - 2 * frameWidth() - horizontalHeader()->height();
    if (ajustarAoEspaco_ && !verticalScrollBar()->isVisible()
        && modelo_->rowCount() * verticalHeader()->defaultSectionSize() > alturaDasLinhas)
        espaco -= verticalScrollBar()->sizeHint().width();
    const int linhas = linhasDeTitulo(m, espaco);
    const std::vector<int>& minimo = m.minimos[linhas - 1];
    const int somaMinimo = m.somaMinimos[linhas - 1];
    const bool quebrar = linhas > 1;
    const int alturaTitulo = quebrar ? alturaDoTitulo(linhas) : 0;
    if (horizontalHeader()->minimumHeight() != alturaTitulo) {
        horizontalHeader()->setMinimumHeight(alturaTitulo);
        horizontalHeader()->setMaximumHeight(quebrar ? alturaTitulo : QWIDGETSIZE_MAX);
        emit alturaDosTitulosMudou();
    }
    double fator = 1;
    if (ajustarAoEspaco_ && m.somaNatural > espaco && m.somaNatural > somaMinimo)
        fator = std::clamp(static_cast<double>(espaco - somaMinimo) / (m.somaNatural - somaMinimo), 0.0, 1.0);
    for (int c = 0; c < colunasAjustadas_; ++c)
        setColumnWidth(c, minimo[c] + static_cast<int>((m.natural[c] - minimo[c]) * fator));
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

bool GradeDados::viewportEvent(QEvent* evento)
{
    // The rows' area narrows when a vertical scroll bar comes: the columns fit it again.
    const bool r = QTableView::viewportEvent(evento);
    if (evento->type() == QEvent::Resize && modelo_ && ajustarAoEspaco_)
        ajustarLarguras();
    return r;
}

void GradeDados::seguirTabela(int linha)
{
    if (linha < 0 || linha >= modelo_->rowCount())
        return;
    const int coluna = std::max(0, currentIndex().column());
    const QModelIndex alvo = filtro_->mapFromSource(modelo_->index(linha, coluna));
    if (!alvo.isValid())
        return;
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
    if (evento->matches(QKeySequence::Copy)) {
        copiarSelecao();
        return;
    }
    QTableView::keyPressEvent(evento);
}

void GradeDados::ordenar(int coluna, Qt::SortOrder ordem)
{
    filtro_->sort(coluna, ordem);
    horizontalHeader()->setSortIndicatorShown(coluna >= 0);
    if (coluna >= 0)
        horizontalHeader()->setSortIndicator(coluna, ordem);
    if (currentIndex().isValid())
        scrollTo(currentIndex());
}

void GradeDados::fixarPrimeiraLinha(bool fixar) { filtro_->primeiraFixa = fixar; }

void GradeDados::filtrar(const QString& texto, const QList<int>& colunas) { filtro_->definir(texto, colunas, false); }

void GradeDados::filtrarIgual(int coluna, const QString& texto) { filtro_->definir(texto, {coluna}, true); }

void GradeDados::filtrarLinhas(std::function<bool(int linhaDaTabela)> aceita) { filtro_->definirLinhas(std::move(aceita)); }

int GradeDados::linhaDaTabela(int linhaDaVisao) const
{
    return filtro_->mapToSource(filtro_->index(linhaDaVisao, 0)).row();
}

int GradeDados::linhaDaVisao(int linhaDaTabela) const
{
    return filtro_->mapFromSource(modelo_->index(linhaDaTabela, 0)).row();
}

int GradeDados::linhasVisiveis() const { return filtro_->rowCount(); }

QString GradeDados::textoDaSelecao() const
{
    const QModelIndexList celulas = selectionModel()->selectedIndexes();
    if (celulas.isEmpty())
        return {};
    int l0 = celulas.first().row(), l1 = l0, c0 = celulas.first().column(), c1 = c0;
    for (const QModelIndex& i : celulas) {
        l0 = std::min(l0, i.row());
        l1 = std::max(l1, i.row());
        c0 = std::min(c0, i.column());
        c1 = std::max(c1, i.column());
    }
    // Cells outside the selection inside its rectangle stay empty, so columns keep their place.
    std::vector<std::vector<QString>> grade(static_cast<std::size_t>(l1 - l0 + 1),
                                            std::vector<QString>(static_cast<std::size_t>(c1 - c0 + 1)));
    for (const QModelIndex& i : celulas) {
        // A tab or line break inside a value would split its cell when pasted.
        QString t = i.data().toString();
        t.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
        grade[static_cast<std::size_t>(i.row() - l0)][static_cast<std::size_t>(i.column() - c0)] = t;
    }
    QString texto;
    for (const auto& linha : grade) {
        for (std::size_t c = 0; c < linha.size(); ++c) {
            if (c > 0)
                texto += QLatin1Char('\t');
            texto += linha[c];
        }
        texto += QLatin1Char('\n');
    }
    return texto;
}

void GradeDados::copiarSelecao() const
{
    const QString texto = textoDaSelecao();
    if (!texto.isEmpty())
        QApplication::clipboard()->setText(texto);
}

void GradeDados::menuDoTitulo(const QPoint& onde)
{
    const int coluna = horizontalHeader()->logicalIndexAt(onde);
    if (coluna < 0 || !modelo_)
        return;
    QMenu menu(this);
    menu.addAction(QStringLiteral("Ordenar do menor para o maior"), this, [this, coluna] { ordenar(coluna, Qt::AscendingOrder); });
    menu.addAction(QStringLiteral("Ordenar do maior para o menor"), this, [this, coluna] { ordenar(coluna, Qt::DescendingOrder); });
    menu.addAction(QStringLiteral("Ordem do arquivo"), this, [this] { ordenar(-1); });
    menu.addSeparator();
    menu.addAction(QStringLiteral("Copiar (Ctrl+C)"), this, [this] { copiarSelecao(); });
    menu.exec(horizontalHeader()->mapToGlobal(onde));
}

void GradeDados::escreverCsv(QTextStream& out) const
{
    const TabelaGrade& t = modelo_->tabela();
    out << titulosCsv(t).join(QLatin1Char(';')) << '\n';
    for (int r = 0; r < linhasVisiveis(); ++r)
        out << celulasCsv(t, linhaDaTabela(r)).join(QLatin1Char(';')) << '\n';
}
