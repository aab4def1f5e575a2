#pragma once

#include <QTextStream>

#include "dados/TabelaGrade.h"

// Writes a table as its grid shows it: one header row of column titles, then one row per
// record with the displayed texts, ";" between values.
void escreverCsv(const TabelaGrade& tabela, QTextStream& out);
// The same, ending with a "Total" row: the sum of each money column, the other cells empty.
void escreverCsvComTotal(const TabelaGrade& tabela, QTextStream& out);
// The texts of that row.
QStringList textosDoTotal(const TabelaGrade& tabela);

// One value as a CSV cell: quoted (quotes doubled) when it holds ";", a quote or a line break.
QString celulaCsv(const QString& texto);
