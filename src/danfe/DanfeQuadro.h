#pragma once

// A box of cells laid out in rows of one common height: each cell has its caption at the top
// of its row and its value resting on the row's bottom line.

#include <vector>

namespace report {
class Label;
class Shape;
} // namespace report

struct TQuadro {
    struct Celula {
        report::Label* legenda;
        report::Label* valor;
        int linha;
    };
    struct Divisor {
        report::Shape* linha;
        int primeiraLinha;
        // Rows it crosses; 0 means down to the bottom of the box.
        int linhas;
    };

    report::Label* titulo = nullptr;
    report::Shape* caixa = nullptr;
    std::vector<Celula> celulas;
    std::vector<Divisor> divisores;
    // The horizontal lines under rows 0, 1, ...
    std::vector<report::Shape*> separadores;
};
