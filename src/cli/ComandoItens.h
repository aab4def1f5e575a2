#pragma once

#include <QStringList>
#include <QTextStream>

#include <functional>

namespace lote {
struct Lote;
struct TabelasLote;
}

// leitor-ean-cli itens ENTRADA...: the window's item table over every invoice read, as CSV
// (";", a title row, UTF-8); with more than one invoice each row starts with its invoice.
int comandoItens(const QStringList& args, QTextStream& out, QTextStream& err);

// Loads the batch named by args, each invoice kept as the record of its item rows, builds its
// tables (with the sums when `soma`: the command that sums) and hands them to escrever; skipped
// files and errors go to err, and, for a command that sums, the documents left out of the sums.
// Returns the exit status.
int comTabelasDoLote(const char* comando, const QStringList& args, QTextStream& out, QTextStream& err, bool soma,
                     const std::function<void(const lote::Lote&, const lote::TabelasLote&, QTextStream&)>& escrever);
