#pragma once

#include <QTableView>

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

signals:
    void tituloClicado(int coluna);
    // Ctrl+Delete on a grid whose table has records.
    void exclusaoPedida();

protected:
    void keyPressEvent(QKeyEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void ajustarLarguras();
    void seguirTabela(int linha);

    ModeloTabela* modelo_ = nullptr;
    bool ajustarAoEspaco_ = false;
    // The columns the widths were last set for: a table that gains or loses its optional
    // columns needs them set again.
    int colunasAjustadas_ = 0;
};
