#pragma once

#include <QStringList>
#include <QTextStream>

#include <functional>

struct TabelasDaNota;

// leitor-ean-cli itens ARQUIVO: the window's item table as CSV (";", a title row, UTF-8).
int comandoItens(const QStringList& args, QTextStream& out, QTextStream& err);

// Loads the one file named by args as the window does and hands its tables to escrever;
// errors go to err worded as the window shows them. Returns the exit status.
int comTabelasDaNota(const char* comando, const QStringList& args, QTextStream& out, QTextStream& err,
                     const std::function<void(TabelasDaNota&, QTextStream&)>& escrever);
