#pragma once

#include <QList>
#include <QTableView>

#include <functional>
#include <vector>

class FiltroGrade;
class QTextStream;
class ModeloTabela;

// A read-only data grid over one in-memory table: titles, resizable columns, lines, no row
// indicator, its current row following the table's current record and back.
class GradeDados : public QTableView {
    Q_OBJECT
public:
    explicit GradeDados(QWidget* pai = nullptr);

    void definirModelo(ModeloTabela* modelo);
    ModeloTabela* modelo() const { return modelo_; }
    // Columns narrowed (down to their titles and values) to fit the grid's width.
    void definirAjusteAoEspaco(bool ajustar);
    // For such a grid: the least width (frame included) that shows every column whole, titles on
    // up to three lines; and the height that shows every row and the titles at a given width
    // (with the scroll bar columns wider than it bring).
    int larguraNecessaria() const;
    int alturaNecessaria(int largura) const;

    // Rows ordered by a column's values (numbers as numbers); a negative column gives back the
    // table's own order. The table itself keeps its order: only the view changes.
    void ordenar(int coluna, Qt::SortOrder ordem = Qt::AscendingOrder);
    // The table's first row stays first whatever the order (a row that stands for all others).
    void fixarPrimeiraLinha(bool fixar);
    // Only the rows where one of `colunas` holds `texto` (any case) are shown; an empty text
    // shows every row.
    void filtrar(const QString& texto, const QList<int>& colunas);
    // Only the rows whose `coluna` reads exactly `texto`; an empty text shows every row.
    void filtrarIgual(int coluna, const QString& texto);
    // Only the table's rows `aceita` takes, besides the text filter; none: every row.
    void filtrarLinhas(std::function<bool(int linhaDaTabela)> aceita);
    // The table's row shown on a line of the view, and back (-1 when hidden by the filter).
    int linhaDaTabela(int linhaDaVisao) const;
    int linhaDaVisao(int linhaDaTabela) const;
    int linhasVisiveis() const;
    // The selected cells as text a spreadsheet pastes: tabs between cells, a line per row,
    // in the order the view shows them; Ctrl+C puts it on the clipboard.
    QString textoDaSelecao() const;
    void copiarSelecao() const;
    // The rows in view, in their order, as CSV (";", a title row), texts as the grid shows them.
    void escreverCsv(QTextStream& out) const;

signals:
    void tituloClicado(int coluna);
    // Ctrl+Delete on a grid whose table has records.
    void exclusaoPedida();
    // The titles went on two lines or back on one, to fit the grid's width: it needs another height.
    void alturaDosTitulosMudou();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    bool viewportEvent(QEvent* evento) override;

private:
    // Each column's width as drawn, and its least width with the titles on one to three lines.
    static constexpr int MaximoDeLinhas = 3;
    struct Medidas {
        std::vector<int> natural;
        std::vector<std::vector<int>> minimos;
        std::vector<int> somaMinimos;
        int somaNatural = 0;
    };
    Medidas medir() const;
    // The lines the titles take in `espaco` pixels of rows, and the height of that many.
    int linhasDeTitulo(const Medidas& m, int espaco) const;
    int alturaDoTitulo(int linhas) const;
    void ajustarLarguras();
    void seguirTabela(int linha);

    void menuDoTitulo(const QPoint& onde);

    ModeloTabela* modelo_ = nullptr;
    FiltroGrade* filtro_ = nullptr;
    bool ajustarAoEspaco_ = false;
    int colunasAjustadas_ = -1;
};
