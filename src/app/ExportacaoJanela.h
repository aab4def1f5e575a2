#pragma once

#include <QString>

#include <vector>

class GradeDados;
class InteracaoUsuario;
class QStatusBar;
class QWidget;
namespace lote {
struct Lote;
struct TabelasLote;
struct Achado;
}

// The window's exports: the item grid in view as CSV (its rows as filtered and ordered), and a
// batch, or one invoice of it, as a workbook. The file is asked of the user; the status bar says
// what was written, and an error names the file and the reason.
class ExportacaoJanela {
public:
    ExportacaoJanela(InteracaoUsuario& interacao, QWidget* janela, QStatusBar* barra);

    void exportarCsv(const GradeDados& grade);
    // The whole batch, or only its invoice `nota` (-1: the whole batch).
    void exportarPlanilha(const lote::Lote& lote, const lote::TabelasLote& tabelas, int nota);

private:
    InteracaoUsuario& interacao_;
    QWidget* janela_;
    QStatusBar* barra_;
};
