#pragma once

#include <QStringList>
#include <QTextStream>

#include "dados/TabelaGrade.h"

// Writes a table as its grid shows it: one header row of column titles, then one row per
// record with the displayed texts, ";" between values.
void escreverCsv(const TabelaGrade& tabela, QTextStream& out);
// The same, ending with a "Total" row: the sum of each money column, the other cells empty.
void escreverCsvComTotal(const TabelaGrade& tabela, QTextStream& out);
// The texts of that row.
QStringList textosDoTotal(const TabelaGrade& tabela);

// A table's column titles, and the cells of one of its rows, as CSV cells of their columns' kinds.
QStringList titulosCsv(const TabelaGrade& tabela);
QStringList celulasCsv(const TabelaGrade& tabela, int linha);

// One value as a CSV cell: quoted (quotes doubled) when it holds ";", a quote or a line break.
// A text (what the invoice or the user wrote, codes included) that begins with "=", "+", "-",
// "@", a tab or a carriage return starts with "'", so a spreadsheet opening the file shows it as
// text instead of running it as a formula; a number the program wrote itself (a rate, a
// quantity, an amount, negative ones included) stays as it is.
QString celulaCsv(const QString& texto, TipoColuna tipo = TipoColuna::Texto);
// The same appended to a row being built, without a text of its own.
void acrescentarCelulaCsv(QString& linha, const QString& texto, TipoColuna tipo = TipoColuna::Texto);
// A table row's cells appended to `linha`, each after a ";" unless it is the row's first.
void acrescentarLinhaCsv(QString& linha, const TabelaGrade& tabela, int r);
